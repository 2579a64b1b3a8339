// Training: warm-ups, intensifiers, trainings and condition items.
#include <algorithm>
#include <utility>
#include <vector>

#include "handlers/handlers.h"

namespace testserver::handlers {

namespace {

// Each kind in this list holds its price and limits (warmUpConfig), the number in production
// (warmUpCreating) and the number ready to use (warmUpCumulative).
const char* const kWarmUps = "GET /v1/user/warmUp/configs";
const char* const kQueue = "GET /v1/user/warmUp/creating";
// When each queue entry is done on the club clock, in queue order; kept beside the answers.
const char* const kQueueEnds = "CLOCK warm-up queue";

// The list is created on first use. Its element i belongs to entry i of the queue, so whoever adds
// or removes a queue entry must do the same here.
Json& QueueEnds(Context& c) {
  Json& ends = c.Result(kQueueEnds);
  if (!ends.is_array()) ends = Json::array();
  return ends;
}

// Brings the production queue up to the clock: each entry's seconds left (0 once done, until
// the production update takes it out), the time and gems to finish all. The entries the
// fixtures start with count from the clock's start.
Json& RunQueue(Context& c) {
  // A queue that isn't an object is returned untouched, so callers that go on to use its entries
  // check for that first.
  Json& queue = c.Result(kQueue);
  if (!queue.is_object()) return queue;
  Json& entries = queue["warmUpCreating"];
  if (!entries.is_array()) entries = Json::array();
  // Entries without an end time get one here, their timeToFinish read as a point on the club
  // clock. An entry added without its own end would therefore be timed wrongly.
  Json& ends = QueueEnds(c);
  while (ends.size() < entries.size()) ends.push_back(Member(entries[ends.size()], "timeToFinish"));
  long long all = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // An entry ending at 300 has 180 seconds left at clock 120 and 0 at clock 400.
    const long long left = std::max<long long>(0, ends[i].get<long long>() - c.Clock());
    entries[i]["timeToFinish"] = left;
    all = std::max(all, left);
  }
  queue["timeToEndAll"] = all;
  // One gem per started 900 seconds, rounded up: 0 seconds cost 0, 900 cost 1 and 901 cost 2.
  queue["gemsToEndAll"] = (all + 899) / 900;
  return queue;
}

}  // namespace

// In the handlers that charge, the checks and the payment come before stock or skills change, so a
// refused request leaves those as they were.
void Training(Routes& routes) {
  // Warm-ups and intensifiers.
  routes.Add("POST /v1/user/intensifiers/buy", [](Context& c) {
    Json& list = c.Result("GET /v1/user/intensifiers/configs");
    Json* kind = FindByText(list, "code", FormText(c.request.form, "code"));
    if (!kind) return Reject(1700001, "This product not exists");
    const Json& config = (*kind)["warmUpConfig"];
    Purse purse(Economy(c));
    // The second argument of Pay picks the currency: true takes coins, false takes gems.
    if (auto failed = purse.Pay(Member(config, "price"), config.value("priceType", "") == "COINS"))
      return *failed;
    Json& owned = (*kind)["warmUpCumulative"];
    // A purchase adds at least one item, even when the configuration gives no item count or 0.
    owned["total"] = Member(owned, "total") + std::max<long long>(1, Member(config, "items"));
    return Ok(list);
  });
  routes.Add("GET /v1/user/warmUp/creating", [](Context& c) { return Ok(RunQueue(c)); });
  routes.Add("GET /v1/user/warmUp/refreshStatus", [](Context& c) {
    // The queue is brought up to the clock first, because the loop below decides by timeToFinish
    // which entries are done.
    Json& queue = RunQueue(c);
    if (!queue.is_object()) return Ok(Json::object());
    Json& list = c.Result(kWarmUps);
    Json& ends = QueueEnds(c);
    Json& entries = queue["warmUpCreating"];
    // Unfinished entries are gathered together with their end times, in the same order. Each
    // finished one moves a unit of its kind from production to the ready count and is dropped from
    // the queue.
    Json left_entries = Json::array(), left_ends = Json::array();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (Member(entries[i], "timeToFinish") > 0) {
        left_entries.push_back(entries[i]);
        left_ends.push_back(ends[i]);
        continue;
      }
      // A finished entry whose code matches no kind leaves the queue without adding to a count.
      if (Json* kind = FindByText(list, "code", entries[i].value("code", ""))) {
        Json& making = (*kind)["warmUpCreating"];
        making["total"] = std::max<long long>(0, Member(making, "total") - 1);
        (*kind)["warmUpCumulative"]["total"] = Member((*kind)["warmUpCumulative"], "total") + 1;
      }
    }
    // Both lists are replaced together to keep their indexes paired; the second RunQueue then
    // recomputes the totals for what is left.
    entries = left_entries;
    ends = left_ends;
    RunQueue(c);
    return Ok(Json::object());
  });
  routes.Add("POST /v1/user/warmUp/buy", [](Context& c) {
    Json& list = c.Result(kWarmUps);
    std::string code = FormText(c.request.form, "code");
    Json* kind = FindByText(list, "code", code);
    if (!kind) return Reject(1700001, "This product not exists");
    // A missing, zero or negative quantity is treated as 1, so the price below can't turn into a
    // credit through the quantity.
    long long quantity = std::max<long long>(1, FormInt(c.request.form, "quantity").value_or(1));
    const Json& config = (*kind)["warmUpConfig"];
    Json& making = (*kind)["warmUpCreating"];
    // Units still in production count towards the limit. With a maximum of 10, 6 ready and 3 in
    // production, buying 1 passes and buying 2 is refused; a maximum of 0 means no limit.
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
    // RunQueue has to come before the end times are read, as it fills in those of entries that
    // have none yet.
    Json& queue = RunQueue(c);
    if (!queue.is_object())
      queue = Json{{"warmUpCreating", Json::array()}, {"gemsToEndAll", 0}, {"timeToEndAll", 0}};
    Json& ends = QueueEnds(c);
    // Units are produced one after another, starting when the last queued one ends, or now if that
    // has passed. At clock 100 with a last end of 400, two units of 120 seconds end at 520 and
    // 640, so they show 420 and 540 seconds left.
    long long end = ends.empty() ? c.Clock() : std::max<long long>(c.Clock(), ends.back());
    for (long long i = 0; i < quantity; ++i) {
      // Each unit takes at least 60 seconds, whatever the configuration says.
      end += std::max<long long>(60, Member(config, "time"));
      queue["warmUpCreating"].push_back(Json{{"code", code},
                                             {"status", "CREATING"},
                                             {"timeToFinish", end - c.Clock()},
                                             {"isSpent", 0}});
      ends.push_back(end);
    }
    // The totals for finishing everything don't include the new entries until the queue is run
    // again.
    RunQueue(c);
    return Ok(list);
  });
  routes.Add("POST /v1/user/warmUp/finishAll", [](Context& c) {
    // The gem price falls as time passes, so it is brought up to date before it is charged.
    Json& queue = RunQueue(c);
    Purse purse(Economy(c));
    if (auto failed = purse.Pay(Member(queue, "gemsToEndAll"), false)) return *failed;
    // The units are moved by each kind's production counter, not by walking the queue entries.
    for (Json& kind : c.Result(kWarmUps)) {
      Json& making = kind["warmUpCreating"];
      kind["warmUpCumulative"]["total"] =
          Member(kind["warmUpCumulative"], "total") + Member(making, "total");
      making["total"] = 0;
    }
    queue = Json{{"warmUpCreating", Json::array()}, {"gemsToEndAll", 0}, {"timeToEndAll", 0}};
    // The end times are emptied along with the queue; any left over would be paired with the
    // entries bought next.
    QueueEnds(c) = Json::array();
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
    // A player without the flag counts as free to train. The check comes before the payment, so a
    // second training isn't charged.
    if (trainings.is_object() && !trainings.value("isAvailableToTrain", true)) {
      return Reject(0, "This player has trained today");
    }
    // Only the exact text "ingots" pays in the other currency; a missing or unknown type pays in
    // coins.
    bool coins = FormText(c.request.form, "type") != "ingots";
    Purse purse(Economy(c));
    if (auto failed = purse.Pay(Num((*block)[coins ? "coins" : "ingots"]), coins)) return *failed;
    // Skills stop at a full bar of the demo's market scale (700 / 14); stamina is a percentage.
    const std::pair<const char*, long long> caps[] = {{"inside", 50},  {"outside", 50},
                                                      {"handle", 50},  {"rebound", 50},
                                                      {"defense", 50}, {"stamina", 99}};
    // Skills the player's record lacks are not added. A gain past the top is cut: 48 plus 3 gives
    // 50.
    for (const auto& [skill, top] : caps) {
      if (player->contains(skill))
        (*player)[skill] = std::min<long long>(top, Member(*player, skill) + Member(*block, skill));
    }
    // The record must be an object before the flag and the statistics can be stored in it.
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
      // A gain of 3 in "inside" adds 15 points to fgm and 15 to fga; the points are not split
      // between them.
      const long long points = 5 * Member(*block, skill);
      // A player without a statistics object keeps the skill gains and simply collects no points.
      // Statistics missing from the object are skipped as well.
      if (points <= 0 || !stats.is_object()) continue;
      for (const char* key : keys) {
        if (!stats.contains(key)) continue;
        Json& stat = stats[key];
        long long now = Member(stat, "currentStatPoints") + points;
        const long long needed = Member(stat, "pointsNeededToImprove");
        // With 90 points, a gain of 15 and 100 needed, the level rises by one and 5 points carry
        // over. One training raises a statistic by one level at most; when needed is 0 the points
        // just add up.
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
    // All three counts are checked before anything is applied, so a request short of one item
    // doesn't use up the others.
    for (auto [key, kind] : kinds) {
      long long n = FormInt(c.request.form, key).value_or(0);
      if (n < 0 || n > Member(stock.value(kind, Json::object()), "totalItems"))
        return Reject(0, "Not enough items");
    }
    Json& conditions = (*player)["conditions"];
    for (auto [key, kind] : kinds) {
      // Items beyond what the strike still takes are neither applied nor taken from stock: 5
      // posted with 3 left to complete uses 3.
      long long n = std::min(FormInt(c.request.form, key).value_or(0),
                             Member(conditions[kind], "strikeItemsToComplete"));
      if (n <= 0) continue;
      Json& condition = conditions[kind];
      long long effect = Member(condition, "itemEffect") * n;
      long long quantity = Member(condition, "quantity");
      // Injuries go down towards 0 while morale and rest go up towards 100. Three items of effect
      // 10 turn a morale of 80 into 100, and an injury of 20 into 0.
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
