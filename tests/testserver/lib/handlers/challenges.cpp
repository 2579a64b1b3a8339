// Challenges: protective alarms, lives and battle bags.
#include "handlers/handlers.h"

namespace testserver::handlers {

void Challenges(Routes& routes) {
  routes.Add("POST /v1/user/challenge/buyAlarm", [](Context& c) {
    auto id = FormInt(c.request.form, "challengeAlarmConfigId");
    Json* offer = id ? FindBy(c.Result("GET /v1/user/challenge/getAlarmsConfig"),
                              "challengeAlarmConfigId", *id)
                     : nullptr;
    if (!offer) return Reject(1700001, "This product not exists");
    Json& state = c.Result("GET /v1/user/challenge/challengeAlarm");
    if (!state.is_object()) state = Json::object();
    if (Member(state, "remainingTime") > 0 && (*offer).value("type", "") == "SECURITYGUARD") {
      return Reject(2000003,
                    "You can not buy the security guard when you have the protection activated");
    }
    Purse purse(Economy(c));
    if (auto failed = purse.Pay(Member(*offer, "amount"), (*offer).value("payment", "") == "COINS"))
      return *failed;
    state["remainingTime"] = Member(state, "remainingTime") + Member(*offer, "time");
    state["lastAlarmUsed"] = *offer;
    return Ok(state);
  });
  routes.Add("POST /v1/user/challenge/lives", [](Context& c) {
    Json& lives = c.Result("GET /v1/user/challenge/lives");
    if (!lives.is_object()) lives = Json::object();
    if (Member(lives, "lives") >= Member(lives, "maxLives"))
      return Reject(0, "All lives are there already");
    Purse purse(Economy(c));
    if (auto failed = purse.Pay(Member(lives, "liveIngots"), false)) return *failed;
    lives["lives"] = Member(lives, "lives") + 1;
    if (Member(lives, "lives") >= Member(lives, "maxLives")) lives["timeRemainingNextLive"] = 0;
    return Ok(lives);
  });
  routes.Add("POST /v1/user/challenge/battleCollectReward", [](Context& c) {
    Json& status = c.Result("GET /v1/user/challenge/battleStatus");
    Json bag = status.is_object() ? status.value("rewardToCollect", Json()) : Json();
    if (!bag.is_object() || Member(bag, "rewardToCollectId") !=
                                FormInt(c.request.form, "rewardBattleId").value_or(-1)) {
      return Reject(0, "No bag to open");
    }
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
