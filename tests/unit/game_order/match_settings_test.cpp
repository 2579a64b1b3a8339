// The match-settings wizard's rules that need no screen: the final button, its text, the play
// action attached by class name, the reserve completion and the rival's strengths.
#include "game_order/views/match_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_core/configs/colors.h"
#include "challenges/actions/simulate_match.h"
#include "engine/behaviour/registry.h"
#include "engine/scene/object.h"
#include "game_order/views/load_match_line_up.h"
#include "game_order/views/load_rival_data.h"
#include "support/engine_test.h"
#include "ui_kit/buttons/custom_button.h"

namespace {

using Config = repositories::challenges::objects::ObjChallengeConfig;
using Views::matchSettings::LoadMatchConfig;
using Views::matchSettings::MatchSettings;
using Action = LoadMatchConfig::FinalAction;

// The play actions the wizard attaches by their registered names.
using Actions::challenge::SaveToSimulateMatchRegularSeason;
using Actions::challenge::SimulateMatchBase;
using Actions::challenge::SimulateMatchBattle;
using Actions::challenge::SimulateMatchBattleRevenge;
using Actions::challenge::SimulateMatchOnePlayer;

// Checks the match-settings decisions that follow from plain values: the final button's look and
// action, the panel opened first, the completed reserve and the rival's extremes. The play actions
// need a real button, so PlayActionTest builds one in the engine. There SetPlayAction reads
// MatchSettings' static SimulateType, ObjChallengeConfig and SchedulerCentralId and attaches a
// behaviour, and ClearActions takes it off again. Those statics outlive a test, so the fixture
// fills them before each one and resets them afterwards.
TEST(MatchSettingsFinalButton, ColourTextAndActionByCountTypeAndHoldings) {
  struct Case {
    int Count;
    std::string_view Type;
    bool HoldsAny;
    configs::Rgba8 Colour;
    std::string_view Text;
    Action Does;
  };
  // The text depends on the type alone. With a count of 0 the button is gray, and HoldsAny decides
  // between selecting warm-ups and buying them. REGULARSEASON is the exception: it stays yellow
  // and plays even with a count of 0 and nothing held.
  const Case cases[] = {
      {.Count = 0,
       .Type = "BATTLE",
       .HoldsAny = true,
       .Colour = configs::Colors::GrayBtn,
       .Text = "play",
       .Does = Action::SelectWarmUps},
      {.Count = 0,
       .Type = "BATTLE",
       .HoldsAny = false,
       .Colour = configs::Colors::GrayBtn,
       .Text = "play",
       .Does = Action::BuyWarmUps},
      {.Count = 1,
       .Type = "BATTLE",
       .HoldsAny = true,
       .Colour = configs::Colors::YellowBtn,
       .Text = "play",
       .Does = Action::Play},
      {.Count = 2,
       .Type = "ONEPLAYER",
       .HoldsAny = true,
       .Colour = configs::Colors::YellowBtn,
       .Text = "play",
       .Does = Action::Play},
      {.Count = 0,
       .Type = "BATTLEREVENGE",
       .HoldsAny = false,
       .Colour = configs::Colors::GrayBtn,
       .Text = "play",
       .Does = Action::BuyWarmUps},
      {.Count = 0,
       .Type = "REGULARSEASON",
       .HoldsAny = false,
       .Colour = configs::Colors::YellowBtn,
       .Text = "save",
       .Does = Action::Play},
      {.Count = 3,
       .Type = "REGULARSEASON",
       .HoldsAny = true,
       .Colour = configs::Colors::YellowBtn,
       .Text = "save",
       .Does = Action::Play},
      {.Count = 0,
       .Type = "MULTIPLAYER",
       .HoldsAny = true,
       .Colour = configs::Colors::GrayBtn,
       .Text = "save",
       .Does = Action::SelectWarmUps},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Type) + " count " + std::to_string(c.Count));
    const auto look = LoadMatchConfig::GetFinalButton(c.Count, c.Type, c.HoldsAny);
    EXPECT_TRUE(look.Colour == c.Colour);
    EXPECT_EQ(look.Text, c.Text);
    EXPECT_EQ(look.Action, c.Does);
  }
}

// Any other type gets "save", including an empty one, so a new immediate kind has to be added to
// the rule explicitly.
TEST(MatchSettingsFinalButton, PlayOnlyForTheThreeImmediateKinds) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"BATTLE", "play"},        {"BATTLEREVENGE", "play"}, {"ONEPLAYER", "play"},
      {"REGULARSEASON", "save"}, {"MULTIPLAYER", "save"},   {"", "save"}};
  for (const auto& [type, text] : cases)
    EXPECT_EQ(LoadMatchConfig::GetButtonText(type), text) << type;
}

TEST(MatchSettingsPanels, WarmUpsFirstThenIntensifiersThenWarmUps) {
  using Panel = LoadMatchConfig::Panel;
  // Intensifiers open first only when no warm-ups are left and at least one intensifier is. With
  // nothing left of either, the warm-ups open, and negative remainders such as -1 and -2 count as
  // nothing left.
  struct Case {
    std::int32_t WarmUps, Intensifiers;
    Panel Opens;
  };
  // Held minus what pending matches hold: 3 held with 3 committed leaves 0.
  const Case cases[] = {{.WarmUps = 3 - 3, .Intensifiers = 1, .Opens = Panel::Intensifiers},
                        {.WarmUps = 2, .Intensifiers = 1, .Opens = Panel::WarmUps},
                        {.WarmUps = 0, .Intensifiers = 0, .Opens = Panel::WarmUps},
                        {.WarmUps = -1, .Intensifiers = -2, .Opens = Panel::WarmUps}};
  for (const Case& c : cases)
    EXPECT_EQ(LoadMatchConfig::ChoosePanel(c.WarmUps, c.Intensifiers), c.Opens)
        << c.WarmUps << " " << c.Intensifiers;
}

class PlayActionTest : public EngineTest {
 protected:
  void SetUp() override {
    // The engine has to be up before the button's object can be created.
    EngineTest::SetUp();
    MatchSettings::ObjChallengeConfig = std::make_shared<Config>();
    MatchSettings::ObjChallengeConfig->OpponentTeam.TeamId = 104;
    // Not 0, so an action that received the match number can be told from one that kept 0.
    MatchSettings::SchedulerCentralId = 7001;
    button = engine::Object::Create("Final")->AddBehaviour<core::buttons::CustomButton>();
  }
  void TearDown() override {
    MatchSettings::SimulateType.clear();
    MatchSettings::ObjChallengeConfig.reset();
    MatchSettings::SchedulerCentralId = 0;
    EngineTest::TearDown();
  }
  // Asked for the base class, it also finds an action of a derived class, and it gives nullptr
  // when the button carries none.
  template <class T>
  T* On() const {
    return button->GetObject().GetBehaviour<T>();
  }
  core::buttons::CustomButton* button = nullptr;
};

TEST_F(PlayActionTest, EachKindGetsItsClassWithTheConfigurationAndOnlyTheLeagueItsMatch) {
  struct Case {
    std::string_view Type;
    // A reference is enough, because type_info objects live until the program ends.
    const std::type_info& Class;
    // The static holds 7001 in every case, yet only the league action may take it over; the other
    // three must stay at 0.
    std::int32_t Scheduler;
  };
  const Case cases[] = {{"BATTLE", typeid(SimulateMatchBattle), 0},
                        {"BATTLEREVENGE", typeid(SimulateMatchBattleRevenge), 0},
                        {"ONEPLAYER", typeid(SimulateMatchOnePlayer), 0},
                        {"REGULARSEASON", typeid(SaveToSimulateMatchRegularSeason), 7001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Type);
    MatchSettings::SimulateType = std::string(c.Type);
    MatchSettings::SetPlayAction(*button);
    auto* action = On<SimulateMatchBase>();
    ASSERT_NE(action, nullptr);
    // typeid on the object gives its actual class, so attaching the wrong kind of
    // SimulateMatchBase would fail here.
    EXPECT_EQ(typeid(*action), c.Class);
    // Pointers are compared, so the action must share the configuration object itself and not an
    // equal copy.
    EXPECT_EQ(action->ObjChallengeConfig, MatchSettings::ObjChallengeConfig);
    EXPECT_EQ(action->SchedulerCentralId, c.Scheduler);
    // Removing the action here lets the next case find its own class instead of the one left by
    // this case.
    LoadMatchConfig::ClearActions(*button);
    EXPECT_EQ(On<SimulateMatchBase>(), nullptr);
  }
}

TEST_F(PlayActionTest, AnUnknownKindLeavesTheButtonAlone) {
  MatchSettings::SimulateType = "MULTIPLAYER";
  // Counting all behaviours also catches an attached one that is not a SimulateMatchBase.
  const int before = button->GetObject().BehaviourCount();
  MatchSettings::SetPlayAction(*button);
  EXPECT_EQ(button->GetObject().BehaviourCount(), before);
}

TEST_F(PlayActionTest, LeavingTheScreenForgetsTheLeagueMatchOnly) {
  MatchSettings::SimulateType = "REGULARSEASON";
  auto* screen = engine::Object::Create("matchSettings")->AddBehaviour<MatchSettings>();
  // Deactivating the screen is what triggers the reset. The match number becomes -1, while the
  // type and the configuration must remain for whoever reads them next.
  screen->GetObject().SetActive(false);
  EXPECT_EQ(MatchSettings::SchedulerCentralId, -1);
  EXPECT_EQ(MatchSettings::SimulateType, "REGULARSEASON");
  EXPECT_NE(MatchSettings::ObjChallengeConfig, nullptr);
}

TEST(MatchLineUp, TheReserveTakesTheOtherRosterPlayersInRosterOrderOnce) {
  Views::matchSettings::LoadMatchLineUp::GameOrderRecord order;
  for (int i = 0; i < 5; ++i) {
    order.Starters.push_back({});
    order.Starters.back().Position = i;
    order.Starters.back().PlayerId = 1001 + i;
    order.Bench1.push_back({});
    order.Bench1.back().Position = 5 + i;
    // An empty bench slot is no roster player.
    order.Bench1.back().PlayerId = i == 2 ? 0 : 1006 + i;
  }
  // Starters are 1001 to 1005 and the bench holds 1006, 1007, 1009 and 1010. Roster players 1001,
  // 1002 and 1006 are therefore skipped, while 1008 goes to the reserve because its bench slot is
  // empty. The rest keep roster order, not numeric order.
  const std::vector<std::int32_t> roster{1013, 1001, 1008, 1011, 1002, 1012, 1006};
  Views::matchSettings::LoadMatchLineUp::CompleteGameOrder(order, roster);
  EXPECT_EQ(order.Reserve, (std::vector<std::int32_t>{1013, 1008, 1011, 1012}));
  // Completing an already completed order must not add the same four players a second time.
  Views::matchSettings::LoadMatchLineUp::CompleteGameOrder(order, roster);
  EXPECT_EQ(order.Reserve.size(), 4u);
}

TEST(RivalStep, StrengthsAndWeaknessesKeepTableOrderAmongEquals) {
  using Views::matchSettings::LoadRivalData;
  repositories::gameOrder::objects::ObjLineUpGeneralStats stats;
  // Assists and fouls tie at 17 for the third strongest place, and assists win because they come
  // first in the table. The three weakest, 3, 6 and 8, have no tie yet.
  stats.Fgm = 30, stats.Fg3Pm = 8, stats.Ftm = 12, stats.OfReb = 9, stats.DefReb = 25;
  stats.Ast = 17, stats.Stl = 6, stats.Blk = 3, stats.Tov = 14, stats.Pf = 17;
  const auto all = LoadRivalData::Statistics(stats);
  using Keys = std::array<std::string_view, 3>;
  EXPECT_EQ(LoadRivalData::Strongest(all), (Keys{"fieldGoalsMade", "defRebounds", "assist"}));
  EXPECT_EQ(LoadRivalData::Weakest(all), (Keys{"blocks", "gameSteals", "3pmGoalsMade"}));
  // Steals now tie with blocks at 3 and move to the front, since they precede blocks in the table.
  stats.Stl = 3;
  EXPECT_EQ(LoadRivalData::Weakest(LoadRivalData::Statistics(stats)),
            (Keys{"gameSteals", "blocks", "3pmGoalsMade"}));
}

}  // namespace
