#pragma once

namespace configs {

struct CollectCoins {
  // The wait after a collection before the next one.
  static constexpr int WaitingSeconds = 120;
};

}  // namespace configs
