// The season calendar: the next match and the end of the season, played and pending matches,
// warm-ups of pending matches, the day schedule's shapes, the local game-order marks and the
// readiness of a new club.
#include "season/repositories/scheduler_repository.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/date_helper.h"
#include "engine/json/json.h"
#include "season/repositories/standing_repository.h"
#include "support/store_test.h"

namespace {

using core::utilities::DateHelper;
using engine::json::ParseOrThrow;
using repositories::scheduler::MyMatches;
using repositories::scheduler::ObjDateGame;
using repositories::scheduler::Scheduler;
using repositories::scheduler::SchedulerRepository;

// The defaults describe a pending match between teams 1 and 2: no score, a date far ahead and a
// game order not yet set. A test names only the fields it cares about.
struct Match {
  int central = 0;
  int home = 1;
  int away = 2;
  int homeScore = 0;
  int awayScore = 0;
  std::string date = "2030-01-02 18:00:00";
  // Raw JSON put into the record as it stands, so a test can pass null or a broken list as well as
  // an object.
  std::string gameOrderConfig = R"({"isGameOrderSet": false, "warmUps": []})";
};

// The simulation id is the calendar id plus 5000, so calendar id 3 becomes 5003. Keeping the two
// apart shows which id a lookup goes by. Texts are not escaped, so they must not hold quotes.
std::string Json(const Match& m) {
  return R"({"date": ")" + m.date + R"(", "game_simulations_id": )" +
         std::to_string(m.central + 5000) + R"(, "scheduler_central_id": )" +
         std::to_string(m.central) + R"(, "home": "H", "home_score": )" +
         std::to_string(m.homeScore) + R"(, "home_users_team_id": )" + std::to_string(m.home) +
         R"(, "away": "A", "away_score": )" + std::to_string(m.awayScore) +
         R"(, "away_users_team_id": )" + std::to_string(m.away) + R"(, "gameOrderConfig": )" +
         m.gameOrderConfig + "}";
}

std::string List(const std::vector<Match>& matches) {
  std::string out = "[";
  // The text starts as a lone bracket, so a length above 1 means a record is already there and a
  // comma is needed.
  for (const Match& m : matches) out += (out.size() > 1 ? "," : "") + Json(m);
  return out + "]";
}

// A server date-time that many hours away from now.
std::string UtcHoursFromNow(int hours) {
  // Built from the local clock and turned to UTC, because the repository reads match dates as UTC;
  // a local text would be off by the zone's offset.
  return core::utilities::ObjText(DateHelper::ToUtc(DateHelper::Now().AddSeconds(hours * 3600)));
}

// Reduces matches to their calendar ids, so that one comparison checks both which matches came
// back and in what order.
std::vector<int> Centrals(const std::vector<ObjDateGame>& matches) {
  std::vector<int> ids;
  for (const auto& m : matches) ids.push_back(m.SchedulerCenterId);
  return ids;
}

class SchedulerRepositoryTest : public StoreTest {
 protected:
  // The base set-up runs first and the standing is emptied after it, so whatever the base put
  // there is replaced. Team positions then read as 0 unless a test fills the table itself.
  void SetUp() override {
    StoreTest::SetUp();
    core::App::Standing = ParseOrThrow("[]");
  }
};

// The next match is read from the app's stored answer, together with both teams' details and the
// opponent's earlier matches. An answer without a match means the season is over and is reported
// by an exception, not by an empty record.
TEST_F(SchedulerRepositoryTest, NextMatchOrTheEndOfTheSeason) {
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
  EXPECT_TRUE(match.MatchGameOrderConfig.IsGameOrderSet);
  EXPECT_EQ(match.AwayTeamInfo.TeamName, "B");
  // The details are picked by team id, not by side: 1 is the home team here.
  EXPECT_EQ(SchedulerRepository::GetObjTeamInfo(match, 1).TeamName, "A");
  // The earlier match has no scheduler_central_id, which must not keep it out of the list.
  ASSERT_EQ(match.OpponentMatches.size(), 1u);
  EXPECT_EQ(match.OpponentMatches[0].GameSimulationId, 5);
  // The end of the season can come as an empty object or as an empty array, and both must lead to
  // the same exception.
  for (const char* over : {"{}", "[]"}) {
    SCOPED_TRACE(over);
    core::App::SchedulerNextMatch = ParseOrThrow(over);
    EXPECT_THROW(SchedulerRepository::Instance().GetNextMatchToPlay(),
                 core::exceptions::NotGamesToBeSimulatedException);
  }
}

// An equal score counts as won for both sides: at 75-75 teams 1 and 2 are both winners. Callers
// that need to tell a draw apart must compare the scores themselves.
TEST_F(SchedulerRepositoryTest, SidesAndResults) {
  struct Row {
    int team, homeScore, awayScore;
    bool local, won;
  };
  const Row rows[] = {
      {.team = 1, .homeScore = 80, .awayScore = 70, .local = true, .won = true},
      {.team = 2, .homeScore = 80, .awayScore = 70, .local = false, .won = false},
      {.team = 1, .homeScore = 75, .awayScore = 75, .local = true, .won = true},
      {.team = 2, .homeScore = 75, .awayScore = 75, .local = false, .won = true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.team << " " << r.homeScore << "-" << r.awayScore);
    ObjDateGame m;
    m.HomeUsersTeamsId = 1;
    m.AwayUsersTeamsId = 2;
    m.HomeScore = r.homeScore;
    m.AwayScore = r.awayScore;
    EXPECT_EQ(SchedulerRepository::IsLocalTeam(r.team, m), r.local);
    EXPECT_EQ(SchedulerRepository::IsGameWon(r.team, m), r.won);
  }
  ObjDateGame self;  // a team listed on both sides reads as away: the away test comes first
  self.HomeUsersTeamsId = self.AwayUsersTeamsId = 4;
  EXPECT_FALSE(SchedulerRepository::IsLocalTeam(4, self));
  // Team 3 is on neither side, so both questions throw instead of answering false, which would
  // read as away or lost.
  EXPECT_THROW(SchedulerRepository::IsLocalTeam(3, self),
               core::exceptions::TeamIdNotPlayThisGameException);
  EXPECT_THROW(SchedulerRepository::IsGameWon(3, self),
               core::exceptions::TeamIdNotPlayThisGameException);
}

// The score, not the date, tells played from pending. Match 2 lies in the past but stands at 0-0,
// so it is pending, while a single point, as in match 3, makes a match played.
TEST_F(SchedulerRepositoryTest, PlayedAndPendingInServerOrderAndUnreadableLeftOut) {
  // Team 2 is listed twice on purpose, to show which of its rows gives the position, and team 1 is
  // not listed at all.
  core::App::Standing =
      ParseOrThrow(R"([{"team_id": 2, "position": 4}, {"team_id": 2, "position": 6}])");
  std::string list = List({{.central = 1, .homeScore = 80, .awayScore = 70},
                           {.central = 2, .date = "2020-01-01 18:00:00"},  // 0-0 in the past
                           {.central = 3, .homeScore = 0, .awayScore = 1},
                           {.central = 4}});
  // Put just before the closing bracket, as a fifth record. Its date cannot be read, so it must
  // drop out of both lists below without making the whole read fail.
  list.insert(list.size() - 1, R"(, {"date": "not a date"})");
  core::App::MyMatches = ParseOrThrow(list);
  auto& repo = SchedulerRepository::Instance();
  EXPECT_EQ(Centrals(repo.GetMyPlayedMatches()), (std::vector<int>{1, 3}));
  EXPECT_EQ(Centrals(repo.GetMyPendingMatches()), (std::vector<int>{2, 4}));
  // Counts the played matches, 1 and 3, so the pending match with a past date adds no round.
  EXPECT_EQ(repo.GetRoundsPlayed(), 2);
  // The last played match is the first played record in the server's order: match 1, not match 3
  // further down the list.
  EXPECT_EQ(repo.GetLastPlayedMatch().SchedulerCenterId, 1);
  // This lookup goes by the simulation id, 3 + 5000, not by the calendar id.
  EXPECT_EQ(repo.GetMatchById(5003).SchedulerCenterId, 3);
  // 5002 is in the calendar but belongs to a pending match, and the lookup finds only played ones.
  EXPECT_THROW(repo.GetMatchById(5002), core::exceptions::NotGameWithMatchingIdException);
  const ObjDateGame first = repo.GetLastPlayedMatch();
  EXPECT_EQ(first.AwayStandingPosText, 6);  // the last standing row of the team
  EXPECT_EQ(first.HomeStandingPosText, 0);
  EXPECT_TRUE(first.MatchStatus);

  // With pending matches alone the round count is simply 0, but asking for the last played match
  // throws, so callers must check or catch.
  core::App::MyMatches = ParseOrThrow(List({{.central = 2}}));
  EXPECT_EQ(repo.GetRoundsPlayed(), 0);
  EXPECT_THROW(repo.GetLastPlayedMatch(), core::exceptions::NotGamesSimulatedException);
}

// Some keys must be present or the record is refused, while others fall back to 0 or false. The
// date goes from UTC to local time, and the shown text is made from the local value.
TEST_F(SchedulerRepositoryTest, MatchDateReadAsUtcAndTheStrictKeys) {
  core::App::UserLanguage = "en";
  const auto one = [](const std::string& json) {
    return SchedulerRepository::FillObject(ParseOrThrow(json));
  };
  // An all-zero date is no calendar date, so it is replaced by a fixed one, 1971-01-01 01:01:01
  // UTC, instead of making the record unreadable.
  const ObjDateGame zero = one(Json({.date = "0000-00-00 00:00:00"}));
  EXPECT_EQ(zero.DateTime, DateHelper::ToLocal(core::utilities::DateTime::FromParts(
                               1971, 1, 1, 1, 1, 1, core::utilities::DateTimeKind::Utc)));
  EXPECT_EQ(zero.DateText, DateHelper::MonthDayHourHuman(zero.DateTime));
  for (const char* key : {"\"date\"", "\"home\"", "\"away_score\"", "\"gameOrderConfig\""}) {
    SCOPED_TRACE(key);
    std::string json = Json({});
    // Renaming the key removes it and leaves the JSON valid, so the throw comes from the missing
    // key and not from a parse error. The quotes in the search keep "home" from matching
    // home_score.
    json.replace(json.find(key), std::string(key).size(), "\"other\"");
    EXPECT_ANY_THROW(one(json));
  }
  // The gentler side of the reading: the calendar id is absent and gives 0, the home score is null
  // and gives 0, and an empty preparation object counts as not set.
  const ObjDateGame noCentral = one(
      R"({"date": "2030-01-02 18:00:00", "game_simulations_id": 1, "home": "H", "home_score": null,
      "home_users_team_id": 1, "away": "A", "away_score": 0, "away_users_team_id": 2, "gameOrderConfig": {}})");
  EXPECT_EQ(noCentral.SchedulerCenterId, 0);
  EXPECT_EQ(noCentral.HomeScore, 0);
  EXPECT_FALSE(noCentral.MatchGameOrderConfig.IsGameOrderSet);
  // A broken warm-up ends the list and keeps those read before it.
  const ObjDateGame broken =
      one(Json({.gameOrderConfig =
                    R"({"warmUps": [{"code": "A", "number": 2}, {"code": "B", "number": [1]}]})"}));
  // The number of B is an array, so reading stops there. A was already read and stays, and the
  // match itself is still accepted.
  ASSERT_EQ(broken.MatchGameOrderConfig.WarmUpsForMatch.size(), 1u);
  EXPECT_EQ(broken.MatchGameOrderConfig.WarmUpsForMatch[0].Code, "A");
}

// Warm-ups are collected from pending matches only. Match 2 has a score of 90-80, so its nine of C
// stay out, and match 3 has a null preparation and simply adds nothing.
TEST_F(SchedulerRepositoryTest, WarmUpsOfPendingMatches) {
  core::App::MyMatches = ParseOrThrow(List({
      {.central = 1, .gameOrderConfig = R"({"warmUps": [{"code": "A", "number": 2}]})"},
      {.central = 2,
       .homeScore = 90,
       .awayScore = 80,
       .gameOrderConfig = R"({"warmUps": [{"code": "C", "number": 9}]})"},
      {.central = 3, .gameOrderConfig = "null"},
      {.central = 4,
       .gameOrderConfig =
           R"({"warmUps": [{"code": "A", "number": 1}, {"code": "B", "number": 1}]})"},
  }));
  using Pairs = std::vector<std::pair<std::string, int>>;
  // Turns warm-ups into plain pairs, so that code, number and order are compared in one go.
  const auto pairs = [](const std::vector<repositories::scheduler::ObjWarmUpForMatch>& warmUps) {
    Pairs out;
    for (const auto& w : warmUps) out.emplace_back(w.Code, w.Number);
    return out;
  };
  auto& repo = SchedulerRepository::Instance();
  // Listed one after another in match order and not added up: A appears with 2 from match 1 and
  // again with 1 from match 4. A caller who wants totals has to sum them.
  EXPECT_EQ(pairs(repo.GetMyPendingMatchesWarmUps()), (Pairs{{"A", 2}, {"A", 1}, {"B", 1}}));
  // Unlike the match lookup by simulation id, this one takes the calendar id.
  EXPECT_EQ(pairs(repo.GetMyPendingMatchWarmUps(4)), (Pairs{{"A", 1}, {"B", 1}}));
  // A played match gives an empty list here, not an exception.
  EXPECT_EQ(pairs(repo.GetMyPendingMatchWarmUps(2)), Pairs{});
}

// A mark changes the app's stored answers rather than a copy, so matches read afterwards show it.
// Calendar id 7 is in both the match list and the next match, which lets one call be checked in
// both places.
TEST_F(SchedulerRepositoryTest, GameOrderMarksFollowTheCalendarId) {
  core::App::MyMatches = ParseOrThrow(
      List({{.central = 0}, {.central = 7}, {.central = 8, .gameOrderConfig = "null"}}));
  core::App::SchedulerNextMatch = ParseOrThrow(R"({"date": "2030-01-02 18:00:00",
      "game_simulations_id": 0, "scheduler_central_id": 7, "home": "A", "home_score": 0,
      "home_users_team_id": 1, "away": "B", "away_score": 0, "away_users_team_id": 2,
      "gameOrderConfig": null, "home_team_Info": {}, "away_team_Info": {}, "opponentLastSimulated": []})");
  auto& repo = SchedulerRepository::Instance();
  // Reads the pending matches anew at each call; a list kept from before the mark would not show
  // it.
  const auto marks = [&] {
    std::vector<bool> out;
    for (const auto& m : repo.GetMyPendingMatches())
      out.push_back(m.MatchGameOrderConfig.IsGameOrderSet);
    return out;
  };
  // Only the match with this calendar id changes; the ones with ids 0 and 8 keep their state.
  repo.SetMatchGameOrderFlag(7);
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
  // The next match started with a null preparation, so the mark had to create one there as well.
  EXPECT_TRUE(repo.GetNextMatchToPlay().MatchGameOrderConfig.IsGameOrderSet);
  repo.SetMatchGameOrderFlag(8);  // a null preparation gets one
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, true}));
}

// A day arrives either as a single object or as a list. The object becomes a list of one, even
// when its teams are empty, so a list that is not empty does not yet mean the day has matches.
TEST_F(SchedulerRepositoryTest, DayScheduleShapes) {
  const auto day = Scheduler::RepairJsonDataRequest(ParseOrThrow(
      R"({"date": "2030-03-04", "game_simulations_id": 0, "scheduler_central_id": 0, "home": "",
      "home_score": 0, "home_users_team_id": 0, "away": "", "away_score": 0, "away_users_team_id": 0,
      "gameOrderConfig": null})"));
  ASSERT_EQ(day.size(), 1u);
  // A date without a time is read as midnight UTC and then turned to local time, so in a zone
  // behind UTC it falls on the evening before.
  EXPECT_EQ(day[0].DateTime, DateHelper::ToLocal(core::utilities::DateTime::FromParts(
                                 2030, 3, 4, 0, 0, 0, core::utilities::DateTimeKind::Utc)));
  EXPECT_EQ(day[0].HomeTeamNameText, "");
  EXPECT_EQ(day[0].AwayUsersTeamsId, 0);

  std::string list = List({{.central = 1}, {.central = 2}});
  // Position 1 is right after the opening bracket, so the unreadable record comes first and the
  // two good ones must survive it.
  list.insert(1, R"({"home": "no date"}, )");
  EXPECT_EQ(Centrals(Scheduler::RepairJsonDataRequest(ParseOrThrow(list))),
            (std::vector<int>{1, 2}));
  // An object without any fields gives no record at all, unlike the empty day's object above.
  EXPECT_TRUE(Scheduler::RepairJsonDataRequest(ParseOrThrow("{}")).empty());
}

// The total is twice the number of other clubs in the table: 8 rows give 2 * (8 - 1) = 14. An
// empty table gives 2 * (0 - 1) = -2, with no floor at 0, so callers must be ready for a negative
// total before the standing is loaded.
TEST_F(SchedulerRepositoryTest, TotalGamesFromTheStanding) {
  struct Row {
    int rows, total;
  };
  for (const Row r : {Row{.rows = 8, .total = 14}, Row{.rows = 0, .total = -2}}) {
    SCOPED_TRACE(r.rows);
    std::string list = "[";
    for (int i = 0; i < r.rows; ++i) {
      list += std::string(i ? "," : "") + R"({"team_id": )" + std::to_string(i + 1) +
              R"(, "position": )" + std::to_string(i + 1) +
              R"(, "teamName": "T", "wins": 1, "lost": 1, "pct": 0.5, "home": 1, "road": 0,
              "last10_wins": 1, "last10_lost": 1, "strike": 1, "pointsDiff": 3,
              "positionAwards": {"isRelegated": false, "isPromoted": false, "hasCoinsAward": false}})";
    }
    core::App::Standing = ParseOrThrow(list + "]");
    EXPECT_EQ(SchedulerRepository::Instance().GetTotalGames(), r.total);
  }
}

// A new club waits while a pending match is more than a day old. A match from 30 hours ago blocks
// it, one from 20 hours ago is still within the day, and one to come does not matter.
TEST_F(SchedulerRepositoryTest, NewClubReadyOnceNoPendingMatchIsADayOld) {
  struct Row {
    int hours;
    bool ready;
  };
  for (const Row r : {Row{.hours = -30, .ready = false}, Row{.hours = -20, .ready = true},
                      Row{.hours = 48, .ready = true}}) {
    SCOPED_TRACE(r.hours);
    // The second match is 72 hours ahead in all three cases, so the first alone decides the
    // result.
    core::App::MyMatches = ParseOrThrow(List({{.central = 1, .date = UtcHoursFromNow(r.hours)},
                                              {.central = 2, .date = UtcHoursFromNow(72)}}));
    EXPECT_EQ(repositories::user::NewTeamReady::Instance().IsReady(), r.ready);
  }
}

}  // namespace

// Today's match is the last one of today's date; a day without one gives an empty record, not
// the match an earlier query found.
TEST_F(SchedulerRepositoryTest, TodaysMatchOrNone) {
  // Thirty hours ahead is beyond the next midnight at any time of day, so match 8 cannot be taken
  // for today's.
  core::App::MyMatches = ParseOrThrow(
      List({{.central = 7, .homeScore = 80, .awayScore = 70, .date = UtcHoursFromNow(0)},
            {.central = 8, .date = UtcHoursFromNow(30)}}));
  auto& scheduler = SchedulerRepository::Instance();
  const ObjDateGame today = scheduler.GetTodayGame();
  EXPECT_EQ(today.GameSimulationId, 5007);
  EXPECT_EQ(today.HomeScore, 80);
  EXPECT_TRUE(SchedulerRepository::IsGameSimulated(today));

  // The same repository is asked again with only the later match left, so a result remembered from
  // the first query would show up here as 5007 and 80.
  core::App::MyMatches = ParseOrThrow(List({{.central = 8, .date = UtcHoursFromNow(30)}}));
  const ObjDateGame none = scheduler.GetTodayGame();
  EXPECT_EQ(none.GameSimulationId, 0);
  EXPECT_EQ(none.HomeScore, 0);
  EXPECT_TRUE(none.HomeTeamNameText.empty());
  EXPECT_FALSE(SchedulerRepository::IsGameSimulated(none));
}
