/*
 * Offers compile-time integers only, from 5 to 7, so they can also serve in constant expressions.
 */
#pragma once

namespace configs {

// Maxima of five statistics.
struct StatsValuesConfig {
  struct StatsMax {
    static constexpr int MaxMentality = 7;
    static constexpr int MaxShot = 5;
    static constexpr int MaxIntensity = 5;
    static constexpr int MaxFatigue = 6;
    static constexpr int MaxTime = 7;
  };
};

}  // namespace configs
