// What the kit reads of the game order, the training data, the facilities and the next match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/json/json.h"
#include "game_order/objects/obj_instantiate_player_data.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/repositories/game_repository.h"
#include "season/repositories/scheduler_repository.h"
#include "training/repositories/condition_items_repository.h"
#include "training/repositories/user_facilities_repository.h"

namespace {

using engine::json::ParseOrThrow;

class FeatureServicesTest : public ::testing::Test {
 protected:
  // The tests put their input into static members of core::App, which outlive a test. Cleaning
  // here also runs after a failed ASSERT, which leaves only the test body.
  void TearDown() override { core::Garbage::Clean(); }
};

// The line-up covers the starter positions and the bench together: 5 + 5 gives slots 0 to 9. The
// table tests both edges, with -1 and 10 just outside.
TEST_F(FeatureServicesTest, LineUpHoldsStartersPositionsAndBench) {
  core::App::GameOrderConfig =
      ParseOrThrow(R"({"lineUp": {"startersNum": 5, "startersPositions": 5, "benchNum": 5}})");
  auto& repo = repositories::gameOrder::GameOrderRepository::Instance();
  // The repository has a static order of its own besides the one in App, so the test fills both.
  repositories::gameOrder::GameOrderRepository::GameOrderConfig = core::App::GameOrderConfig;
  for (auto [position, inLineUp] :
       std::vector<std::pair<int, bool>>{{-1, false}, {0, true}, {9, true}, {10, false}}) {
    SCOPED_TRACE(position);
    EXPECT_EQ(repo.IsInLineUp(position), inLineUp);
  }
}

TEST_F(FeatureServicesTest, PositionTables) {
  auto& game = repositories::gameOrder::GameRepository::Instance();
  // Slot 7 is the third bench slot and shares its text with starter position 2, since 7 - 5 = 2.
  EXPECT_EQ(game.GetPositionText(7), game.GetPositionText(2));
  EXPECT_NE(game.GetPositionText(0), game.GetPositionText(1));
  EXPECT_THROW(game.GetPositionText(10), core::exceptions::MissingValueException);
  EXPECT_EQ(game.GetPositionPositionBgColor(3), (configs::Rgba8{0, 0, 153, 255}));
  const std::vector<int> positions{1, 3};
  // A player with several positions gets one colour; for {1, 3} it is the same as for 3 alone.
  EXPECT_EQ(game.GetPositionPositionBgColor(positions), (configs::Rgba8{0, 0, 153, 255}));
  // The colours cover fewer positions than the texts: 7 has a text, but 5 already has no colour.
  EXPECT_THROW(game.GetPositionPositionBgColor(5), core::exceptions::MissingValueException);
  // The type is written out to choose the overload for lists, as a bare {} could also stand for
  // the integer 0.
  EXPECT_THROW(game.GetPositionPositionBgColor(std::vector<int>{}),
               core::exceptions::MissingValueException);
}

TEST_F(FeatureServicesTest, PlayerDataDefaults) {
  repositories::gameOrder::objects::ObjInstantiatePlayerData data;
  // -1 is outside the line-up, so new data does not claim slot 0, which is a real position.
  EXPECT_EQ(data.Position, -1);
  EXPECT_FALSE(data.ShowStars);
  EXPECT_TRUE(data.ShowName && data.ShowPosition && data.ShowRest && data.ShowRestText &&
              data.ShowMorale);
}

TEST_F(FeatureServicesTest, ConditionStocksReadZeroWhenMissing) {
  // Three forms of stock: a number, an object without the member, and an explicit null. The last
  // two both read 0 and do not throw.
  core::App::ConditionItems = ParseOrThrow(
      R"({"morales": {"totalItems": 4}, "rests": {}, "injuries": {"totalItems": null}})");
  auto& repo = repositories::conditionItems::ConditionItemsRepository::Instance();
  EXPECT_EQ(repo.GetMorale().TotalItems, 4);
  EXPECT_EQ(repo.GetRests().TotalItems, 0);
  EXPECT_EQ(repo.GetInjuries().TotalItems, 0);
}

TEST_F(FeatureServicesTest, FacilityCapacityReadsNumberTexts) {
  // Amounts may arrive as text with dots between the thousands: "1.250.000" reads 1250000 and
  // "12.000" reads 12000, not 12. The plain number under "ingots" is accepted beside them.
  core::App::UserLevels =
      ParseOrThrow(R"({"bank": {"level": 3, "remainingTime": 0, "coins": "12.000", "ingots": 5,
      "status": null, "capacity": "1.250.000", "time": 60}, "coach": {"level": 2}})");
  auto& repo = repositories::facilities::UserFacilitiesRepository::Instance();
  const auto bank = repo.GetFacilityStatus("bank");
  // The JSON entry holds no code of its own; this is the key that was asked for.
  EXPECT_EQ(bank.LevelCode, "bank");
  EXPECT_EQ(bank.Capacity, 1250000);
  EXPECT_EQ(bank.Coins, 12000);
  // A null status falls back to this text.
  EXPECT_EQ(bank.Status, "NORMAL");
  // Coach has an entry but lacks most members, while stadium has no entry at all; both end in the
  // same exception.
  EXPECT_THROW(repo.GetFacilityStatus("coach"), core::exceptions::MissingValueException);
  EXPECT_THROW(repo.GetFacilityStatus("stadium"), core::exceptions::MissingValueException);
}

TEST_F(FeatureServicesTest, NextMatchOrTheEndOfTheSeason) {
  using repositories::scheduler::SchedulerRepository;
  // The match to play has team details and an order; the opponent's earlier match has neither,
  // only a null "gameOrderConfig", and must still be read.
  core::App::SchedulerNextMatch =
      ParseOrThrow(R"({"date": "2030-01-02 18:00:00", "game_simulations_id": 0,
      "scheduler_central_id": 77, "home": "A", "home_score": 0, "home_users_team_id": 1, "away": "B",
      "away_score": 0, "away_users_team_id": 2, "gameOrderConfig": {"isGameOrderSet": true},
      "home_team_Info": {"teamId": 1, "teamName": "A"}, "away_team_Info": {"teamId": 2, "teamName": "B"},
      "opponentLastSimulated": [{"date": "2029-12-30 18:00:00", "game_simulations_id": 5, "home": "B",
      "home_score": 80, "home_users_team_id": 2, "away": "C", "away_score": 70, "away_users_team_id": 3,
      "gameOrderConfig": null}]})");
  const auto match = SchedulerRepository::Instance().GetNextMatchToPlay();
  EXPECT_EQ(match.SchedulerCenterId, 77);
  EXPECT_TRUE(match.IsGameOrderSet);
  EXPECT_EQ(match.AwayTeamInfo.TeamName, "B");
  ASSERT_EQ(match.OpponentMatches.size(), 1u);
  EXPECT_EQ(match.OpponentMatches[0].GameSimulationId, 5);
  // Team 1 is the home side and team 2 the away side. A third id is an error and not simply "not
  // local", so a caller must pass one of the two teams.
  EXPECT_TRUE(SchedulerRepository::IsLocalTeam(1, match));
  EXPECT_FALSE(SchedulerRepository::IsLocalTeam(2, match));
  EXPECT_THROW(SchedulerRepository::IsLocalTeam(3, match),
               core::exceptions::TeamIdNotPlayThisGameException);
  // An empty object and an empty array both mean that no match is left, and both are reported by
  // exception instead of an empty result.
  for (const char* over : {"{}", "[]"}) {
    SCOPED_TRACE(over);
    core::App::SchedulerNextMatch = ParseOrThrow(over);
    EXPECT_THROW(SchedulerRepository::Instance().GetNextMatchToPlay(),
                 core::exceptions::NotGamesToBeSimulatedException);
  }
}

}  // namespace
