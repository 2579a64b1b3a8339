// What the battle and challenge screens derive: the reward widgets' texts and visibility, the
// blocks a bag reveals, the hub's bar and factors, the revenge rows and the result's way on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "challenges/views/battle_rewards.h"
#include "challenges/views/battle_rewards_collect.h"
#include "challenges/views/battles.h"
#include "challenges/views/challenges_config_base.h"
#include "challenges/views/challenges_result.h"
#include "engine/platform/culture.h"

namespace {

using namespace repositories::battles::objects;
using Views::battles::RewardBoundsPrefab;
using Views::battles::RewardPlayerPrefab;

ObjBattleRewardBounds Bounds(int min, int max) {
  ObjBattleRewardBounds b;
  b.Min = min;
  b.Max = max;
  return b;
}

// Equal bounds collapse into one number, and thousands are shortened, so 1500 becomes 1.5K while
// 500 stays whole. Bounds of 0 and 0 still give the text "0", but the widget is hidden.
TEST(RewardWidgets, BoundsTexts) {
  struct Case {
    int min, max;
    const char* text;
    bool hidden;
  } cases[] = {
      {500, 500, "500", false},
      {1500, 250000, "1.5K - 250K", false},
      {0, 0, "0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RewardBoundsPrefab::GetBoundsTexts(Bounds(c.min, c.max)), c.text);
    EXPECT_EQ(RewardBoundsPrefab::HideIfNoReward(Bounds(c.min, c.max)), c.hidden);
  }
}

// With chances at 3 and 4 stars the expected value is the market's MinRating plus four times its
// StarValue, 30 + 56 = 86. The market is passed in, so no slot of core::App has to be filled.
TEST(RewardWidgets, ThePlayersMinimumStars) {
  repositories::playersMarket::objects::ObjMarketConfig market;
  market.MinRating = 30;
  market.StarValue = 14;
  ObjBattleRewardPlayerStarsProbability chances;
  chances.Stars3 = 0.6f;
  chances.Stars4 = 0.4f;
  EXPECT_EQ(RewardPlayerPrefab::ValueToFill(chances, market), 30 + 4 * 14);
  EXPECT_FALSE(RewardPlayerPrefab::HideIfNoPlayer(chances));
  // A default-constructed set of chances stands for a bag that can't hold a player, and the same
  // goes for the default alarm chances below.
  EXPECT_TRUE(RewardPlayerPrefab::HideIfNoPlayer({}));
  ObjBattleRewardAlarmProbability none;
  EXPECT_TRUE(Views::battles::RewardProtectionPrefab::HideIfNoAlarm(none));
}

// RevealsOf lists the blocks in the order they are shown. Gems are left unset here and produce no
// entry, not even an empty one, so the screen can play the list as it is.
TEST(BagOpening, OnlyTheContentsTheBagHoldsAreRevealed) {
  ObjBattleRewardsWon won;
  // An empty product is enough, because it is the presence of the optional that makes a block
  // appear and not the quantity in it.
  won.Coins = ObjProductWon{};
  won.Intensifiers = ObjProductWon{};
  std::vector<std::string> blocks;
  for (const auto& r : Views::battles::BattleRewardsCollect::RevealsOf(won))
    blocks.push_back(r.Block);
  EXPECT_EQ(blocks, (std::vector<std::string>{"Coins", "Intensifiers"}));
  won.Player = ObjPlayerWon{};
  const auto all = Views::battles::BattleRewardsCollect::RevealsOf(won);
  // The player closes the list although it was set after the other two, so its place comes from
  // RevealsOf and not from the order of assignment.
  EXPECT_EQ(all.back().Block, "Player");
  EXPECT_EQ(all.back().Delay, 5);
}

// Points and PointsNeeded run on across levels, so the bar subtracts LevelPoints from both: 260 -
// 200 = 60 filled out of 300 - 200 = 100. On the first level nothing is set to subtract, and 40 of
// 100 stays as it is. The factor texts are the current factor and the one after it.
TEST(BattlesHub, BarAndFactors) {
  ObjBattleStatus first;
  first.Points = 40;
  first.PointsNeeded = 100;
  ObjBattleStatus later;
  later.BagLevel = 2;
  later.Points = 260;
  later.LevelPoints = 200;
  later.PointsNeeded = 300;
  using Views::battles::Battles;
  EXPECT_EQ(Battles::ProgressOf(first), std::make_pair(40, 100));
  EXPECT_EQ(Battles::ProgressOf(later), std::make_pair(60, 100));
  EXPECT_EQ(Battles::FactorTexts(3), std::make_pair(std::string("x3"), std::string("x4")));
}

// The local score has to be strictly higher than the challenger's: 72 against 70 wins, but 72
// against 72 does not. The text puts the challenger's score first.
TEST(RevengeRows, WinnerAndResults) {
  struct Case {
    int challenger, local;
    bool won;
    const char* results;
  } cases[] = {{70, 72, true, "70 @ 72"}, {72, 72, false, "72 @ 72"}, {80, 60, false, "80 @ 60"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.results);
    ObjBattleHistory entry;
    entry.ChallengerScore = c.challenger;
    entry.LocalScore = c.local;
    EXPECT_EQ(Views::battles::BattlesRevenge::IsWon(entry), c.won);
    // FillTexts writes into the entry it is given, so Results has to be read after this call.
    Views::battles::BattlesRevenge::FillTexts(entry);
    EXPECT_EQ(entry.Results, c.results);
  }
}

// An empty type takes the same way on as MULTIPLAYER, price included. Of the types listed,
// ONEPLAYER and REVENGE lead on without a price.
TEST(ChallengeResult, TheWayOnByType) {
  struct Case {
    const char* type;
    const char* key;
    const char* scene;
    bool price;
  } cases[] = {
      {"ONEPLAYER", "challengeAgain", "challengesOnePlayerMap", false},
      {"REVENGE", "goChallengesHistory", "challengesHistory", false},
      {"MULTIPLAYER", "searchTeam", "challengesMultiplayerSearch", true},
      {"", "searchTeam", "challengesMultiplayerSearch", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const auto shown = Views::challenges::ChallengesResult::ContinueOf(c.type);
    EXPECT_EQ(shown.TextKey, c.key);
    EXPECT_EQ(shown.Scene, c.scene);
    EXPECT_EQ(shown.WithPrice, c.price);
  }
}

}  // namespace

namespace {

// A team's level follows the device's number format: a Spanish device reads "7,5".
TEST(ChallengeLevelText, FollowsTheDevicesNumberFormat) {
  using engine::platform::Culture;
  // The current culture is static state that outlives this test, so it is remembered here and put
  // back at the end. The loop uses EXPECT and not ASSERT, so a mismatch in one row doesn't skip
  // the restoring line.
  const Culture& before = Culture::Current();
  struct Row {
    const Culture& culture;
    float level;
    const char* shown;
  };
  // Besides the separator, the rows fix three details: a whole level drops its decimals (5),
  // thousands get no grouping mark (1234,5), and 3.1F, which a float can't hold exactly, still
  // reads 3.1.
  const std::vector<Row> rows = {
      {Culture::EnUs(), 7.5F, "7.5"}, {Culture::EsEs(), 7.5F, "7,5"},
      {Culture::EsEs(), 5.0F, "5"},   {Culture::EsEs(), 4.25F, "4,25"},
      {Culture::EnUs(), 3.1F, "3.1"}, {Culture::EsEs(), 1234.5F, "1234,5"}};
  for (const Row& row : rows) {
    Culture::SetCurrent(row.culture);
    EXPECT_EQ(Views::challenges::ChallengesConfigBase::LevelText(row.level), row.shown)
        << row.culture.Name() << " " << row.level;
  }
  Culture::SetCurrent(before);
}

}  // namespace
