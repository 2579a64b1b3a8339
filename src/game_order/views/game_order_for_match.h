#pragma once

#include <cstdint>

#include "ui_kit/view_base.h"

namespace Views::gameOrder {

// The game order kept for one scheduled league match.
class GameOrderForMatch : public core::ViewBase {
 public:
  static inline std::int32_t SchedulerCentralId = 0;
  static inline bool IsGameOrderSet = false;
};

}  // namespace Views::gameOrder
