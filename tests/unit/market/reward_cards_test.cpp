// The cards' helpers: a reward's label and icon, the kind tests, the task text keys and the
// achievement bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/json/json.h"
#include "market/views/achievement_cards.h"

namespace {

using Views::team::AchievementsPrefabBase;
using Reward = repositories::rewards::objects::ObjReward;

// The label and icon helpers read their texts and codes from the application's shared slots, so
// each test gets a small dictionary and its own lists of known codes.
class RewardCardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The slots are static and outlive a test, so they are cleared before filling and again in
    // TearDown; otherwise these texts would leak into the next test.
    core::Garbage::Clean();
    core::App::Languages = engine::json::ParseOrThrow(R"({
      "coin": {"en": "coin", "es": "moneda"}, "coins": {"en": "coins", "es": "monedas"},
      "gem": {"en": "gem", "es": "gema"}, "gems": {"en": "Gems", "es": "Gemas"},
      "intensifier": {"en": "intensifier", "es": "intensificador"},
      "intensifiers": {"en": "Intensifiers", "es": "Intensificadores"},
      "warmUp": {"en": "warm-up", "es": "calentamiento"},
      "warmUps": {"en": "Warm-Ups", "es": "Calentamientos"},
      "handleSpecialTitle": {"en": "Magician", "es": "Mago"},
      "fieldGoalsTitle": {"en": "Field goals", "es": "Tiros de campo"},
      "taskGoTo_teamCardTitle": {"en": "Team card", "es": "Ficha del equipo"},
      "taskGoTo_teamCardText": {"en": "Take a look", "es": "Echa un vistazo"},
      "updateToSeeReward": {"en": "Update App to see this new reward", "es": "Actualiza"}})");
    core::App::UserLanguage = "en";
    // The codes match the subtypes used in the rewards below, and each has a text in the
    // dictionary under the code followed by Title.
    core::App::IntensifiersConfig = engine::json::ParseOrThrow(R"([{"code": "handleSpecial"}])");
    core::App::WarmsUpConfig = engine::json::ParseOrThrow(R"([{"code": "fieldGoals"}])");
    core::App::WarmsUpCreating = engine::json::ParseOrThrow(R"({"warmUpCreating": []})");
  }
  void TearDown() override { core::Garbage::Clean(); }
  // Img is left empty by default because the labels do not need it; only the intensifier and
  // warm-up icons are looked up by it.
  static Reward Of(const char* type, const char* subtype, std::int32_t amount,
                   const char* img = "") {
    Reward r;
    r.Type = type;
    r.Subtype = subtype;
    r.Reward = amount;
    r.Img = img;
    return r;
  }
};

// Amounts of 0 and 1 take the singular word and 2 or more the plural, with thousands grouped by a
// comma. The dictionary holds "coin" in lower case and the label shows "Coin", so the first letter
// is raised. Type and subtype of money match in any case. The warm-up title key uses the subtype
// as written, so FIELDGOALS finds no text and the key FIELDGOALSTitle itself is shown.
TEST_F(RewardCardsTest, TheRewardLabelByKindAndAmount) {
  struct Case {
    Reward reward;
    const char* label;
  } cases[] = {
      {Of("economy", "coins", 1), "1 Coin"},
      {Of("economy", "coins", 0), "0 Coin"},
      {Of("economy", "coins", 2), "2 Coins"},
      {Of("economy", "coins", 1500), "1,500 Coins"},
      {Of("ECONOMY", "Bills", 5), "5 Gems"},
      {Of("intensifier", "handleSpecial", 3), "3 Intensifiers Magician"},
      {Of("warmUp", "FIELDGOALS", 1), "1 Warm-up FIELDGOALSTitle"},
      {Of("trophy", "golden", 1), "Update App to see this new reward"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AchievementsPrefabBase::GetRewardName(c.reward), c.label) << c.label;
}

// Two entries of the set end in CoinIcon, and the one in Sprite03 must win because it comes first.
// For money the subtype picks the icon; for intensifiers and warm-ups the Img does, so
// handleSpecial leads to Magician and fieldGoals to FieldGoal.
TEST_F(RewardCardsTest, TheRewardIconIsTheFirstExactMatchOfTheSet) {
  const std::vector<std::string> set{"sprites/Sprite03#CoinIcon", "sprites/Sprite03#GemIcon",
                                     "sprites/SpriteIntensifiers#Magician",
                                     "sprites/SpriteWarmups#FieldGoal", "sprites/Other#CoinIcon"};
  struct Case {
    Reward reward;
    const char* icon;
  } cases[] = {
      {Of("economy", "coins", 1), "sprites/Sprite03#CoinIcon"},
      {Of("Economy", "BILLS", 1), "sprites/Sprite03#GemIcon"},
      {Of("intensifier", "handleSpecial", 1, "handleSpecial"),
       "sprites/SpriteIntensifiers#Magician"},
      {Of("warmUp", "fieldGoals", 1, "fieldGoals"), "sprites/SpriteWarmups#FieldGoal"},
      // An Img without a pair in the icon names: no sprite.
      {Of("intensifier", "handleSpecial", 1, "unknown"), ""},
      // A kind the client does not know: the coin.
      {Of("trophy", "golden", 1), "sprites/Sprite03#CoinIcon"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AchievementsPrefabBase::BuildRewardIcon(set, c.reward), c.icon) << c.icon;
  // With no sprites to search, even the coin gives an empty name, so a caller has to cope with
  // having no icon.
  EXPECT_EQ(AchievementsPrefabBase::BuildRewardIcon({}, Of("economy", "coins", 1)), "");
}

// A key is built from task or reward, the code with its first letter raised, and the ending:
// goTo_teamCard with Title becomes taskGoTo_teamCardTitle. The flag in the middle picks the reward
// prefix.
TEST_F(RewardCardsTest, TaskTextKeysAndTheAchievementBar) {
  EXPECT_EQ(AchievementsPrefabBase::LabelKey("goTo_teamCard", false, "Title"),
            "taskGoTo_teamCardTitle");
  EXPECT_EQ(AchievementsPrefabBase::LabelKey("goTo_teamCard", true, "Text"),
            "rewardGoTo_teamCardText");
  // The two builders use the task form of the key, and these texts are in the fixture's
  // dictionary.
  EXPECT_EQ(AchievementsPrefabBase::BuildTitleLabel("goTo_teamCard"), "Team card");
  EXPECT_EQ(AchievementsPrefabBase::BuildDescriptionLabel("goTo_teamCard"), "Take a look");
  // The percent is rounded and not cut: 3 of 8 is 37.5 and gives 38. The label groups thousands
  // and still shows the real steps when the total is 0.
  struct Case {
    std::int32_t current, total;
    std::int64_t percent;
    const char* label;
  } cases[] = {{3, 8, 38, "3/8"},
               {1500, 2000, 75, "1,500/2,000"},
               {0, 5, 0, "0/5"},
               {5, 5, 100, "5/5"},
               // No total: nothing to divide by, the bar stays empty.
               {0, 0, 0, "0/0"},
               {3, 0, 0, "3/0"}};
  for (const Case& c : cases) {
    EXPECT_EQ(AchievementsPrefabBase::StepsPercent(c.current, c.total), c.percent) << c.label;
    EXPECT_EQ(AchievementsPrefabBase::StepsLabel(c.current, c.total), c.label);
  }
}

}  // namespace
