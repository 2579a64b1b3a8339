// The units the club's pending league matches hold are not available for another match.
#include <gtest/gtest.h>

#include "app_core/app.h"
#include "engine/json/json.h"
#include "support/store_test.h"
#include "training/repositories/warm_ups_repository.h"

namespace {

using engine::json::ParseOrThrow;
using repositories::trainings::WarmUpsRepository;

class WarmUpReservationsTest : public StoreTest {};

// Works on the full path from raw store JSON to the available total: 5 units owned, 2 + 1 held by
// pending matches, 2 left.
TEST_F(WarmUpReservationsTest, PendingLeagueMatchesHoldTheirUnits) {
  core::App::UserLevels = ParseOrThrow(R"({"coach": {"level": 3, "remainingTime": 0,
    "coins": 0, "ingots": 0, "status": "NORMAL", "capacity": 0, "time": 0}})");
  // Nothing is being created, so the held units alone explain any difference from the stored
  // total.
  core::App::WarmsUpCreating = ParseOrThrow(R"({"warmUpCreating": [], "gemsToEndAll": 0})");
  core::App::WarmsUpConfig = ParseOrThrow(R"([{"code": "fieldGoals",
    "warmUpConfig": {"minLevel": 1, "cumulativeMax": 9, "stats": {}},
    "warmUpCumulative": {"code": "fieldGoals", "total": 5},
    "warmUpCreating": {"code": "fieldGoals", "total": 0}}])");
  // Builds one match as JSON text. The warmUps argument is inserted without quotes, so it must
  // itself be valid JSON, here an array of code and number.
  const auto match = [](int id, int home, int away, const char* warmUps) {
    return std::string(R"({"date": "2030-01-02 18:00:00", "game_simulations_id": 0,
      "scheduler_central_id": )") +
           std::to_string(id) + R"(, "home": "A", "home_score": )" + std::to_string(home) +
           R"(, "home_users_team_id": 1, "away": "B", "away_score": )" + std::to_string(away) +
           R"(, "away_users_team_id": 2, "gameOrderConfig": {"isGameOrderSet": true,
      "warmUps": )" +
           warmUps + "}}";
  };
  // Two pending matches hold 2 and 1; a played one no longer holds anything.
  core::App::MyMatches =
      ParseOrThrow("[" + match(7, 0, 0, R"([{"code": "fieldGoals", "number": 2}])") + "," +
                   match(8, 0, 0, R"([{"code": "fieldGoals", "number": 1}])") + "," +
                   match(6, 80, 75, R"([{"code": "fieldGoals", "number": 4}])") + "]");

  const auto available = WarmUpsRepository::Instance().GetAllAvailable();
  ASSERT_EQ(available.size(), 1u);
  // 5 - (2 + 1) = 2. If the played match still held its 4 units, the result would be -2.
  EXPECT_EQ(WarmUpsRepository::GetWarmUpAvailableTotal(available[0]), 2);
  // Holding units lowers only the computed availability. The stored total stays at 5, so the same
  // units must not be subtracted from the store as well.
  EXPECT_EQ(WarmUpsRepository::Instance().GetAll()[0].WarmUpCumulative.Total, 5);
}

}  // namespace
