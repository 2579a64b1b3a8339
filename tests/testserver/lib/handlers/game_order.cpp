// The game order: the default one, and one per league match.
#include <map>

#include "handlers/handlers.h"

namespace testserver::handlers {
namespace {

// The line-up and team settings of a saved game order, from the form the client posts.
Json GameOrderFromForm(const Pairs& form, const Json& previous) {
  // Work starts from a copy of the previous order, so settings the form does not carry survive.
  // The player list and the shooters and tactics below are replaced on each save.
  Json order = previous.is_object() ? previous : Json::object();
  Json line_up = order.value("lineUp", Json::object());
  if (!line_up.contains("startersNum")) line_up["startersNum"] = 5;
  if (!line_up.contains("startersPositions")) line_up["startersPositions"] = 5;
  if (!line_up.contains("benchNum")) line_up["benchNum"] = 5;
  // The numeric key puts player[10] after player[2], where text order would not. Gaps close up
  // when the list is built: indexes 0, 2 and 5 become entries 0, 1 and 2.
  std::map<long long, Json> entries;  // by element position
  for (const auto& [key, value] : form) {
    // player[3][position], player[3][players_id]
    if (key.rfind("player[", 0) != 0) continue;
    size_t close = key.find(']');
    // For "player[3][position]" the first bracket closes at 8, so the index is the text "3" and
    // the member is the 8 characters from 10, "position". Keys without a second bracketed part are
    // skipped, which keeps the lengths below from going under zero.
    if (close == std::string::npos || key.size() < close + 3 || key[close + 1] != '[' ||
        key.back() != ']')
      continue;
    auto index = ParseInt(key.substr(7, close - 7));
    if (!index || *index < 0) continue;
    std::string member = key.substr(close + 2, key.size() - close - 3);
    Json& entry = entries[*index];
    // Position and player id arrive as separate form fields in either order; the first one creates
    // the entry, and a missing partner stays 0.
    if (!entry.is_object()) entry = Json{{"position", 0}, {"playersId", 0}};
    if (member == "position") entry["position"] = ParseInt(value).value_or(0);
    if (member == "players_id") entry["playersId"] = ParseInt(value).value_or(0);
  }
  Json players = Json::array();
  for (auto& [index, entry] : entries) players.push_back(entry);
  line_up["players"] = players;
  order["lineUp"] = line_up;
  Json config = order.value("teamConfig", Json::object());
  // A shooter absent from the form is set to 0, not kept from the previous order.
  config["shooter1PlayerId"] = FormInt(form, "shooter_1").value_or(0);
  config["shooter2PlayerId"] = FormInt(form, "shooter_2").value_or(0);
  config["shooter3PlayerId"] = FormInt(form, "shooter_3").value_or(0);
  for (const char* tactic : {"offensive", "speed", "trap", "pressure"})
    config[tactic] = FormText(form, tactic);
  order["teamConfig"] = config;
  return order;
}

// The club's purse: "coins" (locked ones included), "lockedCoins", "bills" (gems).

}  // namespace

void GameOrder(Routes& routes) {
  routes.Add("POST /v1/user/gameOrderPositions", [](Context& c) {
    Json& order = c.Result("GET /v1/user/gameOrderPositions");
    order = GameOrderFromForm(c.request.form, order);
    return Ok(order);
  });
  routes.Add("POST /v1/user/gameOrderForMatchPositions", [](Context& c) {
    std::string key = "POST /v1/user/getGameOrderForMatchPositions@scheduler_central_id=" +
                      FormText(c.request.form, "scheduler_central_id");
    Json base = c.Result("GET /v1/user/gameOrderPositions");
    // This must be asked before Result is called for the same key, so that it tells whether the
    // match already had its own order. Without one the form is laid over a copy of the default,
    // which itself stays unchanged.
    bool had = c.DocText(key).has_value();
    Json& order = c.Result(key);
    order = GameOrderFromForm(c.request.form, had ? order : base);
    return Ok(order);
  });
  routes.Add("POST /v1/user/getGameOrderForMatchPositions", [](Context& c) {
    auto own = c.DocText("POST /v1/user/getGameOrderForMatchPositions@scheduler_central_id=" +
                         FormText(c.request.form, "scheduler_central_id"));
    if (own) return HttpReply{200, *own};
    return Ok(c.Result("GET /v1/user/gameOrderPositions"));  // no own order yet: the default
  });
}

}  // namespace testserver::handlers
