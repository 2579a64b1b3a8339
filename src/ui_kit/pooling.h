#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app_core/scene_agent_base.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

// The view pool of the persistent system object: left template screens, parked inactive under
// the holder "Pooling" (a child of the system object), at most one per scene name (names
// compared ignoring case).
namespace core {

struct PoolingConfig {
  // Scenes taken from the pool on forward navigation too; none as configured.
  static inline std::vector<std::string> IncludedList{};
};

// The view pool: left template screens, parked inactive under the holder "Pooling".
class Pooling : public SceneAgentBase {
 public:
  void SendToPool(const std::string& keyName, engine::Object* node);
  engine::Object* GetFromPool(std::string_view keyName);
  void RemoveExistingSceneNode(std::string_view keyName);
  void CleanUp();
  static bool IsExclueded(std::string_view sceneName);

  int Count() const { return static_cast<int>(_pooling.size()); }
  engine::Object* Holder() const { return _go.Get(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::vector<std::pair<std::string, engine::Handle<engine::Object>>> _pooling;
  engine::Handle<engine::Object> _go;
  bool _created = false;
};

}  // namespace core
