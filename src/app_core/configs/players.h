#pragma once

namespace configs {

struct Players {
  // Percent of the general rating kept at the position just above a natural one.
  static constexpr int ContinuosPosition = 70;
  // Percent kept at any other position that is not natural.
  static constexpr int FarPosition = 25;
  // Longer player names are shortened for display.
  static constexpr int MaxNumOfCharacters = 12;
  // Court slots 0..4; bench slot Starters + k stands for position k.
  static constexpr int Starters = 5;
};

}  // namespace configs
