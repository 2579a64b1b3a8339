// Challenges: match configurations and simulations, protective alarms, lives and battle bags.
#include <set>
#include <string>

#include "handlers/handlers.h"

namespace testserver::handlers {
namespace {

// The configuration call accepts exactly the kinds of these two sets and asks for a "teamId" with
// the first; the simulation call accepts them all plus "REGULARSEASON".
const std::set<std::string> kWithTeam = {"REVENGE", "ONEPLAYER", "BATTLEREVENGE"};
const std::set<std::string> kWithoutTeam = {"MULTIPLAYER", "BATTLE"};

// What a played match changes in the club: a battle adds its points to the week's bag, a revenge
// costs a life, and a league match saved for the scheduled simulation has its game order set.
void Played(Context& c, const std::string& type, const Json& result) {
  // Points are summed over all reward lines and read through Member, so a line without them counts
  // 0: lines of 10, "1,500" and none add 1510 to the bag.
  if (type == "BATTLE" || type == "BATTLEREVENGE") {
    int points = 0;
    if (result.is_object() && result.contains("rewards") && result["rewards"].is_array()) {
      for (const Json& line : result["rewards"]) points += static_cast<int>(Member(line, "points"));
    }
    Json& status = c.Result("GET /v1/user/challenge/battleStatus");
    if (status.is_object() && points > 0) status["points"] = Member(status, "points") + points;
  } else if (type == "REVENGE") {
    Json& lives = c.Result("GET /v1/user/challenge/lives");
    // The count stops at 0: a revenge played without lives still gets its result, it just takes
    // nothing.
    if (lives.is_object() && Member(lives, "lives") > 0)
      lives["lives"] = Member(lives, "lives") - 1;
  } else if (type == "REGULARSEASON") {
    // Without a readable match id no match is marked, but the simulation is still answered.
    const auto match = FormInt(c.request.form, "scheduler_central_id");
    if (!match) return;
    for (const char* key : {"GET /v1/user/myMatches", "GET /v1/user/schedulerNextMatch"}) {
      Json& doc = c.Result(key);
      // The same match may stand in both answers, so each is searched. One answer may be a list
      // and another a single match, so mark takes one object and the branch below feeds it either
      // way.
      auto mark = [&](Json& m) {
        if (m.is_object() && Member(m, "scheduler_central_id") == *match &&
            m.contains("gameOrderConfig") && m["gameOrderConfig"].is_object())
          m["gameOrderConfig"]["isGameOrderSet"] = true;
      };
      if (doc.is_array()) {
        for (Json& m : doc) mark(m);
      } else {
        mark(doc);
      }
    }
  }
}

}  // namespace

void Challenges(Routes& routes) {
  // The kinds that answer another club need its team; the opponent offered is that team.
  routes.Add("POST /v1/user/v2/challenge/configuration", [](Context& c) {
    const std::string type = FormText(c.request.form, "type");
    const auto team = FormInt(c.request.form, "teamId");
    if (!kWithTeam.count(type) && !kWithoutTeam.count(type))
      return Reject(0, "Unknown challenge type");
    if (kWithTeam.count(type) && !team) return Reject(0, "A team to challenge is needed");
    // This is a copy: the offered team is written into the reply alone, and the next request
    // starts again from the stored opponent.
    Json config = c.Result("POST /v1/user/v2/challenge/configuration");
    if (team && config.contains("opponentTeam") && config["opponentTeam"].is_object()) {
      // The old id has to be read before it is overwritten, since the past matches are recognised
      // by it. With a stored opponent 50 and a form "teamId" of 77, a match of 50 against 12
      // becomes 77 against 12.
      const Json was = config["opponentTeam"].value("teamId", Json());
      config["opponentTeam"]["teamId"] = *team;
      // The opponent's last matches are the offered team's own, on the side it played.
      if (config.contains("opponentLastSimulated") && config["opponentLastSimulated"].is_array())
        for (Json& match : config["opponentLastSimulated"])
          for (const char* side : {"home_users_team_id", "away_users_team_id"})
            if (match.is_object() && match.contains(side) && match[side] == was)
              match[side] = *team;
    }
    return Ok(config);
  });
  // The kind's own result when there is one, else the common one; it echoes the kind played.
  routes.Add("POST /v1/user/v1/challenge/simulation", [](Context& c) {
    const std::string type = FormText(c.request.form, "type");
    if (!kWithTeam.count(type) && !kWithoutTeam.count(type) && type != "REGULARSEASON")
      return Reject(0, "Unknown challenge type");
    const std::string plain = "POST /v1/user/v1/challenge/simulation";
    const std::string kind = plain + "@type=" + type;
    // A BATTLE looks for the key ending in "@type=BATTLE" first and falls back to the plain key.
    // The result is copied, so the type written next does not stay in the common answer.
    Json result = c.Result(c.DocText(kind) ? kind : plain);
    if (result.is_object()) result["type"] = type;
    Played(c, type, result);
    return Ok(result);
  });
  routes.Add("POST /v1/user/challenge/buyAlarm", [](Context& c) {
    // A missing or unreadable id gives no offer and is refused like an unknown one, before any
    // state is touched.
    auto id = FormInt(c.request.form, "challengeAlarmConfigId");
    Json* offer = id ? FindBy(c.Result("GET /v1/user/challenge/getAlarmsConfig"),
                              "challengeAlarmConfigId", *id)
                     : nullptr;
    if (!offer) return Reject(1700001, "This product not exists");
    Json& state = c.Result("GET /v1/user/challenge/challengeAlarm");
    if (!state.is_object()) state = Json::object();
    // Just the security guard is refused while protection runs; other alarms may be bought on top
    // of it and prolong it.
    if (Member(state, "remainingTime") > 0 && (*offer).value("type", "") == "SECURITYGUARD") {
      return Reject(2000003,
                    "You can not buy the security guard when you have the protection activated");
    }
    Purse purse(Economy(c));
    // Payment comes before the alarm changes, so a refusal leaves the protection as it was. Any
    // "payment" other than "COINS" is charged in gems.
    if (auto failed = purse.Pay(Member(*offer, "amount"), (*offer).value("payment", "") == "COINS"))
      return *failed;
    // The bought time is added to what is left: 3600 remaining and an offer of 7200 give 10800.
    state["remainingTime"] = Member(state, "remainingTime") + Member(*offer, "time");
    state["lastAlarmUsed"] = *offer;
    return Ok(state);
  });
  routes.Add("POST /v1/user/challenge/lives", [](Context& c) {
    Json& lives = c.Result("GET /v1/user/challenge/lives");
    if (!lives.is_object()) lives = Json::object();
    // Missing numbers read as 0, so an answer that was not an object counts as 0 of 0 lives and is
    // refused here instead of selling a life.
    if (Member(lives, "lives") >= Member(lives, "maxLives"))
      return Reject(0, "All lives are there already");
    Purse purse(Economy(c));
    if (auto failed = purse.Pay(Member(lives, "liveIngots"), false)) return *failed;
    lives["lives"] = Member(lives, "lives") + 1;
    // Buying the last missing life, say the fifth of five, also stops the countdown to the next
    // one.
    if (Member(lives, "lives") >= Member(lives, "maxLives")) lives["timeRemainingNextLive"] = 0;
    return Ok(lives);
  });
  routes.Add("POST /v1/user/challenge/battleCollectReward", [](Context& c) {
    Json& status = c.Result("GET /v1/user/challenge/battleStatus");
    Json bag = status.is_object() ? status.value("rewardToCollect", Json()) : Json();
    // The posted id must name the waiting bag. A missing id becomes -1, which differs from the 0
    // that a bag without an id reads as, so the two cannot match by accident.
    if (!bag.is_object() || Member(bag, "rewardToCollectId") !=
                                FormInt(c.request.form, "rewardBattleId").value_or(-1)) {
      return Reject(0, "No bag to open");
    }
    // The bag is emptied before the prize is added, so the same request sent again finds no object
    // here and is refused.
    status["rewardToCollect"] = nullptr;
    const Json& won = c.Result("POST /v1/user/challenge/battleCollectReward");
    Purse purse(Economy(c));
    if (won.contains("coins") && won["coins"].is_object())
      purse.AddCoins(Member(won["coins"], "quantity"));
    if (won.contains("gems") && won["gems"].is_object())
      purse.AddGems(Member(won["gems"], "quantity"));
    return Ok(won);
  });
}

}  // namespace testserver::handlers
