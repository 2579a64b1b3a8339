#pragma once

namespace configs {

struct CollectCoins {
  // Seconds between two coin collections on the home screen.
  static constexpr int WaitingSeconds = 120;
};

}  // namespace configs
