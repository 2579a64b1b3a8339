// The season statistics screens against the test server: the selector, the leaders' categories
// and arrows, the rows' texts, and the players' season figures.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/tables.h"
#include "app_core/language/language.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "season/repositories/season_stats_repository.h"
#include "season/views/stats.h"
#include "server/loaders/loaders.h"
#include "support/client_road_fixture.h"
#include "test_server.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/tables/dynamic_scroll.h"
#include "ui_kit/ui_links.h"

namespace {

using Views::regularSeason::stats::StatsRow;

// Opens the season statistics scenes and compares what they draw with the server's fixtures or
// with an override. The two screens are read differently: the leaders' list as Row values taken
// from its StatsRow behaviours, the club players' table column by column through DynamicScroll.
// Row holds label texts and compares member by member, so a whole ranking can be checked in one
// expectation. Overrides and the language are set before Open, and the last test reads the
// repository without a screen.
struct Row {
  std::string position, name, team, value;
  bool operator==(const Row&) const = default;
};

// Rows and PlayersTable give an empty list or null when the screen lacks their object; it is the
// tests' own checks that turn this into a failure.
class SeasonStatsTest : public ScreensRoadTest {
 protected:
  // The ASSERT ends only this helper, so a test goes on after a wrong scene and its later
  // expectations fail too.
  void Open(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    Settle();
    ASSERT_EQ(core::SceneHelper::CurrentSceneName(), scene) << ui.Dump();
  }
  // An empty result means either no rows or no "StatsContent" object, so a test of an empty
  // ranking needs a second sign that the screen is there.
  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    engine::Object* content = ui.Find("View/Body/StatsContent");
    if (content == nullptr) return rows;
    for (auto* r : content->GetBehavioursInChildren<StatsRow>()) {
      rows.push_back({r->Position.Get()->Text(), r->PlayerName.Get()->Text(),
                      r->TeamName.Get()->Text(), r->StatValue.Get()->Text()});
    }
    return rows;
  }
  std::string Title() const { return ui.Read("View/Body/Selector/StatText"); }
  static core::DynamicScroll* PlayersTable() {
    engine::Object* view = core::SceneHelper::GetCurrentSceneView();
    engine::Object* holder = view != nullptr ? view->FindDeepChild("ScrollStats") : nullptr;
    return holder != nullptr ? holder->GetBehaviour<core::DynamicScroll>() : nullptr;
  }
  // A column's texts, title first.
  static std::vector<std::string> Column(const core::DynamicScroll& table, int column) {
    std::vector<std::string> texts;
    for (core::ObjViewRow* cell : table.Cells(column))
      texts.push_back(cell->Row ? cell->Row.Get()->Text() : "<none>");
    return texts;
  }
  void Shot(const std::string& name) { ASSERT_TRUE(UiDriver::Screenshot(name + ".png")); }
};

TEST_F(SeasonStatsTest, SelectorLeadsToTheLeaders) {
  Open("statsSelector");
  EXPECT_EQ(ui.Read("View/Body/GoStats/Text"), "Reriv Ezivaz stats");
  EXPECT_EQ(ui.Read("View/Body/GoStatsPlayers/Text"), "Team stats");
  Shot("stats_selector_en");
  ASSERT_TRUE(ui.Click("View/Body/GoStats"));
  Settle();
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "stats");
  EXPECT_EQ(Title(), "Points");
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 10u);
  // Positions count from one, so index 2 reads "#3".
  EXPECT_EQ(rows[2].position, "#3");
  EXPECT_FALSE(rows[0].name.empty());
  EXPECT_FALSE(rows[0].team.empty());
}

TEST_F(SeasonStatsTest, ArrowsWrapBothWays) {
  Open("stats");
  EXPECT_EQ(Title(), "Points");
  Shot("stats_points_en");
  // Kept for two comparisons: the Blocks rows must differ from these, which shows that the list
  // changes along with the title, and the way back must bring the same rows again.
  const auto points = Rows();
  ASSERT_TRUE(ui.Click("View/Body/Selector/ArrowLeft"));
  ui.Frames(2);
  EXPECT_EQ(Title(), "Blocks");
  Shot("stats_blocks_en");
  EXPECT_NE(Rows(), points);
  ASSERT_TRUE(ui.Click("View/Body/Selector/ArrowRight"));
  ui.Frames(2);
  EXPECT_EQ(Title(), "Points");
  EXPECT_EQ(Rows(), points);
  // Starting from Points, five steps to the right visit each category once and wrap round to the
  // first.
  const std::vector<std::string> forward = {"Rebounds", "Assists", "Steals", "Blocks", "Points"};
  for (const std::string& title : forward) {
    ASSERT_TRUE(ui.Click("View/Body/Selector/ArrowRight"));
    ui.Frames(2);
    EXPECT_EQ(Title(), title);
  }
  // The five posts went out once, in order, then the players' get.
  std::vector<std::string> sent;
  for (const auto& r : server_.Requests()) {
    // The first form field's value tells which category a post asked for. A post without fields is
    // entered as an empty text, so it shows up as a mismatch instead of reading past the end.
    if (r.path == "/v1/user/seasonStats") sent.push_back(r.form.empty() ? "" : r.form[0].second);
    if (r.path == "/v1/user/seasonPlayerStats") sent.push_back("players");
  }
  // The requests cover the whole test, so the seven arrow clicks sent nothing more. The categories
  // are asked for in another order than the arrows show them: "ast" goes before "reb", while
  // Rebounds comes before Assists on screen.
  EXPECT_EQ(sent, (std::vector<std::string>{"ppp", "ast", "reb", "stl", "blk", "players"}));
}

TEST_F(SeasonStatsTest, AveragesInTheGeneralForm) {
  testserver::Override o;
  o.body = R"({"status": true, "result": [
      {"playersId": 1, "stat": "ppp", "statAvg": 12.5, "teamName": "Harbor Herons", "name": "A"},
      {"playersId": 2, "stat": "ppp", "statAvg": 7, "teamName": "Harbor Herons", "name": "B"},
      {"playersId": 3, "stat": "ppp", "statAvg": "7.25", "teamName": null, "name": "C"},
      {}]})";
  server_.SetOverride("POST", "/v1/user/seasonStats", o);
  Open("stats");
  // Averages drop needless decimals, so 7 stays "7", and one sent as text reads like a number. A
  // null team gives an empty label. The empty element still gets a row, with average 0 and
  // position "#4", so positions follow the order of the answer.
  EXPECT_EQ(Rows(), (std::vector<Row>{{"#1", "A", "Harbor Herons", "12.5"},
                                      {"#2", "B", "Harbor Herons", "7"},
                                      {"#3", "C", "", "7.25"},
                                      {"#4", "", "", "0"}}));
}

TEST_F(SeasonStatsTest, AnEmptyRankingKeepsTheTitle) {
  testserver::Override o;
  o.body = R"({"status": true, "result": []})";
  server_.SetOverride("POST", "/v1/user/seasonStats", o);
  Open("stats");
  EXPECT_TRUE(Rows().empty());
  // Shows that the screen did open, since Rows is also empty when the list's object is missing.
  EXPECT_EQ(Title(), "Points");
}

TEST_F(SeasonStatsTest, SpanishLeaders) {
  core::Language::Language::Instance();  // the table first: its reload sets the device's language
  core::App::UserLanguage = "es";
  Open("stats");
  EXPECT_EQ(Title(), "Puntos");
  Shot("stats_points_es");
  // The language is shared by the whole process, so it is put back for the tests that follow. The
  // ASSERTs in Open and Shot leave only those helpers, so this line is still reached.
  core::App::UserLanguage = "en";
}

TEST_F(SeasonStatsTest, ClubPlayersInTheBoxScoreColumns) {
  // The demo club's twelve players and an element without "currentSeason".
  std::ifstream in(std::string(HOOPREIGN_FIXTURE_DIR) + "/GET/v1/user/seasonPlayerStats.json");
  std::stringstream text;
  text << in.rdbuf();
  engine::json::Node answer = engine::json::ParseOrThrow(text.str());
  engine::json::Node players = answer->Get("result");
  players->Append(engine::json::ParseOrThrow(R"({"lastSeason": {"players_id": 1001}})"));
  // Puts the lengthened array back under "result", so that the answer written below contains the
  // added element.
  answer->Set("result", players);
  server_.SetOverride("GET", "/v1/user/seasonPlayerStats", {.body = engine::json::Write(answer)});
  // Has to exist before the scenes open, so that a line logged while the answer is read is caught.
  engine::LogCapture log;
  Open("statsSelector");
  ASSERT_TRUE(ui.Click("View/Body/GoStatsPlayers"));
  Settle();
  ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "statsPlayers");
  ui.Frames(4);
  core::DynamicScroll* table = PlayersTable();
  ASSERT_NE(table, nullptr) << ui.Dump();
  ASSERT_NE(table->Container(), nullptr);
  const auto& columns = configs::Tables::GameBoxScore;
  // Guards the fixed column indexes used below, up to 19.
  ASSERT_EQ(columns.size(), 22u);
  // Twelve players; the fixture's thirteenth element has no "currentSeason" and is skipped.
  EXPECT_TRUE(log.Contains("season player stats: element 12 left out"));
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    SCOPED_TRACE(columns[c].second);
    const auto texts = Column(*table, c);
    // One title and twelve players: the element left out must not leave a blank row behind.
    ASSERT_EQ(texts.size(), 13u);
    EXPECT_EQ(texts[0], core::links::Translate(columns[c].first, true));
  }
  const auto names = Column(*table, 0);
  EXPECT_EQ(names[1], "Luka Fischer");
  EXPECT_EQ(names[2], "Felix Reyes");
  EXPECT_EQ(names[3], "Marcus Okafor");
  // Column 1 holds the positions; index 3 is the third player, Marcus Okafor, because the title
  // takes index 0.
  EXPECT_EQ(Column(*table, 1)[3], "PF/SF");
  EXPECT_EQ(Column(*table, 4)[1], "7.7");    // points
  EXPECT_EQ(Column(*table, 19)[3], "69.9");  // free throws, per cent

  ASSERT_TRUE(ui.Scroll("View/ScrollStats/DynamicScroll", {-900, 0}));
  // Gives the list time to come to rest before its offset is read for an exact comparison.
  ui.Frames(90);
  engine::Object& content = *table->View()->Content.Get();
  const engine::Vec2 at = engine::RectTransform::Of(content).AnchoredPosition();
  EXPECT_LT(at.x, -100);
  // The fixed column has to move against the content by the same amount to stay in place: with the
  // content at -300 it must be at 300.
  EXPECT_EQ(engine::RectTransform::Of(*table->FixedColumn()).AnchoredPosition().x, -at.x);
  Shot("stats_players_en");
}

TEST_F(SeasonStatsTest, SpanishClubPlayers) {
  core::Language::Language::Instance();
  core::App::UserLanguage = "es";
  Open("statsPlayers");
  ui.Frames(8);
  core::DynamicScroll* table = PlayersTable();
  ASSERT_NE(table, nullptr);
  // The expected title is looked up while Spanish is still set; after the switch back it would be
  // read in English.
  EXPECT_EQ(Column(*table, 0).front(), core::links::Translate("players", true));
  Shot("stats_players_es");
  core::App::UserLanguage = "en";
}

TEST_F(SeasonStatsTest, PlayersWithoutTheirSeasonAreLeftOut) {
  auto players = repositories::regularSeason::SeasonStatsRepository::Instance().GetPlayersStats();
  // Twelve players read; the thirteenth element carries no "currentSeason".
  ASSERT_EQ(players.size(), 12u);
  EXPECT_EQ(players[0].PlayersId, 1001);
  EXPECT_EQ(players[10].PlayersId, 1011);  // sent as text
  // A player without positions is not dropped: the tenth is still among the twelve, with an empty
  // text.
  EXPECT_EQ(players[9].PlayerCharacteristics.Positions, "");
}

}  // namespace
