// The league table's rows, their award flags in every shape the server sends, a team's position
// and the past seasons.
#include "season/repositories/standing_repository.h"

#include <gtest/gtest.h>

#include <string>

#include "app_core/app.h"
#include "app_core/utilities/date_helper.h"
#include "engine/json/json.h"
#include "support/store_test.h"

namespace {

using engine::json::ParseOrThrow;
using repositories::standings::StandingRepository;

// The award text goes unquoted into all three flags, so a caller can pass a boolean, a number or,
// with its own quotes, a string. The other values are fixed, since the tests vary only team,
// position and flags.
std::string Row(int team, int position, const std::string& award) {
  return R"({"team_id": )" + std::to_string(team) + R"(, "position": )" + std::to_string(position) +
         R"(, "teamName": "T", "wins": 7, "lost": 3, "pct": 0.7, "home": 4, "road": 3,
         "last10_wins": 7, "last10_lost": 3, "strike": 2, "pointsDiff": 31, "positionAwards":
         {"isRelegated": )" +
         award + R"(, "isPromoted": )" + award + R"(, "hasCoinsAward": )" + award + "}}";
}

class StandingRepositoryTest : public StoreTest {};

// A flag may come as a boolean, as 0 or 1, or as the same digit in quotes, and the six shapes must
// read alike for the three flags.
TEST_F(StandingRepositoryTest, AwardFlagsInEveryShape) {
  struct Case {
    const char* value;
    bool set;
  };
  for (const Case c : {Case{"true", true}, Case{"1", true}, Case{R"("1")", true},
                       Case{"false", false}, Case{"0", false}, Case{R"("0")", false}}) {
    SCOPED_TRACE(c.value);
    core::App::Standing = ParseOrThrow("[" + Row(1, 1, c.value) + "]");
    const auto rows = StandingRepository::Instance().GetRegularSeasonStanding();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].PositionAwards.IsPromoted, c.set);
    EXPECT_EQ(rows[0].PositionAwards.HasCoinsAward, c.set);
    EXPECT_EQ(rows[0].PositionAwards.IsRelegated, c.set);
    // Compared with a float tolerance, because 0.7 has no exact binary form.
    EXPECT_FLOAT_EQ(rows[0].Pct, 0.7f);
  }
  std::string missing = Row(1, 1, "true");
  // The 8 is the length of the key with its two quotes. Renaming it leaves valid JSON with the key
  // missing, and the whole read then throws; the row is not quietly left out as an unreadable
  // match is.
  missing.replace(missing.find("\"strike\""), 8, "\"other\"");
  core::App::Standing = ParseOrThrow("[" + missing + "]");
  EXPECT_ANY_THROW(StandingRepository::Instance().GetRegularSeasonStanding());
}

// Team 5 is listed at positions 1 and 3, and the later row wins. A team not in the table gets 0,
// which is no real place, so callers must treat it as unknown.
TEST_F(StandingRepositoryTest, PositionOfTheLastRowWithTheTeam) {
  core::App::Standing =
      ParseOrThrow("[" + Row(5, 1, "0") + "," + Row(9, 2, "0") + "," + Row(5, 3, "0") + "]");
  auto& repo = StandingRepository::Instance();
  EXPECT_EQ(repo.GetTeamPositionById(5), 3);
  EXPECT_EQ(repo.GetTeamPositionById(9), 2);
  EXPECT_EQ(repo.GetTeamPositionById(4), 0);
}

// Past seasons are kept apart from the current table, which is empty here and must not matter.
TEST_F(StandingRepositoryTest, PastSeasons) {
  core::App::Standing = ParseOrThrow("[]");
  // The second record has nothing but a date and still counts as a season, its other numbers
  // falling back to 0.
  core::App::StandingHistory = ParseOrThrow(
      R"([{"usersTeamsId": 101, "position": 2, "category": 4, "season": 5, "date": "2024-05-31 10:00:00"},
      {"date": "2023-05-31 10:00:00"}])");
  const auto seasons = StandingRepository::Instance().GetStandingHistorical();
  ASSERT_EQ(seasons.size(), 2u);
  EXPECT_EQ(seasons[0].Season, 5);
  // The expected value comes from the shared server date parser, so the season's end has to follow
  // the same reading of time zones.
  EXPECT_EQ(seasons[0].EndDate,
            core::utilities::DateHelper::ParseServerDateTime("2024-05-31 10:00:00"));
  EXPECT_EQ(seasons[1].Position, 0);
  // Missing numbers are forgiven but a date in another layout is not: one such record makes the
  // whole read throw.
  core::App::StandingHistory = ParseOrThrow(R"([{"season": 1, "date": "31/05/2024"}])");
  EXPECT_ANY_THROW(StandingRepository::Instance().GetStandingHistorical());
  // No past seasons is a normal state and gives an empty list.
  core::App::StandingHistory = ParseOrThrow("[]");
  EXPECT_TRUE(StandingRepository::Instance().GetStandingHistorical().empty());
}

}  // namespace
