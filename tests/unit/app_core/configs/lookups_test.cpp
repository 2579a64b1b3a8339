/*
 * Checks the fixed lookups of the configs namespace: gem quantities to picture positions, codes to
 * icons, scene names to public or not, and numbers to built names. The cases call static functions
 * and need no fixture, so they share no state and can run in any order. Rules on letter case and
 * on unknown input differ from one lookup to another, and the tables pin down both.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app_core/configs/animations.h"
#include "app_core/configs/collect_coins.h"
#include "app_core/configs/colors.h"
#include "app_core/configs/custom_action_buttons.h"
#include "app_core/configs/images.h"
#include "app_core/configs/loading_overlay.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/progress_bar.h"
#include "app_core/configs/scenes.h"
#include "app_core/configs/scrolls_and_drags.h"
#include "app_core/configs/stats_values_config.h"
#include "app_core/configs/tables.h"
#include "app_core/configs/team.h"
#include "app_core/configs/texts.h"
#include "app_core/configs/view_names.h"

namespace {

using configs::Images;
using configs::Scenes;

TEST(ConfigsImages, ShopPictureIsLastThresholdAtMostTheQuantity) {
  // Pairs such as 239 and 240 sit on either side of a threshold: the first stays at position 0,
  // the second reaches 1. From 29999 to 30000 the position goes from 4 straight to 6. Quantities
  // below the first threshold, negative ones included, give 0.
  const struct {
    std::int64_t gems;
    int position;
  } cases[] = {
      {-5, 0},    {0, 0},     {99, 0},     {100, 0},    {239, 0},
      {240, 1},   {4499, 3},  {4500, 4},   {5000, 4},   {29999, 4},
      {30000, 6}, {99999, 6}, {100000, 7}, {200000, 8}, {250000, 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Images::ShopItemPosition(c.gems), c.position) << c.gems << " gems";
  }
}

TEST(ConfigsImages, CodeLookupsMatchExactlyAndFallBack) {
  // Known entries resolve, unknown or wrong-case ones give the fallback (0 or empty).
  EXPECT_EQ(Images::AlarmPosition("Alarm24hIcon"), 3);
  EXPECT_EQ(Images::AlarmPosition("AlarmErrorIcon"), 4);
  EXPECT_EQ(Images::AlarmPosition("alarm24hicon"), 0);
  EXPECT_EQ(Images::AlarmPosition(""), 0);

  // Position 0 is also the answer for an unknown code, so a caller cannot tell a miss from
  // position 0 by the number alone.
  EXPECT_EQ(Images::IntensifierPosition("stealsSpecial"), 6);
  EXPECT_EQ(Images::IntensifierPosition("StealsSpecial"), 0);
  EXPECT_EQ(Images::IntensifierSprite("rebSpecial"), "Rebounder");
  EXPECT_EQ(Images::IntensifierSprite("unknown"), "");

  // The country part is matched in upper case: "country-SP" resolves, while "country-sp" gives the
  // empty text.
  EXPECT_EQ(Images::Challenges::CountryImage("country-SP"), "spain");
  EXPECT_EQ(Images::Challenges::CountryImage("country-FR"), "");
  EXPECT_EQ(Images::Challenges::CountryImage("country-sp"), "");

  EXPECT_EQ(Images::Sprites::ChallengeRewardIcon("COINS"), Images::Sprites::CoinIcon);
  EXPECT_EQ(Images::Sprites::ChallengeRewardIcon("GEMS"), Images::Sprites::GemIcon);
  EXPECT_EQ(Images::Sprites::ChallengeRewardIcon("STOLEN"), "");
}

// Unlike the lookups above, an unknown type here gets a real picture, the random icon, and never
// an empty name. "Injuries" with a capital counts as unknown.
TEST(ConfigsImages, ConditionRewardIconByType) {
  using W = Images::Sprites::WarmUps;
  const struct {
    std::string_view type;
    std::string_view icon;
  } cases[] = {
      {"injuries", W::InjuriesIcon}, {"morales", W::MoralesIcon}, {"rests", W::RestsIcon},
      {"Injuries", W::RandomIcon},   {"coins", W::RandomIcon},    {"", W::RandomIcon},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(W::ConditionRewardIcon(c.type), c.icon) << "type '" << c.type << "'";
  }
}

TEST(ConfigsScenes, PublicSceneIgnoresCaseOnly) {
  // Letter case is ignored, but the whole name must match: one letter more, one less or a leading
  // space makes it non-public. So does the empty name, which keeps an unnamed scene out of the
  // public set.
  const struct {
    std::string_view scene;
    bool isPublic;
  } cases[] = {
      {"login", true},        {"LOGIN", true},    {"LogIn", true},   {"signUpLogIn", true},
      {"SIGNUPSELECT", true}, {"loadGame", true}, {"login2", false}, {" login", false},
      {"logi", false},        {"", false},        {"home", false},   {"step1", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Scenes::IsPublic(c.scene), c.isPublic) << "'" << c.scene << "'";
  }
}

TEST(ConfigsNames, NumberedNames) {
  // The number is appended as given, without padding or a shift by one.
  EXPECT_EQ(Scenes::StepScene(3), "step3");
  EXPECT_EQ(configs::Prefabs::ScrollTables::RowColourFor(4), "RowColour4");
  EXPECT_EQ(configs::Prefabs::Tactics::Shooter::NameFor(1), "Shooter1");
  EXPECT_EQ(configs::Prefabs::Tactics::Shooter::NameFor(3), "Shooter3");
}

}  // namespace
