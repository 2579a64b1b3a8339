/*
 * Passes the closing of the session to the session repository, with ActionOk as the callback that
 * empties the view pool, if there is one.
 */
#include "ui_kit/redirects/log_out.h"

#include "engine/behaviour/registry.h"
#include "server/session/session.h"
#include "ui_kit/pooling.h"
#include "ui_kit/ui_links.h"

namespace repositories::session {

void LogOut::TaskOnClick() {
  SessionRepository::Instance().CloseUserSession(&LogOut::ActionOk);
}

void LogOut::ActionOk() {
  if (core::Pooling* pool = core::links::ViewPool()) pool->CleanUp();
}

}  // namespace repositories::session

ENGINE_REGISTER_BEHAVIOUR(repositories::session::LogOut, "redirects.session.LogOut")
