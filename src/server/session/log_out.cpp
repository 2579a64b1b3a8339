/*
 * Ties log-out to the Button on the same object while this component is enabled. A click
 * overwrites the stored token, opens the log-in scene and then runs ActionOk.
 */
#include "server/session/log_out.h"

#include "engine/behaviour/registry.h"
#include "engine/ui/widgets.h"
#include "server/session/session.h"
#include "server/session/session_seams.h"

namespace repositories::session {

void LogOut::OnEnable() {
  if (auto* button = GetObject().GetBehaviour<engine::Button>()) {
    _listener = button->onClick.Add([this] { TaskOnClick(); });
  }
}

void LogOut::OnDisable() {
  // Zero means no listener was added, as when OnEnable found no button.
  if (auto* button = GetObject().GetBehaviour<engine::Button>();
      button != nullptr && _listener != 0) {
    button->onClick.Remove(_listener);
  }
  _listener = 0;
}

void LogOut::TaskOnClick() {
  SessionRepository::Instance().CloseUserSession(&LogOut::ActionOk);
}

void LogOut::ActionOk() {
  CleanUpViewPool();
}

}  // namespace repositories::session

ENGINE_REGISTER_BEHAVIOUR(repositories::session::LogOut, "redirects.session.LogOut")
