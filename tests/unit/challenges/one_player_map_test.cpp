// The one-player campaign's rules that need no screen: the locked pop-up's rows, the country
// pictures and the button sprites by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "challenges/show_pop_up_required_actual_values.h"
#include "challenges/views/challenges_one_player_country.h"
#include "challenges/views/challenges_one_player_map.h"
#include "challenges/views/country_locked.h"

namespace {

using Views::core::PopUps::CountryLocked;

// The level asks for user level 8 and team rating 55, and each case is one club measured against
// both.
TEST(CountryLocked, ARowOnlyForWhatTheClubLacks) {
  repositories::challenges::objects::ObjChallengeLevel level;
  level.MinUserLevel = 8;
  level.MinTeamRating = 55;
  struct Case {
    float Level;
    std::int32_t Rating;
    std::vector<std::string_view> Rows;
  };
  // Meeting a requirement exactly is enough: level 8.0 with rating 55 gives no row, while 7.5
  // misses level 8 and gives one. When both fall short, the level row comes before the rating row,
  // since the vectors are compared in order.
  const Case cases[] = {{7.5f, 60, {"RequiredLevel"}},
                        {8.0f, 54, {"RequiredRating"}},
                        {2.0f, 10, {"RequiredLevel", "RequiredRating"}},
                        {8.0f, 55, {}}};
  for (const Case& c : cases) {
    std::vector<std::string_view> names;
    for (const auto& row : CountryLocked::MissingRows(level, c.Level, c.Rating))
      names.push_back(row.Name);
    EXPECT_EQ(names, c.Rows) << c.Level << " " << c.Rating;
  }
  const auto rows = CountryLocked::MissingRows(level, 7.5f, 60);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].RequiredLabel, "requiredLevel");
  EXPECT_EQ(rows[0].CurrentLabel, "currentLevel");
  // The required value prints without a decimal part, but the current 7.5 keeps its fraction;
  // rounded to 8 it would look as if the requirement were met.
  EXPECT_EQ(Views::challenges::ShowPopUpRequiredActualValues::InvariantNumber(rows[0].Required),
            "8");
  EXPECT_EQ(Views::challenges::ShowPopUpRequiredActualValues::InvariantNumber(rows[0].Current),
            "7.5");
}

TEST(OnePlayerCountry, PicturesByCodeAndSpritesByName) {
  using Views::challenges::ChallengesOnePlayerCountry;
  EXPECT_EQ(ChallengesOnePlayerCountry::CountrySprite("country-SP"), "spain");
  EXPECT_EQ(ChallengesOnePlayerCountry::CountrySprite("country-EU"), "usa");
  // A code with no picture gives an empty name instead of a failure.
  EXPECT_EQ(ChallengesOnePlayerCountry::CountrySprite("country-XX"), "");
  // Two entries share the name after the # sign, so the lookup must return the whole path of the
  // Challenges one; a name in neither gives an empty string.
  const std::vector<std::string> sprites{"sprites/Challenges#ButtonOrange",
                                         "sprites/Challenges#GreenButton-04",
                                         "sprites/Other#ButtonOrange"};
  using Views::challenges::OnePlayerSprites;
  EXPECT_EQ(OnePlayerSprites::ByName(sprites, "ButtonOrange"), sprites[0]);
  EXPECT_EQ(OnePlayerSprites::ByName(sprites, "ButtonGrayBlock"), "");
}

}  // namespace
