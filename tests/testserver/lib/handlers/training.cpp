// Training: warm-ups, intensifiers, trainings and condition items.
#include <algorithm>
#include <utility>
#include <vector>

#include "handlers/handlers.h"

namespace testserver::handlers {

void Training(Routes& routes) {
  // Warm-ups and intensifiers.
  routes.Add("POST /v1/user/intensifiers/buy", [](Context& c) {
    Json& list = c.Result("GET /v1/user/intensifiers/configs");
    Json* kind = FindByText(list, "code", FormText(c.request.form, "code"));
    if (!kind) return Reject(1700001, "This product not exists");
    const Json& config = (*kind)["warmUpConfig"];
    Purse purse(Economy(c));
    if (auto failed = purse.Pay(Member(config, "price"), config.value("priceType", "") == "COINS"))
      return *failed;
    Json& owned = (*kind)["warmUpCumulative"];
    owned["total"] = Member(owned, "total") + std::max<long long>(1, Member(config, "items"));
    return Ok(list);
  });
  routes.Add("POST /v1/user/warmUp/buy", [](Context& c) {
    Json& list = c.Result("GET /v1/user/warmUp/configs");
    std::string code = FormText(c.request.form, "code");
    Json* kind = FindByText(list, "code", code);
    if (!kind) return Reject(1700001, "This product not exists");
    long long quantity = std::max<long long>(1, FormInt(c.request.form, "quantity").value_or(1));
    const Json& config = (*kind)["warmUpConfig"];
    Json& making = (*kind)["warmUpCreating"];
    long long held = Member((*kind)["warmUpCumulative"], "total") + Member(making, "total");
    if (Member(config, "cumulativeMax") > 0 && held + quantity > Member(config, "cumulativeMax")) {
      return Reject(2400005, "Maximum number of this warm-up type for your level has been reached");
    }
    Purse purse(Economy(c));
    if (auto failed = purse.Pay(Member(config, "price") * quantity,
                                config.value("priceType", "") == "COINS")) {
      return *failed;
    }
    making["total"] = Member(making, "total") + quantity;
    Json& queue = c.Result("GET /v1/user/warmUp/creating");
    if (!queue.is_object())
      queue = Json{{"warmUpCreating", Json::array()}, {"gemsToEndAll", 0}, {"timeToEndAll", 0}};
    long long time = Member(queue, "timeToEndAll");
    for (long long i = 0; i < quantity; ++i) {
      time += std::max<long long>(60, Member(config, "time"));
      queue["warmUpCreating"].push_back(
          Json{{"code", code}, {"status", "CREATING"}, {"timeToFinish", time}, {"isSpent", 0}});
    }
    queue["timeToEndAll"] = time;
    queue["gemsToEndAll"] = (time + 899) / 900;
    return Ok(list);
  });
  routes.Add("POST /v1/user/warmUp/finishAll", [](Context& c) {
    Json& queue = c.Result("GET /v1/user/warmUp/creating");
    Purse purse(Economy(c));
    if (auto failed = purse.Pay(Member(queue, "gemsToEndAll"), false)) return *failed;
    for (Json& kind : c.Result("GET /v1/user/warmUp/configs")) {
      Json& making = kind["warmUpCreating"];
      kind["warmUpCumulative"]["total"] =
          Member(kind["warmUpCumulative"], "total") + Member(making, "total");
      making["total"] = 0;
    }
    queue = Json{{"warmUpCreating", Json::array()}, {"gemsToEndAll", 0}, {"timeToEndAll", 0}};
    return Ok(Json::array());
  });

  // Training and condition items.
  routes.Add("POST /v1/user/trainings", [](Context& c) {
    auto block_id = FormInt(c.request.form, "trainings_id");
    Json* block = block_id
                      ? FindBy(c.Result("POST /v1/user/trainingsBlocks"), "trainingId", *block_id)
                      : nullptr;
    if (!block) return Reject(0, "No such training");
    auto id = FormInt(c.request.form, "players_id");
    Json* player = id ? FindBy(Roster(c), "players_id", *id) : nullptr;
    if (!player) return Reject(1600009, "The player does not belong on this team");
    Json& trainings = (*player)["trainings"];
    if (trainings.is_object() && !trainings.value("isAvailableToTrain", true)) {
      return Reject(0, "This player has trained today");
    }
    bool coins = FormText(c.request.form, "type") != "ingots";
    Purse purse(Economy(c));
    if (auto failed = purse.Pay(Num((*block)[coins ? "coins" : "ingots"]), coins)) return *failed;
    // Skills stop at a full bar of the demo's market scale (700 / 14); stamina is a percentage.
    const std::pair<const char*, long long> caps[] = {{"inside", 50},  {"outside", 50},
                                                      {"handle", 50},  {"rebound", 50},
                                                      {"defense", 50}, {"stamina", 99}};
    for (const auto& [skill, top] : caps) {
      if (player->contains(skill))
        (*player)[skill] = std::min<long long>(top, Member(*player, skill) + Member(*block, skill));
    }
    if (!trainings.is_object()) trainings = Json::object();
    trainings["isAvailableToTrain"] = false;
    // Each gain moves the training points of its statistics, five a point; a full bar is a level.
    const std::pair<const char*, std::vector<const char*>> moves[] = {
        {"inside", {"fgm", "fga"}},
        {"outside", {"fg3pm", "fg3pa"}},
        {"handle", {"ast"}},
        {"defense", {"stl", "blk"}},
        {"rebound", {"ofreb", "defreb"}}};
    Json& stats = trainings["trainingStats"];
    for (const auto& [skill, keys] : moves) {
      const long long points = 5 * Member(*block, skill);
      if (points <= 0 || !stats.is_object()) continue;
      for (const char* key : keys) {
        if (!stats.contains(key)) continue;
        Json& stat = stats[key];
        long long now = Member(stat, "currentStatPoints") + points;
        const long long needed = Member(stat, "pointsNeededToImprove");
        if (needed > 0 && now >= needed) {
          now -= needed;
          stat["statLevel"] = Member(stat, "statLevel") + 1;
        }
        stat["currentStatPoints"] = now;
      }
    }
    return Ok(*player);
  });
  routes.Add("POST /v1/user/applyConditionsToPlayer", [](Context& c) {
    auto id = FormInt(c.request.form, "playersId");
    Json* player = id ? FindBy(Roster(c), "players_id", *id) : nullptr;
    if (!player || !(*player).contains("conditions"))
      return Reject(1600009, "The player does not belong on this team");
    Json& stock = Stocks(c);
    const std::pair<const char*, const char*> kinds[] = {
        {"numMorales", "morales"}, {"numRests", "rests"}, {"numInjuries", "injuries"}};
    for (auto [key, kind] : kinds) {
      long long n = FormInt(c.request.form, key).value_or(0);
      if (n < 0 || n > Member(stock.value(kind, Json::object()), "totalItems"))
        return Reject(0, "Not enough items");
    }
    Json& conditions = (*player)["conditions"];
    for (auto [key, kind] : kinds) {
      long long n = std::min(FormInt(c.request.form, key).value_or(0),
                             Member(conditions[kind], "strikeItemsToComplete"));
      if (n <= 0) continue;
      Json& condition = conditions[kind];
      long long effect = Member(condition, "itemEffect") * n;
      long long quantity = Member(condition, "quantity");
      condition["quantity"] = std::string(kind) == "injuries"
                                  ? std::max<long long>(0, quantity - effect)
                                  : std::min<long long>(100, quantity + effect);
      condition["strikeItemsToComplete"] = Member(condition, "strikeItemsToComplete") - n;
      AddStock(stock, kind, -n);
    }
    return Ok(conditions);
  });
}

}  // namespace testserver::handlers
