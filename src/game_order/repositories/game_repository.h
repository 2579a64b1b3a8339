#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/repository_base.h"

namespace repositories::gameOrder {

// The fixed tables of the line-up slots and basketball positions. A number not in a table
// raises MissingValueException; callers pass court slots or player positions only.
class GameRepository : public RepositoryBase<GameRepository> {
 public:
  static constexpr std::array<std::pair<std::string_view, int>, 10> LineuUpPositions{
      {{"positionPg", 0},
       {"positionSg", 1},
       {"positionSf", 2},
       {"positionPf", 3},
       {"positionC", 4},
       {"positionPg", 5},
       {"positionSg", 6},
       {"positionSf", 7},
       {"positionPf", 8},
       {"positionC", 9}}};
  static constexpr std::array<std::pair<int, configs::Rgba8>, 5> LineuUpPositionsBgColor{
      {{0, configs::Colors::PlayerPositions::Pg},
       {1, configs::Colors::PlayerPositions::Sg},
       {2, configs::Colors::PlayerPositions::Sf},
       {3, configs::Colors::PlayerPositions::Pf},
       {4, configs::Colors::PlayerPositions::C}}};

  // The slot's translated position text, first letter upper-cased.
  std::string GetPositionText(int position);
  configs::Rgba8 GetPositionPositionBgColor(int position);
  // A player's position set is coloured as its last position.
  configs::Rgba8 GetPositionPositionBgColor(std::span<const int> positions);
};

}  // namespace repositories::gameOrder
