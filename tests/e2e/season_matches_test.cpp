// My matches and the day schedule against the test server: the summary line, the rows and
// where they lead, the empty lists, twelve rows built one frame after the answer, and quick
// arrow clicks that end on the day the strip shows.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/date_helper.h"
#include "engine/json/json.h"
#include "engine/resource/template.h"
#include "game_order/views/match_settings.h"
#include "season/views/game_box_score.h"
#include "season/views/schedule.h"
#include "season_screens_fixture.h"
#include "support/client_road_fixture.h"
#include "support/screen_texts.h"
#include "team/repositories/team_repository.h"
#include "test_server.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using core::utilities::DateHelper;

// One match object of the season answers.
std::string Match(const std::string& date, int game, int calendar, int home, int homeScore,
                  int away, int awayScore) {
  auto name = [](int team) {
    return team == 101 ? std::string("Reriv Hoopers") : "Club " + std::to_string(team);
  };
  return R"({"date": ")" + date + R"(", "game_simulations_id": )" + std::to_string(game) +
         R"(, "scheduler_central_id": )" + std::to_string(calendar) + R"(, "home": ")" +
         name(home) + R"(", "home_score": )" + std::to_string(homeScore) +
         R"(, "home_users_team_id": )" + std::to_string(home) + R"(, "away": ")" + name(away) +
         R"(", "away_score": )" + std::to_string(awayScore) + R"(, "away_users_team_id": )" +
         std::to_string(away) + R"(, "gameOrderConfig": {"isGameOrderSet": false, "warmUps": []}})";
}

std::string Envelope(const std::vector<std::string>& matches) {
  std::string body = R"({"status": true, "result": [)";
  for (std::size_t i = 0; i < matches.size(); ++i) body += (i ? "," : "") + matches[i];
  return body + "]}";
}

// A UTC date-time "yyyy-MM-dd HH:mm:ss" some days from now.
std::string DaysFromNow(int days) {
  return core::utilities::ObjText(DateHelper::ToUtc(DateHelper::Now().AddDays(days)));
}

class SeasonMatchesTest : public SeasonScreensTest {
 protected:
  static std::vector<engine::Object*> Rows(engine::Object* view, std::string_view parent) {
    std::vector<engine::Object*> out;
    engine::Object* p = view != nullptr ? view->FindDeepChild(parent) : nullptr;
    for (int i = 0; p != nullptr && i < p->ChildCount(); ++i) out.push_back(p->GetChild(i));
    return out;
  }
  // The lists scroll, so rows below the fold are not looked for cut texts here.
  void Shot(const std::string& name) { ASSERT_TRUE(UiDriver::Screenshot(name + ".png")); }
};

TEST_F(SeasonMatchesTest, MyMatchesSummaryRowsAndWhereTheyLead) {
  server_.SetOverride("GET", "/v1/user/schedulerInfo",
                      {.body = R"({"status": true, "result": {"season": 3, "matchesPlayed": 5,
                      "totalMatches": 14}})"});
  repositories::team::TeamRepository::Instance().GetTeamCategory();
  core::App::TeamInfo->Set("category", engine::json::NewInt(2));
  engine::Object* view = Open("myMatches");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Text(view, "NextMatchInfo"), "Game: 5/14 - Season 3 - Category 2");
  const auto pending = Rows(view, "PendingMatchesStats");
  const auto played = Rows(view, "PlayedMatchesStats");
  EXPECT_EQ(pending.size(), 8u);
  EXPECT_EQ(played.size(), 6u);
  ASSERT_FALSE(pending.empty());
  EXPECT_EQ(Text(pending[0], "MatchStatus"), "Pending");
  EXPECT_EQ(Text(played[0], "MatchStatus"), "Final");
  Shot("my_matches_en");

  AddScreen("matchSettings");
  ASSERT_TRUE(ui.Click("PendingMatchesStats/MatchToPlay"));
  Settle();
  EXPECT_EQ(Scene(), "matchSettings");
  EXPECT_EQ(Views::matchSettings::MatchSettings::SchedulerCentralId, 9025);
}

// Scores stand clear of the team names in every row, and a match not played shows no score
// ("0 0" read as a played draw), in both languages.
TEST_F(SeasonMatchesTest, ScoresClearOfTheNamesAndNoScoreBeforeTheMatch) {
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    core::App::UserLanguage = language;
    Open("standing");
    engine::Object* view = Open("myMatches");
    ASSERT_NE(view, nullptr);
    const auto pending = Rows(view, "PendingMatchesStats");
    const auto played = Rows(view, "PlayedMatchesStats");
    ASSERT_FALSE(pending.empty());
    ASSERT_FALSE(played.empty());
    for (engine::Object* row : pending) {
      EXPECT_EQ(Text(row, "HomeScore"), "-");
      EXPECT_EQ(Text(row, "AwayScore"), "-");
    }
    EXPECT_NE(Text(played[0], "HomeScore"), "-");
    EXPECT_EQ(Text(pending[0], "MatchStatus"),
              std::string(language) == "es" ? "Pendiente" : "Pending");
    EXPECT_TRUE(screen_texts::ReadsInLanguage(view));
    for (const auto& rows : {pending, played})
      for (engine::Object* row : rows) {
        std::vector<engine::Object*> parts;
        for (const char* name :
             {"HomePosition", "HomeName", "HomeScore", "AwayScore", "AwayName", "AwayPosition"})
          parts.push_back(row->FindDeepChild(name));
        EXPECT_EQ(kit_test::OverlappingBoxes(parts), std::vector<std::string>{});
      }
    Shot(std::string("my_matches_rows_") + language);
  }
  core::App::UserLanguage = "en";
}

TEST_F(SeasonMatchesTest, PlayedRowOpensItsBoxScoreAndNoPendingShowsTheWarning) {
  server_.SetOverride("GET", "/v1/user/myMatches",
                      {.body = Envelope({Match(DaysFromNow(-2), 5017, 9017, 101, 76, 104, 75),
                                         Match(DaysFromNow(-1), 5021, 9021, 103, 90, 101, 77)})});
  engine::Object* view = Open("myMatches");
  ASSERT_NE(view, nullptr);
  const auto pending = Rows(view, "PendingMatchesStats");
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0]->Name(), "NoPendingWarningText");
  EXPECT_EQ(Text(pending[0], "WarningText"), core::links::Translate("noGamesToday", true));
  const auto played = Rows(view, "PlayedMatchesStats");
  ASSERT_EQ(played.size(), 2u);
  ui.ClickAt(ui.CentreOf(*played[1]));
  ui.Frames(1);
  Settle();
  EXPECT_EQ(Scene(), "gameBoxScore");
  EXPECT_EQ(Views::regularSeason::boxScore::GameBoxScore::GameSimulationId, 5021);
}

// A played row of the club takes green for a win and red for a loss on its scores and status;
// a row of two other clubs keeps the template's colours.
TEST_F(SeasonMatchesTest, PlayedRowsAreColouredByTheClubsResult) {
  server_.SetOverride("GET", "/v1/user/myMatches",
                      {.body = Envelope({Match(DaysFromNow(-3), 5017, 9017, 101, 76, 104, 75),
                                         Match(DaysFromNow(-2), 5021, 9021, 103, 90, 101, 77),
                                         Match(DaysFromNow(-1), 5022, 9022, 102, 80, 104, 70)})});
  engine::Object* view = Open("myMatches");
  ASSERT_NE(view, nullptr);
  const auto played = Rows(view, "PlayedMatchesStats");
  ASSERT_EQ(played.size(), 3u) << ui.Dump();
  auto colours = [](engine::Object* row) {
    std::vector<engine::Color> out;
    for (const char* name : {"HomeScore", "AwayScore", "MatchStatus"})
      out.push_back(row->FindDeepChild(name)->GetBehaviour<engine::Label>()->color);
    return out;
  };
  // Each row by its home score.
  auto row = [&played](const char* homeScore) -> engine::Object* {
    for (engine::Object* r : played)
      if (Text(r, "HomeScore") == homeScore) return r;
    return nullptr;
  };
  ASSERT_TRUE(row("76") && row("90") && row("80")) << ui.Dump();
  const engine::Color green = core::utilities::ColorHelper::ToColor(configs::Colors::GreenGameWon);
  const engine::Color red = core::utilities::ColorHelper::ToColor(configs::Colors::Red);
  EXPECT_EQ(colours(row("76")), std::vector<engine::Color>(3, green));
  EXPECT_EQ(colours(row("90")), std::vector<engine::Color>(3, red));
  ASSERT_EQ(row("80")->Name(), "MatchPlayed");
  engine::Object* fresh = engine::Templates::Instantiate("prefabs/MatchPlayed", view);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(colours(row("80")), colours(fresh));
  EXPECT_NE(colours(row("80"))[0], green);
  EXPECT_NE(colours(row("80"))[0], red);
  engine::DestroyImmediate(fresh);
}

TEST_F(SeasonMatchesTest, ScheduleOfADayWithTwelveMatchesAndOfAnEmptyDay) {
  engine::Object* view = Open("schedule");
  ASSERT_NE(view, nullptr);
  // No match today in the league's calendar.
  auto rows = Rows(view, "MatchesStats");
  ASSERT_EQ(rows.size(), 1u) << ui.Dump();
  EXPECT_EQ(rows[0]->Name(), "NoPendingWarningText");
  EXPECT_EQ(Text(view, "Today"), DateHelper::ParseDateToMonthFirst(DateHelper::Now().Date()));
  Shot("schedule_empty_en");

  std::vector<std::string> twelve;
  for (int i = 0; i < 12; ++i)
    twelve.push_back(Match(DaysFromNow(-1), 6000 + i, 7000 + i, 102 + i % 6, 80 + i, 108, 70));
  server_.SetOverride("POST", "/v1/user/scheduler", {.body = Envelope(twelve), .times = 1});
  ASSERT_TRUE(ui.Click("ArrowLeft"));
  ASSERT_TRUE(RunUntil([this] { return !RequestsTo("/v1/user/scheduler").empty(); }));
  // The answer: the old rows go, the warning is not built, and the rows come a frame later.
  ASSERT_TRUE(RunUntil([&] { return Rows(view, "MatchesStats").empty(); }));
  ui.Frames(1);
  EXPECT_EQ(Rows(view, "MatchesStats").size(), 12u);
  ui.Frames(2);
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_EQ(Text(view, "Today"),
            DateHelper::ParseDateToMonthFirst(DateHelper::Now().Date().AddDays(-1)));
  Shot("schedule_en");
}

TEST_F(SeasonMatchesTest, QuickArrowClicksEndOnTheDayTheStripShows) {
  engine::Object* view = Open("schedule");
  ASSERT_NE(view, nullptr);
  // The first answer (yesterday's) comes late, after the second (tomorrow's).
  server_.SetOverride("POST", "/v1/user/scheduler",
                      {.body = Envelope({Match(DaysFromNow(-1), 1, 1, 102, 0, 103, 0)}),
                       .delay_ms = 600,
                       .times = 1});
  server_.ClearRequests();
  EXPECT_EQ(Text(view, "Today"), DateHelper::ParseDateToMonthFirst(DateHelper::Now().Date()));
  ASSERT_TRUE(ui.Click("ArrowLeft"));
  ASSERT_TRUE(RunUntil([this] { return !RequestsTo("/v1/user/scheduler").empty(); }));
  // The overlay takes the screen's input from the frame after a click, so the second click is
  // one that landed before it: the arrow's own click handler.
  ui.Find("ArrowRight")
      ->GetBehaviour<Views::regularSeason::schedule::ArrowChangeDates>()
      ->UpdatedDatesOnClick();
  Settle();
  ui.Frames(4);
  // Both clicks stepped from the day shown when they were made.
  const auto tomorrow = DateHelper::Now().Date().AddDays(1);
  EXPECT_EQ(Text(view, "Today"), DateHelper::ParseDateToMonthFirst(tomorrow));
  const auto rows = Rows(view, "MatchesStats");
  ASSERT_FALSE(rows.empty());
  for (engine::Object* row : rows) EXPECT_NE(Text(row, "HomeName"), "Club 102");
  EXPECT_FALSE(core::Loading::IsOpen());
}

}  // namespace
