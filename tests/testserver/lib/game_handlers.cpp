// The one table of the endpoints with their own handler: a feature adds its endpoints in
// handlers/<feature>.cpp and its line here.
#include "game_server.h"
#include "handlers/handlers.h"

namespace testserver {

void GameServer::RegisterHandlers() {
  constexpr void (*kFeatures[])(Routes&) = {
      handlers::Accounts, handlers::Notifications, handlers::Team,     handlers::GameOrder,
      handlers::Season,   handlers::Challenges,    handlers::Training, handlers::Facilities,
      handlers::Market,   handlers::Store,         handlers::Tutorial, handlers::Rewards,
  };
  for (auto add : kFeatures) add(routes_);
}

}  // namespace testserver
