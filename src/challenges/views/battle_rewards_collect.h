#pragma once

#include <cstdint>

#include "ui_kit/view_base.h"

namespace Views::battles {

// The battle-rewards collection screen; its opener sets the battle first.
class BattleRewardsCollect : public core::ViewBase {
 public:
  static inline std::int32_t BattleRewardsCollectId = 0;
};

}  // namespace Views::battles
