#pragma once

#include <cstdint>
#include <string>

#include "ui_kit/view_base.h"

namespace Views::regularSeason::boxScore {

// The box score of one simulated match; its opener sets the match first.
class GameBoxScore : public core::ViewBase {
 public:
  static inline std::string MenuType = "REGULARSEASON";
  static inline std::int32_t GameSimulationId = 0;
};

}  // namespace Views::regularSeason::boxScore
