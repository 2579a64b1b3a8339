#pragma once

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/behaviour.h"

// The keep-across-loads marker: the engine's keep-across-scenes mark set on its object when it
// is added, and a host for routines that must outlive the scene. Low in the layers so that the
// kit and the store helpers mark their objects without reaching the request code.
namespace repositories::ServerConexion::request {

class DontDestroyForRequest : public core::SceneAgentBase {
 public:
  engine::RoutineId CallCoroutine(engine::Routine routine) {
    return StartRoutine(std::move(routine));
  }

 protected:
  void OnCreate() override { GetObject().KeepAcrossScenes(); }
};

}  // namespace repositories::ServerConexion::request
