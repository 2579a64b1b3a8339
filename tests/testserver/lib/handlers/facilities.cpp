// Facilities: the status with its running upgrades timed on the club clock, upgrades for coins
// and finishing them now for gems.
#include <algorithm>
#include <string>

#include "handlers/handlers.h"

namespace testserver::handlers {
namespace {

const char* const kLevels = "GET /v1/user/level/refreshStatus";
const char* const kConfigs = "GET /v1/user/allLevelsConfig";
// When each running upgrade ends on the club clock; kept beside the answers, never served.
const char* const kEnds = "CLOCK facility upgrades";

Json& Ends(Context& c) {
  Json& ends = c.Result(kEnds);
  if (!ends.is_object()) ends = Json::object();
  return ends;
}

// The facility stands at its next level: the capacity of that level, the price and time of the
// one after.
void Complete(Context& c, const std::string& code, Json& facility) {
  const long long level = Member(facility, "level") + 1;
  facility["level"] = level;
  facility["status"] = "NORMAL";
  facility["remainingTime"] = 0;
  facility["ingots"] = 0;
  if (Json* config = FindByText(c.Result(kConfigs), "name", code)) {
    if (Json* now = FindBy((*config)["status"], "level", level))
      facility["capacity"] = Member(*now, "capacity");
    if (Json* next = FindBy((*config)["status"], "level", level + 1)) {
      facility["coins"] = Member(*next, "coins");
      facility["time"] = Member(*next, "time");
    }
  }
}

// Brings every running upgrade up to the clock: its seconds left, or its new level once over.
Json& RunClock(Context& c) {
  Json& levels = c.Result(kLevels);
  if (!levels.is_object()) return levels;
  Json& ends = Ends(c);
  const long long now = c.Clock();
  for (auto& item : levels.items()) {
    const std::string code = item.key();
    Json& facility = item.value();
    if (!facility.is_object() || facility.value("status", "NORMAL") != "IMPROVING") {
      ends.erase(code);
      continue;
    }
    // An upgrade the fixtures start with counts from the clock's start.
    if (!ends.contains(code)) ends[code] = Member(facility, "remainingTime");
    const long long left = Member(ends, code.c_str()) - now;
    if (left > 0) {
      facility["remainingTime"] = left;
      continue;
    }
    ends.erase(code);
    Complete(c, code, facility);
  }
  return levels;
}

}  // namespace

void Facilities(Routes& routes) {
  routes.Add("GET /v1/user/level/refreshStatus", [](Context& c) { return Ok(RunClock(c)); });
  routes.Add("POST /v1/user/level-upgrade", [](Context& c) {
    Json& levels = RunClock(c);
    std::string code = FormText(c.request.form, "upgradeLevel");
    if (!levels.is_object() || !levels.contains(code))
      return Reject(130004, "Action forbidden to this level");
    Json& facility = levels[code];
    if (facility.value("status", "NORMAL") == "IMPROVING")
      return Reject(130003, "Level is still upgrading");
    long long level = Member(facility, "level");
    // The sports centre waits for the others to catch up; the others stay below it.
    bool behind = false;
    for (const auto& item : levels.items()) behind |= Member(item.value(), "level") < level;
    if ((code == "stadium" && behind) || (code != "stadium" && levels.contains("stadium") &&
                                          level >= Member(levels["stadium"], "level"))) {
      return Reject(130001,
                    "To improve this level, first you'll have to improve other levels. The sports "
                    "center indicates "
                    "which levels you've unlocked");
    }
    Json* config = FindByText(c.Result(kConfigs), "name", code);
    Json* next = config ? FindBy((*config)["status"], "level", level + 1) : nullptr;
    if (!next) return Reject(130004, "Action forbidden to this level");
    Purse purse(Economy(c));
    if (auto failed = purse.Pay(Member(*next, "coins"), true)) return *failed;
    const long long time = Member(*next, "time");
    facility["status"] = "IMPROVING";
    facility["remainingTime"] = time;
    facility["time"] = time;
    facility["ingots"] = std::max<long long>(1, time / 720);
    Ends(c)[code] = c.Clock() + time;
    return Ok(levels);
  });
  routes.Add("POST /v1/user/buyLevelUpgrade", [](Context& c) {
    Json& levels = RunClock(c);
    std::string code = FormText(c.request.form, "upgradeLevel");
    if (!levels.is_object() || !levels.contains(code) ||
        levels[code].value("status", "NORMAL") != "IMPROVING") {
      return Reject(130004, "Action forbidden to this level");
    }
    Json& facility = levels[code];
    Purse purse(Economy(c));
    if (auto failed = purse.Pay(Member(facility, "ingots"), false)) return *failed;
    Ends(c).erase(code);
    Complete(c, code, facility);
    return Ok(levels);
  });
}

}  // namespace testserver::handlers
