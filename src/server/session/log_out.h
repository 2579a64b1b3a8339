#pragma once

#include "app_core/scene_agent_base.h"

namespace repositories::session {

// The log-out button: the token becomes "logOut" and the log-in screen opens.
class LogOut : public core::SceneAgentBase {
 public:
  void TaskOnClick();
  static void ActionOk();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int _listener = 0;
};

}  // namespace repositories::session
