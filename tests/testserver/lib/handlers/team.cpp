// The squad: player records, and firing a player.
#include <algorithm>

#include "handlers/handlers.h"

namespace testserver::handlers {

void Team(Routes& routes) {
  // The own roster first, then everyone else the league knows.
  routes.Add("POST /v1/player", [](Context& c) {
    auto id = FormInt(c.request.form, "playersId");
    if (!id) return Reject(160008, "player doesn't exist");
    // The roster's record wins when both lists hold the id, so changes made to an own player, such
    // as training, show here.
    if (Json* own = FindBy(Roster(c), "players_id", *id)) return Ok(*own);
    if (Json* other = FindBy(c.Result("POST /v1/player"), "players_id", *id)) return Ok(*other);
    return Reject(160008, "player doesn't exist");
  });
  routes.Add("POST /v1/user/firePlayer", [](Context& c) {
    Json& players = Roster(c);
    auto id = FormInt(c.request.form, "players_id");
    Json* player = id ? FindBy(players, "players_id", *id) : nullptr;
    if (!player) return Reject(1600009, "The player does not belong on this team");
    // A transfer end date above 0 marks a player who is up for sale; a player without a selling
    // object passes.
    if (Member((*player).value("selling", Json::object()), "transfer_date_end") > 0) {
      return Reject(1600027, "You can't fire a transferable player");
    }
    // The size is taken before the removal: with 9 players the firing goes through and leaves 8,
    // with 8 it is refused.
    if (players.size() <= 8) {
      return Reject(
          1600018,
          "A team can not have less than 8 players. Transferable players are excluded temporally "
          "due to they can be sold");
    }
    // The id is kept apart from the player pointer, which the erase below invalidates.
    long long fired = *id;
    players.erase(
        std::remove_if(players.begin(), players.end(),
                       [fired](const Json& p) { return Member(p, "players_id") == fired; }),
        players.end());
    // Both stored line-ups can still name the fired player. The entry stays in place with id 0, so
    // the number of positions doesn't change; without this the line-ups would point at a player no
    // longer on the roster.
    for (const char* key : {"GET /v1/user/gameOrderPositions", "GET /v1/user/bestGameOrder"}) {
      Json& order = c.Result(key);
      if (!order.is_object() || !order.contains("lineUp")) continue;
      for (Json& entry : order["lineUp"]["players"]) {
        if (Member(entry, "playersId") == fired) entry["playersId"] = 0;
      }
      // The shooters are named by id apart from the line-up, so they need clearing too.
      for (const char* shooter : {"shooter1PlayerId", "shooter2PlayerId", "shooter3PlayerId"}) {
        if (Member(order["teamConfig"], shooter) == fired) order["teamConfig"][shooter] = 0;
      }
    }
    return Ok(Json::array());
  });
}

}  // namespace testserver::handlers
