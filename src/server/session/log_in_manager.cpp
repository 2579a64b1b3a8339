/*
 * Restores the session at start-up in up to two steps. Run checks the stored token; a refusal that
 * CheckLogin tolerates leads to a guest log-in, whose token must be stored before the caller's
 * action runs. A refused guest log-in or an unusable token opens SignUpSelect instead. Other
 * errors end in the error policy, and the caller's action does not run.
 */
#include "server/session/log_in_manager.h"

#include "app_core/configs/scenes.h"
#include "engine/behaviour/registry.h"
#include "server/session/guest_account.h"
#include "server/session/log_in.h"
#include "server/session/session_seams.h"

namespace repositories::session {

void LogInManager::Run(Action callOnLogged) {
  _callOnLogged = std::move(callOnLogged);
  // The answer comes later, so the lambdas hold a handle, not the bare pointer: with the manager
  // gone, the answer is dropped.
  engine::Handle<LogInManager> self(this);
  SessionRepository::Instance().CheckSession(
      [self] {
        if (LogInManager* m = self.Get(); m != nullptr && m->_callOnLogged) m->_callOnLogged();
      },
      [self] {
        if (LogInManager* m = self.Get()) m->LoginAsInvited();
      });
}

void LogInManager::LoginAsInvited() {
  ObjPostLogIn body;
  body.Username = SignUpAsInvited::GetUserName();
  body.Password = SignUpAsInvited::GetPasswordInvited();
  engine::Handle<LogInManager> self(this);
  LogInAsInvited::Instance().LogInUser(
      body,
      [self](const ObjLogIn& login) {
        if (LogInManager* m = self.Get()) m->CallOnLogged(login);
      },
      [] { LoadScene(configs::Scenes::SignUpSelect); });
}

void LogInManager::CallOnLogged(const ObjLogIn& login) {
  if (!SessionRepository::Instance().SaveUserSession(login)) {
    // A log-in without a usable token cannot continue as logged in.
    LoadScene(configs::Scenes::SignUpSelect);
    return;
  }
  if (_callOnLogged) _callOnLogged();
}

}  // namespace repositories::session

ENGINE_REGISTER_BEHAVIOUR(repositories::session::LogInManager, "repositories.session.LogInManager")
