#pragma once

#include <cstdint>

#include "app_core/obj_base.h"

namespace core::objects {

// A number of seconds split into days, hours, minutes and seconds. 64-bit: the seconds since a
// date that was never set reach far beyond the 32-bit range.
struct ObjRemainingTime : ObjBase {
  std::int64_t RemainingTime = 0;
  std::int64_t Days = 0;
  std::int64_t Hours = 0;
  std::int64_t Mins = 0;
  std::int64_t Secs = 0;
  OBJ_FIELDS(ObjBase, RemainingTime, Days, Hours, Mins, Secs)
};

}  // namespace core::objects
