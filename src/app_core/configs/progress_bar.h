#pragma once

#include "app_core/configs/config_types.h"

// Colours of the game-order bars.
namespace configs {

struct ProgressBar {
  static constexpr int BackgroundGray = 0;              // background picture index
  static constexpr Rgba8 BarGreen{125, 161, 44, 255};   // chemistry bar
  static constexpr Rgba8 BarYellow{241, 206, 55, 255};  // tactic bars
};

}  // namespace configs
