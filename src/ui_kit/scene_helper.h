#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app_core/scene_agent_base.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "ui_kit/pooling.h"

// Screen requests by scene name, and the view pool.
//
// LoadScene records the screen being left on the back stack, logs the new scene, parks the
// current template screen in the pool and shows the requested one: from the pool (back
// navigation only), from its template (the registry's screen list, ignoring case, then the
// resource "scenesPrefab/" + name) or as the engine scene of that name. A repeated request for
// the scene already requested is ignored and leaves everything as it was, the back key included.
// A request made while a screen is opening (its filling failed and the error policy asks for the
// log-in, say) is held and runs once that screen stands; of several, the last.
namespace core {

class SceneHelper : public SceneAgentBase {
 public:
  // Tab to show on the screen being opened.
  static inline int CurrentTab = 0;

  static void LoadScene(const std::string& sceneName, bool force = false);
  static void GoBackScene(const std::string& sceneName, bool force = false);
  static void SetScene(const std::string& sceneName, bool force);
  static std::string CurrentSceneName();
  static engine::Object* GetCurrentSceneView();
  static bool IsScenePublic(std::string_view sceneName);
  static void LogScene(std::string_view sceneName);
  static void SaveSnapshot();
  static void LoadViewAsync(const std::string& sceneName);
  static bool LoadFromPooling(const std::string& sceneName);
  static bool LoadFromPrefab(const std::string& sceneName);
  static void LoadFromScene(const std::string& sceneName);
  // Whether a name is a screen template or a registered engine scene.
  static bool CanOpen(const std::string& sceneName);
  // Makes sure a template of that name is registered; false when there is none.
  static bool SetReferences(const std::string& sceneName);
  // A new copy of the registered screen template under the canvas, or none.
  static engine::Object* InstantiateScene(std::string_view sceneName);

  // Hook for the task check of a visited screen (non-public scenes).
  static inline void (*CheckOnclickTask)(const std::string& sceneName) = nullptr;

  static void Reset();

 private:
  struct Request {
    std::string scene;
    bool force = false;
    bool back = false;
  };
  static bool Hold(Request request);
  static void ShowScene(const std::string& sceneName, bool force);
  static void RefuseUnknownScene(const std::string& sceneName);
  static void ShowParked(const std::string& sceneName, engine::Object* view);

  static inline std::optional<std::string> _sceneToBeLoaded;
  static inline std::optional<std::string> _prefabLoaded;
  static inline engine::Handle<engine::Object> _prefabSceneNodeLoaded;
  static inline bool _opening = false;
  static inline std::optional<Request> _held;
};

// Carrier of one engine-scene load; survives the scene change and completes the overlay's step.
class LoadSceneAsync : public SceneAgentBase {
 public:
  static inline std::string NextScene;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine LoadingRoutine();
  engine::SceneLoad _mAsyncLevel;
  bool _mOnce = false;
  bool _done = false;
};

}  // namespace core
