/*
 * A click on this registered action calls Connect on the shared GpgsRepository instance; the
 * action keeps no state of its own.
 */
#include "team/views/connect_gpgs.h"

#include "engine/behaviour/registry.h"
#include "server/session/gpgs.h"

namespace Actions::home {

void ConnectToGooglePlayGameServices::OnClickAction() {
  repositories::session::GpgsRepository::Instance().Connect();
}

}  // namespace Actions::home

ENGINE_REGISTER_BEHAVIOUR(Actions::home::ConnectToGooglePlayGameServices,
                          "Actions.home.ConnectToGooglePlayGameServices")
