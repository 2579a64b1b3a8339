// The box score's two loaders handed what they show, as another screen uses them: the quarter
// table and the comparison rows of a summary, the team tabs and their tables of a box score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/resource/template.h"
#include "engine/ui/components.h"
#include "season/views/game_box_score_loaders.h"
#include "support/kit_fixture.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/ui_links.h"

namespace {

using repositories::regularSeason::objects::ObjGameSummaryOverTime;
using Views::regularSeason::boxScore::LoadBoxScore;
using Views::regularSeason::boxScore::LoadSummary;
using Views::regularSeason::boxScore::ObjGameBoxScore;
using Views::regularSeason::boxScore::ObjGameSumary;
using Views::regularSeason::boxScore::ObjPlayer;

// The tests put one loader on a bare host object, hand it a summary or box score built here and
// read the outcome back from the object tree. HostText supplies the named parts, while Summary,
// Period and Player supply the data. Text, Tab and FirstColumn turn what was drawn into strings
// and colours that can be compared. Every test starts from its own host, made in SetUp, and runs
// frames before it reads the cells of a player table.
engine::Color C(configs::Rgba8 c) {
  return core::utilities::ColorHelper::ToColor(c);
}

// The named parts both loaders look for, and nothing else.
std::string HostText() {
  // The comma goes in front of a row only when rows already holds something, so the joined text
  // has no leading or trailing comma and stays a valid JSON list.
  std::string rows;
  for (const char* row :
       {"TeamNames", "Tc", "3p", "FtPer", "Ast", "RebOf", "RebDef", "Stl", "Blk", "Tov", "Pf"}) {
    rows += std::string(rows.empty() ? "" : ",") + R"({"name": ")" + row + R"(", "children": [
      {"name": "Left", "components": [{"type": "Label"}]},
      {"name": "Center", "components": [{"type": "Label"}]},
      {"name": "Right", "components": [{"type": "Label"}]}]})";
  }
  // A fragment, not a whole object: it starts at the "children" key and is spliced in after the
  // name of Home and of Away, whose pieces below supply the braces around it.
  const std::string tab = R"("children": [{"name": "Background", "components": [{"type": "Image"}]},
                                          {"name": "Text", "components": [{"type": "Label"}]}])";
  // The pieces only form valid JSON together. The "children" list of Comparative is opened here
  // and closed by the "]}" after rows, so a bracket changed in one piece must be matched in the
  // next.
  return R"({"name": "Host", "rect": {"stretch": true}, "children": [
    {"name": "Summary", "rect": {"size": [1080, 300]}},
    {"name": "Comparative", "children": [)" +
         rows + R"(]},
    {"name": "BoxScore", "rect": {"stretch": true}, "children": [
      {"name": "TeamSelector", "children": [{"name": "Home", )" +
         tab + R"(}, {"name": "Away", )" + tab + R"(}]},
      {"name": "DynamicTables", "rect": {"size": [1080, 1200]}}]}]})";
}

// Only the overtimes vary between calls. Figures not set here keep their defaults, and the "3p"
// row is expected to read "0%" on both sides because of that.
ObjGameSumary Summary(std::vector<ObjGameSummaryOverTime> overtime) {
  ObjGameSumary s;
  s.GameSimulationId = 5901;
  s.LocalTeamName = "Home Club";
  s.VisitorTeamName = "Away Club";
  s.LocalScore = 98;
  s.VisitorScore = 95;
  s.Q1ScoreLocalTeam = 20;
  s.Q1ScoreVisitorTeam = 22;
  s.Q4ScoreLocalTeam = 20;
  s.Q4ScoreVisitorTeam = 23;
  // The two sides get different values in each figure that is set, so a loader that swapped local
  // and visitor would be noticed.
  s.LocalTcPer = 52;
  s.VisitorTcPer = 47;
  s.LocalAst = 21;
  s.VisitorAst = 17;
  s.LocalPf = 14;
  s.VisitorPf = 19;
  s.Overtime = std::move(overtime);
  return s;
}

// The local score comes first: Period(12, 9) shows as "12" in TopOT1 and as "9" in BottomOT1.
ObjGameSummaryOverTime Period(std::int32_t local, std::int32_t visitor) {
  ObjGameSummaryOverTime p;
  p.LocalScore = local;
  p.VisitorScore = visitor;
  return p;
}

// The name is enough, because the tests read only the first column of the player table.
ObjPlayer Player(const std::string& name) {
  ObjPlayer p;
  p.PlayerCharacteristics.Name = name;
  return p;
}

class BoxScoreLoadersTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The base SetUp runs first, then the host is placed under the screen canvas. A failed
    // assertion here keeps the test body from running with a null host.
    host = engine::Templates::Instantiate(engine::Templates::FromText("tests/host", HostText()),
                                          core::links::ScreenCanvas());
    ASSERT_NE(host, nullptr);
  }
  std::string Text(engine::Object* root, std::string_view name) const {
    engine::Label* label = core::LabelOf(root != nullptr ? root->FindDeepChild(name) : nullptr);
    return label != nullptr ? label->Text() : "<none: " + std::string(name) + ">";
  }
  // Starts from the tab, since both tabs have a child called Background. The tab and its image
  // must exist, as nothing is checked on the way.
  engine::Color Tab(std::string_view name) const {
    return host->FindDeepChild(name)
        ->FindDeepChild("Background")
        ->GetBehaviour<engine::Image>()
        ->color;
  }
  // Cell 0 is left out, so two players mean three cells and two names. Without a table the list is
  // empty.
  std::vector<std::string> FirstColumn(LoadBoxScore& loader) {
    std::vector<std::string> names;
    if (loader.Table() == nullptr) return names;
    auto cells = loader.Table()->Cells(0);
    for (std::size_t i = 1; i < cells.size(); ++i) names.push_back(cells[i]->Row.Get()->Text());
    return names;
  }

  engine::Object* host = nullptr;
};

TEST_F(BoxScoreLoadersTest, TheGivenSummaryDrawsTheTableOfItsOvertimesAndTheComparisonSides) {
  // The local scores 12, 7, 6 and 4 all differ, so cells in the wrong order cannot pass.
  const std::vector<ObjGameSummaryOverTime> periods = {Period(12, 9), Period(7, 8), Period(6, 5),
                                                       Period(4, 3)};
  struct Case {
    std::size_t periods;
    const char* table;
    std::vector<std::string> top;  // the overtime cells of the top row, in order
  };
  // Four overtimes get the same table as none, without any overtime cell.
  const Case cases[] = {{0, "SummaryTableNoOt", {}},
                        {1, "SummaryTableOt1", {"12"}},
                        {2, "SummaryTableOt2", {"12", "7"}},
                        {3, "SummaryTableOt3", {"12", "7", "6"}},
                        {4, "SummaryTableNoOt", {}}};
  // One loader serves all the cases, so each Load also has to replace the table of the case
  // before.
  auto* loader = host->AddBehaviour<LoadSummary>();
  for (const Case& c : cases) {
    // Takes the first c.periods entries: 2 gives 12-9 and 7-8.
    loader->Load(5901, Summary({periods.begin(), periods.begin() + c.periods}));
    engine::Object* table = loader->SummaryTable();
    ASSERT_NE(table, nullptr) << c.periods;
    EXPECT_EQ(table->Name(), c.table) << c.periods;
    // A second child would mean that the previous table was left in place.
    EXPECT_EQ(host->FindDeepChild("Summary")->ChildCount(), 1) << c.periods;
    for (std::size_t k = 0; k < c.top.size(); ++k)
      EXPECT_EQ(Text(table, "TopOT" + std::to_string(k + 1)), c.top[k]) << c.periods;
    // The cell after the last expected one must not exist: TopOT3 for two overtimes, TopOT1 for
    // four.
    EXPECT_EQ(table->FindDeepChild("TopOT" + std::to_string(c.top.size() + 1)), nullptr);
    EXPECT_EQ(Text(table, "TopTotal"), "98") << c.periods;
    EXPECT_EQ(Text(table, "BottomTotal"), "95") << c.periods;
  }
  // The loop ended on a table without overtime cells, so one overtime is loaded again to read
  // BottomOT1.
  loader->Load(5901, Summary({periods[0]}));
  engine::Object* table = loader->SummaryTable();
  EXPECT_EQ(Text(table, "BottomOT1"), "9");
  EXPECT_EQ(Text(table, "TopQ1"), "20");
  EXPECT_EQ(Text(table, "BottomQ4"), "23");
  EXPECT_EQ(Text(table, "TopTeam"), "Home Club");
  // The local team stands in the top row and takes YellowAwayTeam; the visitor below takes
  // BlueLocalTeam. The comparison rows keep that pairing, so the visitor's name on their left is
  // blue too.
  EXPECT_EQ(core::LabelOf(table->FindDeepChild("TopTeam"))->color,
            C(configs::Colors::YellowAwayTeam));
  EXPECT_EQ(core::LabelOf(table->FindDeepChild("BottomTeam"))->color,
            C(configs::Colors::BlueLocalTeam));

  engine::Object* rows = host->FindDeepChild("Comparative");
  // Here the visitor is on the left and the local team on the right. Tc and 3p carry a percent
  // sign, assists and fouls are plain counts.
  const std::vector<std::vector<std::string>> expected = {{"TeamNames", "Away Club", "Home Club"},
                                                          {"Tc", "47%", "52%"},
                                                          {"3p", "0%", "0%"},
                                                          {"Ast", "17", "21"},
                                                          {"Pf", "19", "14"}};
  // The row is found first, because Left and Right occur in every row.
  for (const auto& row : expected) {
    EXPECT_EQ(Text(rows->FindDeepChild(row[0]), "Left"), row[1]) << row[0];
    EXPECT_EQ(Text(rows->FindDeepChild(row[0]), "Right"), row[2]) << row[0];
  }
  EXPECT_EQ(core::LabelOf(rows->FindDeepChild("TeamNames")->FindDeepChild("Left"))->color,
            C(configs::Colors::BlueLocalTeam));
  ui.Frames(3);
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(BoxScoreLoadersTest, TheGivenBoxScoreNamesTheTabsAndEachTabShowsItsTeam) {
  ObjGameBoxScore box;
  box.LocalTeamName = "Home Club";
  box.VisitorTeamName = "Away Club";
  box.LocalPlayersStats = {Player("Home One"), Player("Home Two")};
  box.VisitorPlayersStats = {Player("Away One")};
  auto* loader = host->AddBehaviour<LoadBoxScore>();

  // Before Configure this must do nothing, rather than build an empty table.
  loader->ShowVisitorTeam();  // nothing to show yet
  EXPECT_EQ(loader->Table(), nullptr);

  host->FindDeepChild("BoxScore")->SetActive(false);  // the statistics tab is not shown
  // While BoxScore is inactive, Configure names the tabs but builds no table, and activating it
  // afterwards does not build one either. The table waits for a team to be chosen.
  loader->Configure(5901, box);
  host->FindDeepChild("BoxScore")->SetActive(true);
  EXPECT_EQ(Text(host->FindDeepChild("Home"), "Text"), "Home Club");
  EXPECT_EQ(Text(host->FindDeepChild("Away"), "Text"), "Away Club");
  EXPECT_EQ(loader->Table(), nullptr);

  loader->ShowVisitorTeam();
  ui.Frames(3);
  EXPECT_EQ(FirstColumn(*loader), (std::vector<std::string>{"Away One"}));
  // The colour marks the chosen tab, not the team: BlueLocalTeam moves to whichever tab is shown
  // and the other turns black.
  EXPECT_EQ(Tab("Away"), C(configs::Colors::BlueLocalTeam));
  EXPECT_EQ(Tab("Home"), C(configs::Colors::Black));

  loader->ShowLocalTeam();
  ui.Frames(3);
  EXPECT_EQ(FirstColumn(*loader), (std::vector<std::string>{"Home One", "Home Two"}));
  EXPECT_EQ(Tab("Home"), C(configs::Colors::BlueLocalTeam));
  EXPECT_EQ(Tab("Away"), C(configs::Colors::Black));
  // Changing teams must not leave the first team's scroll behind beside the new one.
  EXPECT_EQ(host->FindDeepChild("DynamicTables")->GetBehaviours<core::DynamicScroll>().size(), 1u);

  // Handed over while the statistics are shown: the home team at once.
  loader->DestroyTable();
  // The old table was destroyed just before, so these names can only come from this call.
  loader->Configure(5902, box);
  ui.Frames(3);
  EXPECT_EQ(FirstColumn(*loader), (std::vector<std::string>{"Home One", "Home Two"}));
  ui.Frames(3);
  EXPECT_FALSE(core::Loading::IsOpen());
}

}  // namespace
