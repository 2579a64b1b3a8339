// The team comparison block: bar widths against the market's scale, warm-up enhancements.
#include "challenges/views/comparison_bars.h"

#include <gtest/gtest.h>

#include <string>

#include "app_core/app.h"
#include "engine/json/json.h"
#include "engine/resource/template.h"
#include "support/kit_fixture.h"
#include "training/objects/warm_up_objects.h"
#include "ui_kit/ui_links.h"

namespace {

using repositories::team::objects::ObjTeamInfo;
using Views::challenges::ComparisonBars;
using Views::challenges::ManageComparisonBars;
using Views::challenges::ObjViewTeamComparison;

// The tests run on the real template, so they also depend on the names of its children and on the
// behaviours attached to them.
class ComparisonBarsTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The bars are measured against the scale of this market configuration, so it is set before
    // the block is built and before any comparison is made.
    core::App::MarketConfiguration = engine::json::ParseOrThrow(R"({"maxRating": 100})");
    block_ = engine::Templates::Instantiate("prefabs/TeamsComparison", core::links::ScreenCanvas());
    // A fatal failure in SetUp keeps the test body from running, so the tests can use block_ and
    // manage_ without checking them again.
    ASSERT_NE(block_, nullptr);
    manage_ = block_->GetBehaviour<ManageComparisonBars>();
    ASSERT_NE(manage_, nullptr);
  }
  // The name must be that of a row in the template, since the child and its behaviour are
  // dereferenced without a check.
  ObjViewTeamComparison& Row(const char* name) {
    return *block_->FindDeepChild(name)->GetBehaviour<ObjViewTeamComparison>();
  }
  // The width is read from the text under the bar's own object, so what is compared is the rounded
  // percentage that the player sees.
  static std::string Percent(const ObjViewTeamComparison& row, bool left) {
    auto* bar = (left ? row.LeftBar : row.RightBar).Get();
    return bar->GetObject().FindDeepChild("PercentText")->GetBehaviour<engine::Label>()->Text();
  }
  static ObjTeamInfo Team(const char* name, int fgm) {
    ObjTeamInfo team;
    team.TeamName = name;
    team.GeneralStats.Fgm = fgm;
    // Every team gets the same 20 here, which keeps this row level until a warm-up changes it.
    team.GeneralStats.Pf = 20;
    return team;
  }
  engine::Object* block_ = nullptr;
  ManageComparisonBars* manage_ = nullptr;
};

// Twice the difference is set against a width of 16: 45 - 42 = 3 gives 6 of 16, or 37.5%, shown as
// 38%. A lead of 2 gives 4 of 16, or 25%, and a lead of 8 fills the bar. Only the leader's bar has
// a width.
TEST_F(ComparisonBarsTest, WidthsAgainstTheScale) {
  struct Case {
    const char* name;
    int user, opponent;
    const char* left;
    const char* right;
  } cases[] = {
      {"45 against 42: width 6 of 16", 45, 42, "38%", "0%"},
      {"a difference of 8 fills the bar", 50, 42, "100%", "0%"},
      {"equal values: both empty", 42, 42, "0%", "0%"},
      {"the opponent leads by 2", 40, 42, "0%", "25%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The block is the same for all cases, so InitComparison must also clear the bars of the
    // previous call: the left one goes from 100% to 0% between the second and third case.
    manage_->InitComparison(Team("Hoops", c.user), Team("Rivals", c.opponent));
    auto& row = Row("FieldThrows");
    EXPECT_EQ(row.LeftScore->Text(), std::to_string(c.user));
    EXPECT_EQ(row.RightScore->Text(), std::to_string(c.opponent));
    EXPECT_EQ(Percent(row, true), c.left);
    EXPECT_EQ(Percent(row, false), c.right);
  }
  // A difference of 60 is far beyond the 8 that already fills the bar, and the result stays at
  // 100. The pair holds the user's width first, then the opponent's.
  EXPECT_EQ(ComparisonBars::CalcComparisonBar(100, 40),
            (std::pair<std::int32_t, std::int32_t>{100, 0}));
  EXPECT_EQ(ComparisonBars::CalcComparisonBar(40, 100),
            (std::pair<std::int32_t, std::int32_t>{0, 100}));
}

// Each row reads its own statistic and shows its own title: every statistic has its own value.
TEST_F(ComparisonBarsTest, TheNineRowsTheirStatisticsAndTitles) {
  ObjTeamInfo user, opponent;
  user.TeamName = "Hoops";
  opponent.TeamName = "Rivals";
  using S = repositories::trainings::objects::ObjWarmUpStats;
  struct Case {
    const char* row;
    // A pointer to member lets the table name the statistic itself, so one loop can write it for
    // both teams.
    std::int32_t S::*stat;
    const char* title;
  };
  const Case rows[] = {
      {"FieldThrows", &S::Fgm, "fieldGoalsTitle"}, {"TripleThrows", &S::Fg3Pm, "field3pGoalTitle"},
      {"FreeThrows", &S::Ftm, "freeThrowTitle"},   {"OffRebounds", &S::OfReb, "offRebTitle"},
      {"DefRebounds", &S::DefReb, "defRebTitle"},  {"Assistances", &S::Ast, "handleTitle"},
      {"Steals", &S::Stl, "stealsTitle"},          {"Blockages", &S::Blk, "blocksTitle"},
      {"PowerFaults", &S::Pf, "faults"},
  };
  int n = 0;
  for (const Case& r : rows) {
    // The user gets 11 to 19 and the opponent 31 to 39. No value occurs twice, so a row that read
    // another statistic or the other team would show a wrong number.
    user.GeneralStats.*r.stat = 11 + n;
    opponent.GeneralStats.*r.stat = 31 + n;
    ++n;
  }
  // All nine statistics have to be in place first, because this one call fills all the rows.
  manage_->InitComparison(user, opponent);
  // The counter starts again so that the second walk over the same table meets the same values in
  // the same order.
  n = 0;
  for (const Case& r : rows) {
    SCOPED_TRACE(r.row);
    auto& row = Row(r.row);
    EXPECT_EQ(row.LeftScore->Text(), std::to_string(11 + n));
    EXPECT_EQ(row.RightScore->Text(), std::to_string(31 + n));
    EXPECT_EQ(row.StatName->Text(), core::links::Translate(r.title));
    ++n;
  }
}

// The user starts 2 behind, 40 against 42. Adding 2 levels the row and empties the opponent's bar,
// and removing the warm-up brings back its 25%. Only the user's side changes.
TEST_F(ComparisonBarsTest, WarmUpsAddToTheUsersSide) {
  manage_->InitComparison(Team("Hoops", 40), Team("Rivals", 42));
  ui.Frames(2);
  ASSERT_TRUE(UiDriver::Screenshot("comparison_before.png"));
  EXPECT_EQ(block_->FindDeepChild("UserTeamName")->GetBehaviour<engine::Label>()->Text(), "Hoops");
  repositories::trainings::objects::ObjWarmUp effect;
  effect.WarmUpConfig.StatsEffect.Fgm = 2;
  // A negative effect lowers the score, 20 - 3 = 17, and is shown with its minus, while a gain
  // gets a plus sign.
  effect.WarmUpConfig.StatsEffect.Pf = -3;
  manage_->AddWarmUp(effect, 1);
  auto& fg = Row("FieldThrows");
  EXPECT_EQ(fg.LeftScore->Text(), "42");
  EXPECT_EQ(fg.WarmUpEnhanceText->Text(), "+2");
  EXPECT_EQ(Percent(fg, false), "0%");
  auto& pf = Row("PowerFaults");
  EXPECT_EQ(pf.LeftScore->Text(), "17");
  EXPECT_EQ(pf.WarmUpEnhanceText->Text(), "-3");
  // A statistic that the warm-up doesn't touch shows no text at all, not "+0".
  EXPECT_EQ(Row("Steals").WarmUpEnhanceText->Text(), "");
  ui.Frames(2);
  ASSERT_TRUE(UiDriver::Screenshot("comparison_after.png"));
  // The rows fetched earlier are used again after this call, so removing a warm-up has to update
  // them in place and must not build new ones.
  manage_->RemoveWarmUp(effect);
  for (const char* name : {"FieldThrows", "PowerFaults"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Row(name).WarmUpEnhance, 0);
    EXPECT_EQ(Row(name).WarmUpEnhanceText->Text(), "");
  }
  EXPECT_EQ(fg.LeftScore->Text(), "40");
  EXPECT_EQ(pf.LeftScore->Text(), "20");
  EXPECT_EQ(Percent(fg, false), "25%");
}

// The starters' header is a separate template with its own behaviour, and it takes both teams from
// a match configuration instead of two team objects.
TEST_F(ComparisonBarsTest, StartersHeaderShowsBothTeams) {
  engine::Object* quintet =
      engine::Templates::Instantiate("prefabs/QuintetComparison", core::links::ScreenCanvas());
  ASSERT_NE(quintet, nullptr);
  repositories::challenges::objects::ObjChallengeConfig config;
  config.UserTeam = Team("Hoops", 0);
  config.OpponentTeam = Team("Rivals", 0);
  quintet->GetBehaviour<Views::challenges::LoadStartersComparison>()->HandleStarters(config);
  auto text = [quintet](const char* name) {
    return quintet->FindDeepChild(name)->GetBehaviour<engine::Label>()->Text();
  };
  EXPECT_EQ(text("MyTeamName"), "Hoops");
  EXPECT_EQ(text("EnemyTeamName"), "Rivals");
}

}  // namespace
