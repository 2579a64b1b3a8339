// The next match to play, and the end of the season.
#include "season/repositories/scheduler_repository.h"

#include <gtest/gtest.h>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/json/json.h"
#include "support/store_test.h"

namespace {

using engine::json::ParseOrThrow;

class SchedulerRepositoryTest : public StoreTest {};

TEST_F(SchedulerRepositoryTest, NextMatchOrTheEndOfTheSeason) {
  using repositories::scheduler::SchedulerRepository;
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
  EXPECT_TRUE(SchedulerRepository::IsLocalTeam(1, match));
  EXPECT_FALSE(SchedulerRepository::IsLocalTeam(2, match));
  EXPECT_THROW(SchedulerRepository::IsLocalTeam(3, match),
               core::exceptions::TeamIdNotPlayThisGameException);
  for (const char* over : {"{}", "[]"}) {
    SCOPED_TRACE(over);
    core::App::SchedulerNextMatch = ParseOrThrow(over);
    EXPECT_THROW(SchedulerRepository::Instance().GetNextMatchToPlay(),
                 core::exceptions::NotGamesToBeSimulatedException);
  }
}

}  // namespace
