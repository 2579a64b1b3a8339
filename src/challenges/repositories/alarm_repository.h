#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app_core/repository_base.h"
#include "challenges/objects/obj_alarm_config.h"
#include "engine/json/json.h"

namespace repositories::challenges {

// The club's protection state (App::ChallengeAlarm) and the protections on offer
// (App::ChallengeAlarmConfig); both are reloaded, state first, when either is empty.
class AlarmRepository : public RepositoryBase<AlarmRepository> {
 public:
  static constexpr std::string_view Alarm = "ALARM";
  static constexpr std::string_view Securityguard = "SECURITYGUARD";

  AlarmRepository() { DependsOn({"ChallengeAlarm", "ChallengeAlarmConfig"}); }

  // Seconds of protection left: 0 or less is none; a value that is no number reads 0. A state
  // without "remainingTime" raises MissingValueException.
  std::int32_t GetSecondsToEnd();
  // The protection bought last ("lastAlarmUsed"); a null one reads as an empty record. A state
  // without that member raises MissingValueException.
  objects::ObjAlarmConfig GetActiveAlarmConfig();

  static objects::ObjAlarmConfig FillObject(const engine::json::Node& offer);
  // "COINS" stays; anything else, the empty text included, is "GEMS".
  static std::string ParsePaymentType(std::string_view payment);
};

}  // namespace repositories::challenges
