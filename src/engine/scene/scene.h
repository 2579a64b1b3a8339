#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Engine scenes, registered by name with a function that builds their objects.
//
// Scenes::Load starts a background load that completes in the end-of-frame phase of a later
// frame (never the frame it was started in). On completion, in this order: every non-persistent
// root of the old scene is destroyed, the active scene name is set, the new scene's builder runs
// (its objects get OnCreate, then OnEnable, pre-order, once the builder returns) and
// "scene loaded: NAME" is logged. An unknown name logs an error and never completes.
namespace engine {

using SceneBuilder = std::function<void()>;

// Trivially destructible, so a routine can wait on it: co_await Scenes::Load("home");
struct SceneLoad {
  uint64_t id = 0;
  bool IsDone() const;
  bool IsReady() const { return IsDone(); }
};

class Scenes {
 public:
  // Replaces an earlier registration of the same name. An empty builder makes an empty scene.
  static void Register(std::string name, SceneBuilder build);
  static bool IsRegistered(std::string_view name);
  static SceneLoad Load(std::string_view name);
  static const std::string& ActiveName();
  static bool IsLoading();
};

namespace detail {
void RunSceneLoads();
bool SceneLoadPending();
void ResetScenes();  // drops pending loads and the active name; registrations stay
}  // namespace detail

}  // namespace engine
