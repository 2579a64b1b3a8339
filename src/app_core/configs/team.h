#pragma once

namespace configs {

struct Team {
  // Longer team names are shortened for display.
  static constexpr int MaxNumOfCharacters = 12;

  struct ComparisonBars {
    // The larger side's bar is (larger - smaller) * Factor, clamped to 0..100.
    static constexpr int Factor = 2;
  };
};

}  // namespace configs
