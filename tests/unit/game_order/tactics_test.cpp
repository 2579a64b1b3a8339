// The tactics tab's arithmetic and the screens' body builder and per-match getter on their own:
// the effect table summed over the four chosen values, the bars drawn from the totals, the box
// a row marks, the split of a working list, and the refusal of a match id that was never set.
#include "game_order/views/tactics.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app_core/exceptions/exceptions.h"
#include "engine/resource/template.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_runtime.h"
#include "game_order/views/game_order.h"
#include "game_order/views/game_order_view.h"
#include "game_order/views/tactic_actions.h"
#include "support/engine_test.h"
#include "support/policy_road_fixture.h"

namespace {

using Views::gameOrder::ObjViewTeamTacticsBar;
using Views::gameOrder::StatsUpdater;
using Views::gameOrder::TacticEffectOf;
using Views::gameOrder::TacticStats;
using Entry = repositories::gameOrder::objects::ObjLineUpPlayer;

// Checks the tactics tab from its arithmetic to its prefabs, plus two rules of the game-order
// screens. Totals adds the effects of the four chosen values, Bars feeds the sums through the
// table of bars, and Drawn reads back the percentages a real bar prefab shows. The remaining tests
// cover which box a tactics row marks, how a working list is split into starters and bench, and
// that a match order cannot be fetched while the match id is unset.
struct Chosen {
  const char* offensive;
  const char* speed;
  const char* trap;
  const char* pressure;
};

TacticStats Totals(const Chosen& c) {
  TacticStats t;
  t += TacticEffectOf("offensive", c.offensive);
  t += TacticEffectOf("speed", c.speed);
  t += TacticEffectOf("trap", c.trap);
  t += TacticEffectOf("pressure", c.pressure);
  return t;
}

class TacticsPartsTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base engine set-up comes first; the UI and the template are installed on top of it.
    EngineTest::SetUp();
    engine::InstallUi();
    engine::Templates::Register("InfoButton", engine::Templates::Load("prefabs/InfoButton"));
  }
  // "left|right" as one bar draws those totals.
  static std::string Drawn(int left, int right, int maximum) {
    engine::Object* bar = engine::Templates::Instantiate("prefabs/TeamTacticsBar");
    StatsUpdater::ApplyNewBarsValues(bar, left, right, maximum);
    auto* view = bar->GetBehaviour<ObjViewTeamTacticsBar>();
    // The texts are copied before the bar is destroyed, since the labels go with it.
    std::string shown =
        view->LeftBar->PercentLabel()->Text() + "|" + view->RightBar->PercentLabel()->Text();
    engine::DestroyImmediate(bar);
    return shown;
  }
  static std::vector<std::string> Bars(const TacticStats& t) {
    std::vector<std::string> out;
    // Every entry names its two totals through pointers to members and brings its own maximum, so
    // one loop serves all five bars.
    for (const auto& b : Views::gameOrder::TacticBars)
      out.push_back(Drawn(t.*b.Left, t.*b.Right, b.Maximum));
    return out;
  }
};

// A bar shows only the difference between its sides, on the larger side, as a share of the maximum
// rounded up. In the first example mentality has 5 against 1 with a maximum of 7: 4 / 7 is 57.1,
// drawn as "58%|0%". Fatigue has 5 against 0 out of 6, so 83.3 becomes 84. Possession has 1
// against 5, which puts 58 on the right.
TEST_F(TacticsPartsTest, TheWorkedExamples) {
  struct Case {
    Chosen chosen;
    TacticStats totals;
    std::vector<std::string> bars;  // mentality, shot, intensity, fatigue, possession
  } cases[] = {
      {.chosen = {"inside", "slow", "sometimes", "sometimes"},
       .totals = {.DefensiveExtra = 5,
                  .OffensiveExtra = 1,
                  .ExteriorExtra = 1,
                  .InteriorExtra = 2,
                  .LowIntensityExtra = 5,
                  .HighIntensityExtra = 0,
                  .LowFatigueExtra = 5,
                  .HighFatigueExtra = 0,
                  .ShortPossessionExtra = 1,
                  .LongPossessionExtra = 5},
       .bars = {"58%|0%", "20%|0%", "100%|0%", "84%|0%", "0%|58%"}},
      {.chosen = {"balanced", "normal", "normal", "normal"},
       .totals = {.DefensiveExtra = 2,
                  .ExteriorExtra = 1,
                  .HighFatigueExtra = 1,
                  .LongPossessionExtra = 1},
       .bars = {"29%|0%", "0%|20%", "0%|0%", "0%|17%", "0%|15%"}},
      // A missing tactic adds nothing.
      {.chosen = {"", "fast", "often", "often"},
       .totals = {.OffensiveExtra = 3,
                  .InteriorExtra = 3,
                  .HighIntensityExtra = 4,
                  .HighFatigueExtra = 5,
                  .ShortPossessionExtra = 4},
       .bars = {"0%|43%", "60%|0%", "0%|80%", "0%|84%", "58%|0%"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.chosen.offensive) + "/" + c.chosen.speed);
    const TacticStats totals = Totals(c.chosen);
    EXPECT_EQ(totals, c.totals);
    EXPECT_EQ(Bars(totals), c.bars);
  }
}

TEST_F(TacticsPartsTest, EqualSidesShowTwoEmptyHalves) {
  // The totals are not 0 here, yet no side leads, so neither half may show 3 / 7.
  EXPECT_EQ(Drawn(3, 3, 7), "0%|0%");
  EXPECT_EQ(Drawn(0, 0, 5), "0%|0%");
}

TEST_F(TacticsPartsTest, TheRowMarksTheBoxOfTheSelectedValue) {
  struct Case {
    const char* name;
    // No value and an empty value differ: nullopt falls back to the middle box, while an empty
    // text is treated like an unknown value and marks nothing.
    std::optional<std::string_view> selected;
    int marked;  // 0: none
  } cases[] = {
      {"a value of box 1", "fast", 1},
      {"a value of box 3", "slow", 3},
      {"null marks box 2", std::nullopt, 2},
      {"a missing tactic marks none", "", 0},
      {"an unknown value marks none", "sprint", 0},
  };
  // The first row is the speed tactic, as the code checked on each box confirms.
  const auto row = Views::gameOrder::DescriptionOf(Views::gameOrder::TacticRows[0]);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Object* made = engine::Templates::Instantiate("prefabs/TeamTacticsConfig");
    auto* prefab = made->GetBehaviour<Views::gameOrder::TeamTacticsConfigPrefab>();
    prefab->Load(row, c.selected, nullptr);
    prefab->SetActiveColor(configs::Colors::Tactics::Speed);
    auto* view = prefab->View();
    int marked = 0, k = 0;
    for (const auto* box : {&view->Box1, &view->Box2, &view->Box3}) {
      // Raised before the box is examined, so boxes count from 1 and 0 is left to mean that none
      // was marked.
      ++k;
      auto* action = (*box)->GetBehaviour<Views::gameOrder::SaveTacticSelected>();
      ASSERT_NE(action, nullptr);
      EXPECT_EQ(action->TacticCode, "speed");
      if (action->Selected) marked = k;
    }
    EXPECT_EQ(marked, c.marked);
    engine::DestroyImmediate(made);
  }
}

TEST_F(TacticsPartsTest, TheBodySplitsTheWorkingListByStartersNum) {
  auto entry = [](int slot, int id) {
    Entry e;
    e.Position = slot;
    e.PlayerId = id;
    return e;
  };
  // The slot number decides, not the place in the list. With 5 starters and a limit of 10, slots 0
  // and 4 go to the starters in list order and slot 7 to the bench. Slot 12 lies past the limit
  // and -1 is a reserve slot, so both are dropped.
  const auto order = Views::gameOrder::GameOrderView::SplitLineUp(
      {entry(0, 11), entry(7, 17), entry(12, 22), entry(4, 14), entry(-1, 30)}, 5, 10);
  ASSERT_EQ(order.Starters.size(), 2u);
  EXPECT_EQ(order.Starters[0].PlayerId, 11);
  EXPECT_EQ(order.Starters[1].PlayerId, 14);
  ASSERT_EQ(order.Bench1.size(), 1u);
  EXPECT_EQ(order.Bench1[0].PlayerId, 17);
}

class MatchGetterTest : public PolicyRoadTest {};

TEST_F(MatchGetterTest, AnUnsetMatchIdRaisesBeforeAnyRequest) {
  engine::Object* holder = engine::Object::Create("Screen");
  // Switched off before the behaviour is added, so the getter is called on a screen that has not
  // become active.
  holder->SetActive(false);
  auto* screen = holder->AddBehaviour<Views::gameOrder::GameOrderForMatch>();
  // Both 0 and -1 count as unset, so a check for only one of them would let the other through.
  for (int id : {0, -1}) {
    Views::gameOrder::GameOrderForMatch::SchedulerCentralId = id;
    EXPECT_THROW(screen->GetGameOrder(), core::exceptions::SchedulerCentralIdNotSetException);
  }
  // The exception alone is not enough: the check must come before the server is asked at all.
  EXPECT_TRUE(RequestsTo("/v1/user/getGameOrderForMatchPositions").empty());
  // The id is static and would otherwise stay at -1 for later tests.
  Views::gameOrder::GameOrderForMatch::SchedulerCentralId = 0;
  engine::DestroyImmediate(holder);
}

}  // namespace
