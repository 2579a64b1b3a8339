// Battles: the status, the computations on a result, the history and an opened bag.
#include <gtest/gtest.h>

#include <vector>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "challenges/repositories/battle_repository.h"
#include "engine/json/json.h"
#include "support/store_test.h"

namespace {

using engine::json::ParseOrThrow;
using repositories::battles::BattleRepository;
using repositories::battles::BattleRewardCollect;
using repositories::battles::BattleStatus;

// Nothing is added to StoreTest: the tests either put JSON straight into the static slots of
// core::App and read it back through the repositories, or hand it to a static Fill method.
class BattleDataTest : public StoreTest {};

// A multiplier counts here only with its type: the OTHER entry of 5 leaves the result at 1, while
// LAST_CHALLENGE_LOST with 3 gives 3. A null rewardToCollect is a valid answer that means no bag.
TEST_F(BattleDataTest, StatusBagAndMultiplier) {
  struct Case {
    const char* name;
    const char* status;
    bool bag;
    int multiplier;
  } cases[] = {
      {"no bag, no multiplier: 1",
       R"({"rewardToCollect": null, "multipliers": [{"type": "OTHER", "multiplier": 5}],
           "battleRewards": null})",
       false, 1},
      {"a bag and a multiplier of 3",
       R"({"rewardToCollect": {"rewardToCollectId": 4401, "bagLevel": 1, "totalBags": 5},
           "multipliers": [{"type": "LAST_CHALLENGE_LOST", "multiplier": 3}],
           "battleRewards": {"level": 2, "alarms": null, "coins": {"min": 1000, "max": 4000},
                             "gems": null, "intensifiers": null, "player": {"stars3": 0.25}}})",
       true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // GetObjBattleStatus takes no argument and GetBattleMultiplier is asked further down for the
    // same case, so the slot has to be replaced before either of them is called.
    core::App::BattleStatus = ParseOrThrow(c.status);
    const auto status = BattleStatus::GetObjBattleStatus();
    // This has to be an ASSERT, because the checks below dereference the optional whenever the
    // case expects a bag.
    ASSERT_EQ(status.RewardToCollect.has_value(), c.bag);
    if (c.bag) {
      EXPECT_EQ(status.RewardToCollect->RewardToCollectId, 4401);
      EXPECT_EQ(status.RewardToCollect->TotalBags, 5);
      ASSERT_TRUE(status.BattleRewards.has_value());
      EXPECT_EQ(status.BattleRewards->Coins.Max, 4000);
      EXPECT_FLOAT_EQ(status.BattleRewards->Player.Stars3, 0.25f);
    }
    EXPECT_EQ(BattleRepository::Instance().GetBattleMultiplier(), c.multiplier);
  }
  // Each string leaves out one of the three keys: rewardToCollect, then multipliers, then
  // battleRewards. A key that is absent throws, whereas the first case above shows that null under
  // rewardToCollect and battleRewards is accepted.
  for (const char* broken : {R"({"multipliers": [], "battleRewards": null})",
                             R"({"rewardToCollect": null, "battleRewards": null})",
                             R"({"rewardToCollect": null, "multipliers": []})"}) {
    EXPECT_THROW(BattleStatus::FillStatus(ParseOrThrow(broken)),
                 core::exceptions::MissingValueException)
        << broken;
  }
}

// Points are summed with their signs, 10 + 2 + 2 - 1 - 1 = 12, and the COINS line adds nothing to
// them. The coins come from that line's Reward, not from its Points.
TEST_F(BattleDataTest, PointsCoinsAndRevenges) {
  std::vector<repositories::challenges::objects::ObjReward> lines;
  for (int points : {10, 2, 2, -1, -1}) {
    lines.emplace_back();
    lines.back().Type = "PPP";
    lines.back().Points = points;
  }
  lines.emplace_back();
  lines.back().Type = "COINS";
  lines.back().Reward = 4300;
  EXPECT_EQ(BattleRepository::CalcBattlePoints(lines), 12);
  EXPECT_EQ(BattleRepository::GetRewardCoins(lines), 4300);

  core::App::BattleHistory = ParseOrThrow(R"([
      {"challengesSimulationsBattleId": 4501, "date": "2030-01-02 08:30:00"},
      {"challengesSimulationsBattleId": 4502, "hasChallengerAlarmActivated": true},
      {"challengesSimulationsBattleId": 4503, "hasChallengerAlarmActivated": false}])");
  EXPECT_EQ(BattleRepository::Instance().GetBattleHistory().size(), 3u);
  // Entry 4502 has its alarm activated and can't be avenged. Entry 4501 lacks the flag and counts
  // like the false one of 4503, which makes two of the three.
  EXPECT_EQ(BattleRepository::Instance().GetRevengesAvailable(), 2);
}

// For an opened bag a null member and an absent one both mean that nothing of that kind was won:
// the second answer holds players alone and still reads without an exception.
TEST_F(BattleDataTest, OpenedBag) {
  const auto none = BattleRewardCollect::FillBattleRewardsWon(ParseOrThrow(
      R"({"coins": {"quantity": 2500, "product": "coins"}, "gems": null, "alarmTime": null,
          "intensifiers": {"quantity": 1, "product": "rebSpecial"}, "players": null})"));
  EXPECT_FALSE(none.Player.has_value());
  EXPECT_FALSE(none.Gems.has_value());
  ASSERT_TRUE(none.Intensifiers.has_value());
  EXPECT_EQ(none.Intensifiers->Product, "rebSpecial");
  const auto player = BattleRewardCollect::FillBattleRewardsWon(
      ParseOrThrow(R"({"players": {"quantity": 812, "product": "3"}})"));
  ASSERT_TRUE(player.Player.has_value());
  // The player's block has the same two members as the others but is read differently: quantity
  // carries the player's id and product the stars, kept as text.
  EXPECT_EQ(player.Player->PlayerId, 812);
  EXPECT_EQ(player.Player->Stars, "3");
}

}  // namespace
