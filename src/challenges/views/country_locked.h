#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "challenges/objects/obj_challenge_levels.h"
#include "ui_kit/view_base.h"

// Include last: this namespace hides ::core from code below it that names core:: unqualified.
namespace Views::core::PopUps {

// The locked-country pop-up body: the description and a row per requirement the club misses.
class CountryLocked : public ::core::PrefabBase {
 public:
  repositories::challenges::objects::ObjChallengeLevel ObjChallengeLevel;

  struct Row {
    std::string_view Name;
    std::string_view RequiredLabel;
    std::string_view CurrentLabel;
    float Required;
    float Current;
  };
  // The rows the club misses: the level first, then the rating.
  static std::vector<Row> MissingRows(
      const repositories::challenges::objects::ObjChallengeLevel& level, float teamLevel,
      std::int32_t teamRating);
  static std::optional<Row> LevelRow(
      const repositories::challenges::objects::ObjChallengeLevel& level, float teamLevel);
  static std::optional<Row> RatingRow(
      const repositories::challenges::objects::ObjChallengeLevel& level, std::int32_t teamRating);

  void Load();
  void LoadTeam();
  void LoadDescription();
  // The level's and the rating's row, each only when the club misses it.
  void ShowLevel();
  void ShowRating();
  void Resize();

 private:
  void AddRow(const Row& row);
  float _teamLevel = 0;
  std::int32_t _teamRating = 0;
};

}  // namespace Views::core::PopUps
