#pragma once

#include "app_core/scene_agent_base.h"
#include "server/session/session.h"

//   LogInManager* login = object.AddBehaviour<LogInManager>();
//   login->Run([] { /* logged in: the stored token is valid */ });
namespace repositories::session {

// Restores the session at start-up: the stored token, else the guest account, else the
// sign-up choice screen.
class LogInManager : public core::SceneAgentBase {
 public:
  void Run(Action callOnLogged);

 private:
  void LoginAsInvited();
  void CallOnLogged(const ObjLogIn& login);
  Action _callOnLogged;
};

}  // namespace repositories::session
