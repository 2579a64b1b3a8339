#pragma once

namespace configs {

// The next match's preparation bar: a floor, then one step per thing done.
struct NextMatch {
  static constexpr int ItemsToPrepare = 5;
  static constexpr int MinBarSize = 17;
  static constexpr int ItemIncrease = 17;
};

}  // namespace configs
