// The box-score screen against the test server: the quarter table after an overtime, the
// comparison sides, the review shown or hidden, the statistics tab and its team buttons, the
// menus, the last tab on going back, the tab chosen before the box score arrives and the
// summary of a reopened game from the cache.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/date_helper.h"
#include "engine/json/json.h"
#include "season/views/game_box_score.h"
#include "season/views/game_box_score_loaders.h"
#include "season_screens_fixture.h"
#include "support/screen_texts.h"
#include "team/repositories/team_repository.h"
#include "test_server.h"
#include "ui_kit/go_back.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using core::utilities::DateHelper;
using Views::regularSeason::boxScore::GameBoxScore;
using Views::regularSeason::boxScore::LoadBoxScore;

// The whole answer the test server gives for that game.
std::string FixtureText(const std::string& kind, int game) {
  // The kind and the game number pick the file: "gameSummary" and 5901 give
  // POST/v1/user/gameSummary@game_simulations_id=5901.json under the fixture directory. A file
  // that cannot be opened yields an empty string here, not an exception.
  std::ifstream in(std::string(HOOPREIGN_FIXTURE_DIR) + "/POST/v1/user/" + kind +
                   "@game_simulations_id=" + std::to_string(game) + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Drops the envelope and keeps the "result" member, whose fields the tests compare with the texts
// on screen. A test that hands a fixture back to the server uses FixtureText instead, because the
// envelope has to go with it.
engine::json::Node Result(const std::string& kind, int game) {
  return engine::json::ParseOrThrow(FixtureText(kind, game))->Get("result");
}

// A member as the screen writes it: a number in decimal, a text as it is.
std::string Field(const engine::json::Node& object, std::string_view key) {
  const engine::json::Node value = object->Get(key);
  // An absent member reads as an empty text, so a wrong key ends in a failed comparison that
  // prints both sides. Any value that is not a text is read as a 32-bit integer, so the number 98
  // becomes "98".
  if (value == nullptr) return "";
  return value->IsText() ? value->AsText() : std::to_string(value->AsInt32());
}

// The configured colours are Rgba8 and an image holds an engine::Color, so the expected value is
// converted before the two are compared.
engine::Color C(configs::Rgba8 c) {
  return core::utilities::ColorHelper::ToColor(c);
}

// Opens the box score for a chosen game and turns what is on screen into plain lists of strings
// and colours, so that a test can compare a whole table, menu or review with one EXPECT_EQ and see
// the full difference when it fails.
class BoxScoreTest : public SeasonScreensTest {
 protected:
  engine::Object* OpenGame(int game, const std::string& menuType = "REGULARSEASON") {
    // The game and the menu reach the screen through statics, not through LoadScene, so both have
    // to be set before the load. They keep their values afterwards, which is why each call sets
    // the two again.
    GameBoxScore::GameSimulationId = game;
    GameBoxScore::MenuType = menuType;
    // Forced: the screen may be showing another game already.
    core::SceneHelper::LoadScene("gameBoxScore", true);
    Settle();
    ui.Frames(8);
    // A gtest ASSERT needs a function that returns void, and this one returns the view. The
    // failure is therefore recorded without stopping, and callers that go on to use the view
    // assert that it is not null.
    EXPECT_EQ(Scene(), "gameBoxScore") << ui.Dump();
    return core::SceneHelper::GetCurrentSceneView();
  }
  // A team's name as the summary shows it.
  static std::string Short(const std::string& name) {
    // The expected name passes through the repository's own shortening, so the tests hold whatever
    // length or form that rule gives.
    return repositories::team::TeamRepository::Instance().GetShortTeamName(name);
  }
  // Passes a null view on as a null loader, so Players can be called without checking the view
  // first.
  static LoadBoxScore* Loader(engine::Object* view) {
    return view != nullptr ? view->GetBehaviour<LoadBoxScore>() : nullptr;
  }
  // The names in the players' column of the table shown.
  static std::vector<std::string> Players(engine::Object* view) {
    std::vector<std::string> names;
    LoadBoxScore* loader = Loader(view);
    // No loader and no table both count as no players. The tests use the empty list to show that
    // nothing has been drawn yet.
    if (loader == nullptr || loader->Table() == nullptr) return names;
    const auto cells = loader->Table()->Cells(0);
    // Starts at 1 because the first cell of the column is not a player. A column with that cell
    // alone, or with none, gives an empty list.
    for (std::size_t i = 1; i < cells.size(); ++i) names.push_back(cells[i]->Row.Get()->Text());
    return names;
  }
  // Keeps the order of the fixture, so comparing with Players checks the order of the rows as well
  // as who is in them.
  static std::vector<std::string> Names(const engine::json::Node& players) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < players->Count(); ++i)
      names.push_back(Field(players->At(i), "name"));
    return names;
  }
  // Reads the colour that marks the chosen team button. The button, its "Background" child and the
  // image on it must all exist, since each lookup is used at once.
  static engine::Color Tab(engine::Object* view, std::string_view tab) {
    return view->FindDeepChild(tab)
        ->FindDeepChild("Background")
        ->GetBehaviour<engine::Image>()
        ->color;
  }
  // Lists direct children in their order in the tree, so a menu is checked for its entries and
  // their sequence together. A null parent gives an empty list, which then fails against the
  // expected names.
  static std::vector<std::string> Children(engine::Object* parent) {
    std::vector<std::string> out;
    for (int i = 0; parent != nullptr && i < parent->ChildCount(); ++i)
      out.push_back(parent->GetChild(i)->Name());
    return out;
  }
  // The review's lines in order, each as its mark ("+" tick, "-" cross, "?" another sprite)
  // and the key whose text it shows.
  static std::vector<std::string> ReviewLines(engine::Object* info) {
    std::vector<std::string> out;
    std::vector<engine::Object*> lines;
    // The lambda calls itself, so it needs a named std::function captured by reference; an auto
    // variable could not be used inside its own initialiser. It goes depth first, which keeps the
    // lines in tree order.
    std::function<void(engine::Object*)> walk = [&](engine::Object* o) {
      for (int i = 0; o != nullptr && i < o->ChildCount(); ++i) {
        engine::Object* child = o->GetChild(i);
        // An object queued for destruction still hangs in the tree until it is removed. Skipping
        // it, with all below it, keeps lines from an earlier drawing out of the result.
        if (child->IsDestroyQueued()) continue;
        // A line found is not searched further, so its own icon and label stay together and are
        // read in the second loop.
        if (child->Name() == "TextReview")
          lines.push_back(child);
        else
          walk(child);
      }
    };
    walk(info);
    const std::vector<std::string> keys = {
        "disputedMatch",   "fightTillEnd",  "superiorTeam",      "notBestLevel",
        "sensationalTeam", "beatenByRival", "3pThrowsGoodRival", "3pThrowsBadRival",
        "TcThrowsGood",    "TcThrowsBad",   "betterFreeThrows",  "badFreeThrows",
        "betterRebounds",  "worstRebounds", "precisePasses",     "worstPasses",
        "worstFaults",     "worstLoss",     "worstSteals"};
    for (engine::Object* line : lines) {
      const auto images = line->GetBehavioursInChildren<engine::Image>();
      const auto labels = line->GetBehavioursInChildren<engine::Label>();
      // A line without an icon or a label still takes its place in the list, so the count and
      // order of the others are not disturbed and the failure shows where it was.
      if (images.empty() || labels.empty()) {
        out.push_back("<incomplete>");
        continue;
      }
      // The mark comes from the end of the sprite's name, so the part before "#" does not matter.
      const std::string& sprite = images.front()->sprite;
      const char mark = sprite.ends_with("#CheckIcon")            ? '+'
                        : sprite.ends_with("#CrossChallengeIcon") ? '-'
                                                                  : '?';
      // Starts as the raw text in angle brackets and is replaced once a key's translation matches
      // it. A text that matches none of the keys thus appears in the failure message as it stood
      // on screen.
      std::string key = "<" + labels.front()->Text() + ">";
      for (const std::string& k : keys)
        if (core::links::Translate(k, true) == labels.front()->Text()) key = k;
      // A character added to a string gives a string: '+' and "disputedMatch" become
      // "+disputedMatch", the form used in the expected list.
      out.push_back(mark + key);
    }
    return out;
  }
  void ShowStats() {
    // The path names the dashboard's scroll view because the statistics view has a secondary menu
    // of its own. The dashboard therefore has to be the tab on show when this is called.
    ASSERT_TRUE(ui.Click("ScrollView_dashboard/MenusSecundary/stats"));
    Settle();
  }
  void Shot(const std::string& name) { ASSERT_TRUE(UiDriver::Screenshot(name + ".png")); }
};

TEST_F(BoxScoreTest, OneOvertimeGameShowsItsTableComparisonSidesAndReview) {
  const auto s = Result("gameSummary", 5901);
  engine::Object* view = OpenGame(5901);
  ASSERT_NE(view, nullptr);
  engine::Object* table = view->FindDeepChild("Summary")->GetChild(0);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Name(), "SummaryTableOt1");
  // The scores fit together: without the overtime's 12 and 9, the totals of 98 and 95 both come to
  // 86, the tie that led to the extra period.
  EXPECT_EQ(Text(table, "TopOT1"), "12");
  EXPECT_EQ(Text(table, "BottomOT1"), "9");
  EXPECT_EQ(Text(table, "TopTotal"), "98");
  EXPECT_EQ(Text(table, "BottomTotal"), "95");
  // In this table the local team is on top and the visitor below. The comparison further down has
  // the visitor on the left and the local team on the right.
  EXPECT_EQ(Text(table, "TopTeam"), Short(Field(s, "localTeamName")));

  engine::Object* rows = view->FindDeepChild("Comparative");
  // Ties one row of the comparison to the two summary fields it shows. The suffix is added to both
  // sides, so a percentage row expects the field's number followed by "%" and a count expects the
  // bare number.
  struct Row {
    const char* name;
    const char* visitor;
    const char* local;
    const char* suffix;
  };
  const Row expected[] = {
      {"Tc", "visitorTcPer", "localTcPer", "%"},    {"3p", "visitor3PPer", "local3PPer", "%"},
      {"FtPer", "visitorFtPer", "localFtPer", "%"}, {"Ast", "visitorAst", "localAst", ""},
      {"RebOf", "visitorRebOf", "localRebOf", ""},  {"RebDef", "visitorRebDef", "localRebDef", ""},
      {"Stl", "visitorStl", "localStl", ""},        {"Blk", "visitorBlk", "localBlk", ""},
      {"Tov", "visitorTov", "localTov", ""},        {"Pf", "visitorPf", "localPf", ""}};
  for (const Row& r : expected) {
    engine::Object* row = rows->FindDeepChild(r.name);
    EXPECT_EQ(Text(row, "Left"), Field(s, r.visitor) + r.suffix) << r.name;
    EXPECT_EQ(Text(row, "Right"), Field(s, r.local) + r.suffix) << r.name;
  }
  EXPECT_EQ(Text(rows->FindDeepChild("TeamNames"), "Left"), Short(Field(s, "visitorTeamName")));
  EXPECT_EQ(Text(rows->FindDeepChild("TeamNames"), "Right"), Short(Field(s, "localTeamName")));

  engine::Object* review = view->FindDeepChild("Review");
  EXPECT_TRUE(review->ActiveInHierarchy());
  // The club (101, at home) won 98-95: a close win, better field goals, defensive rebounds and
  // passes; worse three-pointers and free throws, and fewer steals. Fewer fouls and the tied
  // losses say nothing.
  EXPECT_EQ(ReviewLines(review->FindDeepChild("ReviewInfo")),
            (std::vector<std::string>{"+disputedMatch", "-3pThrowsBadRival", "+TcThrowsGood",
                                      "-badFreeThrows", "+betterRebounds", "+precisePasses",
                                      "-worstSteals"}));
  EXPECT_TRUE(Players(view).empty());  // no team chosen yet
  // The team button carries the full name from the box score, so it is not passed through Short as
  // the summary's names are.
  EXPECT_EQ(Text(view->FindDeepChild("Home"), "Text"),
            Field(Result("gameBoxScore", 5901), "localTeamName"));
  EXPECT_EQ(Children(view->FindDeepChild("MenusPrimary")),
            (std::vector<std::string>{"myMatches", "scheduler", "standing", "stats"}));
  EXPECT_FALSE(core::Loading::IsOpen());
  Shot("box_score_dashboard_en");
  ASSERT_TRUE(ui.Scroll("ScrollView_dashboard/Scroll", {0, 1500}));
  ui.Frames(30);
  Shot("box_score_review_en");

  // The same scene is opened again under another language, which works because OpenGame forces the
  // load. The view is taken anew, since the earlier pointer belongs to the screen that was
  // replaced.
  core::App::UserLanguage = "es";
  view = OpenGame(5901);
  EXPECT_EQ(Text(view->FindDeepChild("Summary"), "LabelQ1"), "C1");
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  Shot("box_score_dashboard_es");
}

TEST_F(BoxScoreTest, GamesOfOtherShapesAndClubs) {
  struct Case {
    int game;
    const char* table;
    bool review;
  };
  const Case cases[] = {{5902, "SummaryTableNoOt", true},
                        {5903, "SummaryTableNoOt", true},
                        {5904, "SummaryTableNoOt", false}};
  for (const Case& c : cases) {
    const auto summary = Result("gameSummary", c.game);
    engine::Object* view = OpenGame(c.game);
    ASSERT_NE(view, nullptr) << c.game;
    engine::Object* summaryView = view->FindDeepChild("Summary");
    // Exactly one child means that the table of the game shown before has not stayed beside the
    // new one. These games are opened one after another in the same scene.
    ASSERT_EQ(summaryView->ChildCount(), 1) << c.game;
    engine::Object* table = summaryView->GetChild(0);
    EXPECT_EQ(table->Name(), c.table) << c.game;
    EXPECT_EQ(Text(table, "TopTotal"), Field(summary, "localScore")) << c.game;
    EXPECT_EQ(Text(view->FindDeepChild("TeamNames"), "Left"),
              Short(Field(summary, "visitorTeamName")))
        << c.game;
    // The review object is present in either case and is only switched off, so the check is
    // whether it is active, not whether it can be found.
    EXPECT_EQ(view->FindDeepChild("Review")->ActiveInHierarchy(), c.review) << c.game;
  }
}

TEST_F(BoxScoreTest, StatisticsShowTheHomeTeamFirstAndTheAwayButtonTheVisitor) {
  const auto box = Result("gameBoxScore", 5901);
  const auto home = Names(box->Get("localPlayersStats"));
  const auto away = Names(box->Get("visitorPlayersStats"));
  engine::Object* view = OpenGame(5901);
  ASSERT_NE(view, nullptr);
  ShowStats();
  // Nothing has been pressed in the team selector yet: opening the tab is enough to draw the home
  // team.
  EXPECT_EQ(Players(view), home);
  EXPECT_EQ(Tab(view, "Home"), C(configs::Colors::BlueLocalTeam));
  EXPECT_EQ(Tab(view, "Away"), C(configs::Colors::Black));
  Shot("box_score_stats_home_en");

  ASSERT_TRUE(ui.Click("TeamSelector/Away"));
  Settle();
  EXPECT_EQ(Players(view), away);
  EXPECT_EQ(Tab(view, "Home"), C(configs::Colors::Black));
  EXPECT_EQ(Tab(view, "Away"), C(configs::Colors::BlueLocalTeam));
  Shot("box_score_stats_away_en");

  ASSERT_TRUE(ui.Click("ScrollView_boxScore/MenusSecundary/dashboard"));
  Settle();
  ASSERT_TRUE(ui.Click("ScrollView_dashboard/MenusSecundary/stats"));
  Settle();
  // Away was the last team chosen, yet leaving for the dashboard and returning starts from the
  // home team again, with the button colours to match.
  EXPECT_EQ(Players(view), home);
  EXPECT_EQ(Tab(view, "Home"), C(configs::Colors::BlueLocalTeam));

  // Another screen and back: the statistics tab as it was left.
  ASSERT_TRUE(ui.Click("ScrollView_boxScore/MenusPrimary/standing"));
  Settle();
  ASSERT_EQ(Scene(), "standing");
  core::GoBack::Go();
  Settle();
  ASSERT_EQ(Scene(), "gameBoxScore");
  // The view is fetched again because the scene was left and reopened in between; the old pointer
  // must not be used for these checks.
  view = core::SceneHelper::GetCurrentSceneView();
  EXPECT_TRUE(view->FindDeepChild("ScrollView_boxScore")->ActiveInHierarchy());
  EXPECT_FALSE(view->FindDeepChild("ScrollView_dashboard")->ActiveInHierarchy());
  EXPECT_EQ(core::SceneHelper::CurrentTab, 1);

  // Opened again on the statistics tab: the home team once the box score is there.
  core::App::UserLanguage = "es";
  // No click on the tab is needed here: CurrentTab is still 1, so the forced load opens straight
  // on the statistics.
  view = OpenGame(5901);
  EXPECT_TRUE(view->FindDeepChild("ScrollView_boxScore")->ActiveInHierarchy());
  EXPECT_EQ(Players(view), home);
  Shot("box_score_stats_home_es");
}

TEST_F(BoxScoreTest, ABattleShowsTheBattleMenu) {
  engine::Object* view = OpenGame(5211, "BATTLE");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Children(view->FindDeepChild("MenusPrimary")),
            (std::vector<std::string>{"battle", "alarm", "revenges"}));
  EXPECT_EQ(view->FindDeepChild("Summary")->ChildCount(), 1);
}

TEST_F(BoxScoreTest, TheTabChosenBeforeTheBoxScoreArrivesDrawsWhenItArrives) {
  // The body is the usual one; only its timing changes. One answer is held back for 800 ms, which
  // leaves room to press the buttons before it comes, and later requests are answered normally.
  server_.SetOverride("POST", "/v1/user/gameBoxScore",
                      {.body = FixtureText("gameBoxScore", 5901), .delay_ms = 800, .times = 1});
  const auto box = Result("gameBoxScore", 5901);
  GameBoxScore::GameSimulationId = 5901;
  GameBoxScore::MenuType = "REGULARSEASON";
  // Loaded directly instead of through OpenGame, whose Settle would let the delayed answer in
  // before the tab could be pressed.
  core::SceneHelper::LoadScene("gameBoxScore");
  ASSERT_TRUE(RunUntil([this] { return !RequestsTo("/v1/user/gameBoxScore").empty(); }));
  ASSERT_TRUE(RunUntil([] { return !core::Loading::IsOpen(); }));
  engine::Object* view = core::SceneHelper::GetCurrentSceneView();
  ASSERT_NE(Loader(view), nullptr);
  // Confirms that the box score is still on its way. If it had already arrived, the clicks below
  // would not test the early choice at all.
  ASSERT_FALSE(Loader(view)->ObjGameBoxScore.has_value());
  ASSERT_TRUE(ui.Click("ScrollView_dashboard/MenusSecundary/stats"));
  ASSERT_TRUE(ui.Click("TeamSelector/Away"));  // nothing to show yet
  ui.Frames(2);
  EXPECT_TRUE(Players(view).empty());
  ASSERT_TRUE(RunUntil([&] { return Loader(view)->ObjGameBoxScore.has_value(); }));
  Settle();
  // The early press on Away is not remembered: when the data arrives, the table and the button
  // colours are those of the home team.
  EXPECT_EQ(Players(view), Names(box->Get("localPlayersStats")));
  EXPECT_EQ(Tab(view, "Home"), C(configs::Colors::BlueLocalTeam));
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(BoxScoreTest, APlayedRowOpensItsGameAndAReopenedSummaryComesFromTheCache) {
  // Only the played matches, so their rows are on screen; the dates as the server sends them.
  std::ifstream in(std::string(HOOPREIGN_FIXTURE_DIR) + "/GET/v1/user/myMatches.json");
  std::stringstream text;
  text << in.rdbuf();
  engine::json::Node answer = engine::json::ParseOrThrow(text.str());
  engine::json::Node list = answer->Get("result");
  // Runs from the end so that RemoveAt moves only entries already handled. The test comes before
  // the decrement, so the unsigned index stops at 0 without wrapping into the loop.
  for (std::size_t i = list->Count(); i-- > 0;) {
    const engine::json::Node match = list->At(i);
    // Two scores adding up to 0 mark a match as not played. The ones kept are dated into the past
    // by their index: index 0 becomes one day ago and index 2 three days ago.
    if (match->Get("home_score")->AsInt32() + match->Get("away_score")->AsInt32() == 0)
      list->RemoveAt(i);
    else
      match->Set("date", engine::json::NewText(core::utilities::ObjText(
                             DateHelper::ToUtc(DateHelper::Now().AddDays(-1 - int(i))))));
  }
  server_.SetOverride("GET", "/v1/user/myMatches", {.body = engine::json::Write(answer)});
  engine::Object* matches = Open("myMatches");
  ASSERT_NE(matches, nullptr);
  engine::Object* played = matches->FindDeepChild("PlayedMatchesStats");
  ASSERT_GT(played->ChildCount(), 0);
  // Empties the record before the row is pressed, so the counts below cover just the openings made
  // from here on.
  server_.ClearRequests();
  ui.ClickAt(ui.CentreOf(*played->GetChild(0)));
  ui.Frames(1);
  Settle();
  ASSERT_EQ(Scene(), "gameBoxScore");
  // The row decides which game opens, so the number is read back from the static and the expected
  // summary is taken from that game's fixture.
  const int game = GameBoxScore::GameSimulationId;
  const auto summary = Result("gameSummary", game);
  engine::Object* view = core::SceneHelper::GetCurrentSceneView();
  engine::Object* table = view->FindDeepChild("Summary")->GetChild(0);
  EXPECT_EQ(Text(table, "TopTotal"), Field(summary, "localScore"));
  EXPECT_EQ(Text(table, "BottomTotal"), Field(summary, "visitorScore"));
  ASSERT_EQ(RequestsTo("/v1/user/gameSummary").size(), 1u);

  core::GoBack::Go();
  Settle();
  ASSERT_EQ(Scene(), "myMatches");
  ui.ClickAt(ui.CentreOf(*played->GetChild(0)));
  ui.Frames(1);
  Settle();
  ASSERT_EQ(Scene(), "gameBoxScore");
  // The count is still 1 after the second opening, so the summary shown this time was not asked of
  // the server again.
  EXPECT_EQ(RequestsTo("/v1/user/gameSummary").size(), 1u);
}

}  // namespace
