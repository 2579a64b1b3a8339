#pragma once

#include <cstdint>
#include <string>

#include "app_core/obj_base.h"

namespace repositories::challenges::objects {

// One protection on offer.
struct ObjAlarmConfig : core::ObjBase {
  std::int32_t ChallengeAlarmConfigId = 0;
  // "alarm1", "alarm2" and "guard1" have icons of their own.
  std::string Name;
  std::string AlarmType;
  // "COINS" or "GEMS".
  std::string PaymentType;
  std::int32_t Amount = 0;
  // Seconds of protection.
  std::int32_t Time = 0;
  OBJ_FIELDS(core::ObjBase, ChallengeAlarmConfigId, Name, AlarmType, PaymentType, Amount, Time)
};

}  // namespace repositories::challenges::objects
