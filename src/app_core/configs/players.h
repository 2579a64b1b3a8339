#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace configs {

struct Players {
  // A personality scale: the text key of each level 0..9, in level order.
  using Scale = std::array<std::pair<int, std::string_view>, 10>;

  static constexpr Scale Loyalty{{{0, "nonExistent"},
                                  {1, "disastrous-fem"},
                                  {2, "wretched"},
                                  {3, "poor"},
                                  {4, "weak"},
                                  {5, "inadequate"},
                                  {6, "passable"},
                                  {7, "solid-fem"},
                                  {8, "excellent"},
                                  {9, "formidable"}}};
  static constexpr Scale Honesty{{{0, "infamous"},
                                  {1, "beggarly"},
                                  {2, "bumptious"},
                                  {3, "dishonest"},
                                  {4, "liar"},
                                  {5, "honest"},
                                  {6, "upright"},
                                  {7, "righteous"},
                                  {8, "ethical"},
                                  {9, "saintly"}}};
  static constexpr Scale TeamSpirit{{{0, "stubborn"},
                                     {1, "selfish"},
                                     {2, "individualistic"},
                                     {3, "bossy"},
                                     {4, "partaker"},
                                     {5, "cooperative"},
                                     {6, "helper"},
                                     {7, "solidary"},
                                     {8, "altruistic"},
                                     {9, "leader"}}};
  static constexpr Scale Agreeability{{{0, "infamousGuy"},
                                       {1, "hatedPerson"},
                                       {2, "nastyFellow"},
                                       {3, "grumpyPerson"},
                                       {4, "controversialPerson"},
                                       {5, "discreetGuy"},
                                       {6, "pleasantGuy"},
                                       {7, "sympatheticGuy"},
                                       {8, "popularGuy"},
                                       {9, "belovedGuy"}}};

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
