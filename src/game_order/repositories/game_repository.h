#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/configs/config_types.h"
#include "app_core/repository_base.h"

namespace repositories::gameOrder {

// Where a line-up slot's frame is drawn: its name and number, its size and its anchored position
// inside the court picture or the bench strip.
struct SlotPlace {
  std::string_view Name;
  int Slot;
  configs::Vec2 Size;
  configs::Vec2 Position;
};

// The fixed tables of the line-up slots and basketball positions. Each look-up takes the first
// entry that matches; a number not in the table raises MissingValueException (callers pass
// court slots or player positions only). Nothing here needs a store slot.
class GameRepository : public RepositoryBase<GameRepository> {
 public:
  // The application store the build is made for.
  static constexpr std::string_view Market = "GOOGLE";
  // The push service's values belong to the deployment: settings.
  static std::string PushlaneApplicationCode();
  static std::string PushlaneGcmProjectNumber();

  static constexpr std::array<SlotPlace, 5> LineuUpPositionsCourt{{
      {"Pg", 0, {100, 100}, {465, -463}},
      {"Sg", 1, {100, 100}, {845.45f, -391.7f}},
      {"Sf", 2, {100, 100}, {121, -271.3f}},
      {"Pf", 3, {100, 100}, {635.5f, -213.4f}},
      {"C", 4, {100, 100}, {332.5f, -101}},
  }};
  // Centre first: pair bench entries with players by slot number, never by order.
  static constexpr std::array<SlotPlace, 5> LineuUpPositionsBench{{
      {"Bench-C", 9, {100, 100}, {836, -50}},
      {"Bench-Pf", 8, {100, 100}, {652, -50}},
      {"Bench-Sf", 7, {100, 100}, {324, -50}},
      {"Bench-Sg", 6, {100, 100}, {212, -50}},
      {"Bench-Pg", 5, {100, 100}, {100, -50}},
  }};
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
  // (slot, position it is rated at).
  static constexpr std::array<std::pair<int, int>, 10> LineUpRelationForRating{
      {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 0}, {6, 1}, {7, 2}, {8, 3}, {9, 4}}};
  static constexpr std::array<std::pair<int, configs::Rgba8>, 5> LineuUpPositionsBgColor{
      {{0, configs::Colors::PlayerPositions::Pg},
       {1, configs::Colors::PlayerPositions::Sg},
       {2, configs::Colors::PlayerPositions::Sf},
       {3, configs::Colors::PlayerPositions::Pf},
       {4, configs::Colors::PlayerPositions::C}}};
  static constexpr std::array<std::pair<int, std::string_view>, 5> LineuUpPositionsLanguageKeys{
      {{0, "pointGuard"},
       {1, "smallGuard"},
       {2, "smallForward"},
       {3, "powerForward"},
       {4, "center"}}};

  std::span<const SlotPlace> GetLineUpStartersPositions() const { return LineuUpPositionsCourt; }
  std::span<const SlotPlace> GetLineUpBenchPositions() const { return LineuUpPositionsBench; }
  std::span<const std::pair<int, int>> GetPositionRelationsForRating() const {
    return LineUpRelationForRating;
  }
  bool AreBenchPositionsFixed() const { return _benchPositiosAreFixed; }

  // The slot's translated position text, first letter upper-cased.
  std::string GetPositionText(int position);
  configs::Rgba8 GetPositionPositionBgColor(int position);
  // A player's position set is coloured as its last position.
  configs::Rgba8 GetPositionPositionBgColor(std::span<const int> positions);
  // The untranslated name key of a position.
  std::string_view GetPositionLanguageKey(int position) const;

 private:
  bool _benchPositiosAreFixed = true;
};

// Where the shooter selector panel sits for each shooter: the lower-left and upper-right
// offsets of its rectangle from its anchors. Key 1 keeps the template's place.
struct ShooterPanelPositions {
  struct Shooter1 {
    static constexpr configs::Vec2 OffsetMin{-15, 0};
    static constexpr configs::Vec2 OffsetMax{460, 0};
  };
  struct Shooter2 {
    static constexpr configs::Vec2 OffsetMin{-224, 0};
    static constexpr configs::Vec2 OffsetMax{251, 0};
  };
  struct Shooter3 {
    static constexpr configs::Vec2 OffsetMin{-459.6f, 0};
    static constexpr configs::Vec2 OffsetMax{14.59f, 0};
  };
};

}  // namespace repositories::gameOrder
