#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/repository_base.h"
#include "challenges/objects/obj_alarm_config.h"
#include "engine/json/json.h"
#include "server/request/obj_error.h"

namespace repositories::ServerConexion::request::posts {
struct ObjPostBuyAlarms;
}

namespace repositories::challenges {

// The club's protection state (App::ChallengeAlarm) and the protections on offer
// (App::ChallengeAlarmConfig); both are reloaded, state first, when either is empty.
class AlarmRepository : public RepositoryBase<AlarmRepository> {
 public:
  static constexpr std::string_view Alarm = "ALARM";
  static constexpr std::string_view Securityguard = "SECURITYGUARD";

  AlarmRepository() { DependsOn({"ChallengeAlarm", "ChallengeAlarmConfig"}); }

  // One record per offer, in the server's order.
  std::vector<objects::ObjAlarmConfig> GetAll();

  // Seconds of protection left: 0 or less is none; a value that is no number reads 0. A state
  // without "remainingTime" raises MissingValueException.
  std::int32_t GetSecondsToEnd();
  // The protection bought last ("lastAlarmUsed"); a null one reads as an empty record. A state
  // without that member raises MissingValueException.
  objects::ObjAlarmConfig GetActiveAlarmConfig();

  // POST "/v1/user/challenge/buyAlarm"; the answer replaces App::ChallengeAlarm, then `callbackOk`
  // runs. A failure gets the standard handling, then `callbackKo`. Only the latest purchase's
  // actions are kept.
  void BuyAlarm(const ServerConexion::request::posts::ObjPostBuyAlarms& body,
                std::function<void()> callbackOk, std::function<void()> callbackKo);
  void RequestOk(const engine::json::Node& answer);
  void RequestKo(const engine::json::Node& answer, const ServerConexion::request::ObjError& error);

  static objects::ObjAlarmConfig FillObject(const engine::json::Node& offer);
  // "COINS" stays; anything else, the empty text included, is "GEMS".
  static std::string ParsePaymentType(std::string_view payment);

 private:
  std::function<void()> _callabackBuyOk, _callabackBuyKo;
};

}  // namespace repositories::challenges
