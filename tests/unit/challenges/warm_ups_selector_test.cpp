// The warm-up and intensifier selector: bounded plus and minus, counters, bars, the comparison,
// the empty warning, the tabs and the selection read; the challenge access tests and the lives
// widget.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "challenges/actions/challenge_buttons.h"
#include "challenges/views/challenges_lives.h"
#include "challenges/views/comparison_bars.h"
#include "challenges/views/intensifiers_warm_ups.h"
#include "engine/json/json.h"
#include "engine/resource/template.h"
#include "support/kit_fixture.h"
#include "training/repositories/warm_ups_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/ui_links.h"

namespace {

using configs::Colors;
using engine::json::ParseOrThrow;
using Views::challenges::LoadIntensifiersWarmUps;
using Views::challenges::ObjViewIntensifierWarmUp;
using Views::challenges::ObjViewWarmUpsSelector;
using Views::matchSettings::ObjViewMatchSettingsWarmups;

// Builds the JSON of one warm-up or intensifier. The owned amount goes into the cumulative total,
// fgm is the effect on that stat, and nothing is being created. The code is repeated in three
// places that have to agree, and it is inserted without escaping, so it must hold no quotes.
std::string Kind(const std::string& code, int owned, int fgm = 0) {
  return R"({"code": ")" + code + R"(", "warmUpConfig": {"minLevel": 1, "cumulativeMax": 10,
    "stats": {"fgm": )" +
         std::to_string(fgm) + R"(}}, "warmUpCumulative": {"code": ")" + code + R"(", "total": )" +
         std::to_string(owned) + R"(}, "warmUpCreating": {"code": ")" + code + R"(", "total": 0}})";
}

engine::Color Colour(configs::Rgba8 c) {
  return core::utilities::ColorHelper::ToColor(c);
}

// Fixture for the selector. Its input is the static state of core::App, which SetUp fills anew for
// every test. A test that needs other amounts calls Own before Build, because the items are made
// from those lists when the loaders run; changing the lists afterwards is not part of any test
// here.
class WarmUpsSelectorTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The reservation source is set through a static call and so outlives a single test; it is
    // cleared before the stock is laid out.
    repositories::trainings::WarmUpReservations::SetSource(nullptr);
    core::App::UserLevels = ParseOrThrow(R"({"coach": {"level": 3}})");
    core::App::WarmsUpCreating = ParseOrThrow(R"({"warmUpCreating": [], "gemsToEndAll": 0})");
    // The default stock, which the expected numbers below rely on: two blocks, no defense, one
    // steals, one rebSpecial worth 3 fgm and two handleSpecial.
    Own({Kind("blocks", 2), Kind("defense", 0), Kind("steals", 1)},
        {Kind("rebSpecial", 1, 3), Kind("handleSpecial", 2)});
  }
  static void Own(const std::vector<std::string>& warmUps,
                  const std::vector<std::string>& intensifiers) {
    // Joins the entries into a JSON array. The text starts as a lone bracket, so a size above 1
    // means that an entry is already there and a comma is due; an empty vector gives an empty
    // array.
    auto list = [](const std::vector<std::string>& kinds) {
      std::string out = "[";
      for (const auto& k : kinds) out += (out.size() > 1 ? "," : "") + k;
      return ParseOrThrow(out + "]");
    };
    core::App::WarmsUpConfig = list(warmUps);
    core::App::IntensifiersConfig = list(intensifiers);
  }
  // The selector with both kinds run; its items renamed by code so that clicks find them.
  void Build() {
    selector_ = engine::Templates::Instantiate("prefabs/IntensifiersWarmUpsSelector",
                                               core::links::ScreenCanvas());
    // A failed assertion here leaves only Build, not the test that called it, so the test body
    // still goes on after the failure is reported.
    ASSERT_NE(selector_, nullptr);
    step_ = selector_->GetBehaviour<ObjViewMatchSettingsWarmups>();
    ASSERT_NE(step_, nullptr);
    // The loaders are run directly, so the items exist by the time Build renames them. Both kinds
    // are renamed under the same selector, so a code must be unique across warm-ups and
    // intensifiers or a lookup could find the wrong item.
    for (auto* loader : {Intensifiers(), WarmUps()}) {
      loader->Run();
      for (auto& item : loader->GetAddSelectedIntensifierWarmUpObj())
        item->GetObject().SetName(item->AddIntensifierWarmUpButton->GetObjWarmUp().Code);
    }
    ui.Frames(2);
  }
  LoadIntensifiersWarmUps* WarmUps() const { return step_->WarmUpsLoader.Get(); }
  LoadIntensifiersWarmUps* Intensifiers() const { return step_->IntensifiersLoader.Get(); }
  ObjViewWarmUpsSelector& Selector() const {
    return *selector_->GetBehaviour<ObjViewWarmUpsSelector>();
  }
  // Finds an item by the name that Build gave it, so the code must be one that was passed to Own
  // before Build; the result is dereferenced unchecked.
  ObjViewIntensifierWarmUp& Item(const std::string& code) const {
    return *selector_->FindDeepChild(code)->GetBehaviour<ObjViewIntensifierWarmUp>();
  }
  // Clicks by the item's full path, because each item has buttons with the same names. A frame
  // runs after every click so that the next one meets the updated state. The click itself must
  // land even when the amount is already at its limit.
  void Press(const std::string& code, const char* button, int times = 1) {
    for (int i = 0; i < times; ++i) {
      ASSERT_TRUE(ui.Click(Item(code).GetObject().Path() + "/" + button)) << ui.Dump();
      ui.Frames(1);
    }
  }
  engine::Object* selector_ = nullptr;
  ObjViewMatchSettingsWarmups* step_ = nullptr;
};

TEST_F(WarmUpsSelectorTest, PlusAndMinusStayWithinWhatIsAvailable) {
  Build();
  auto& item = Item("blocks");
  EXPECT_EQ(item.TotalAmount->Text(), "2");
  EXPECT_TRUE(item.BlackBar->ActiveSelf());
  EXPECT_FALSE(item.SubstractIcon->ActiveSelf());
  // Three presses with two owned: the amount goes 1, 2 and then stays at 2.
  Press("blocks", "Plus", 3);
  EXPECT_EQ(item.SelectedAmount->Text(), "2");
  EXPECT_EQ(Selector().SelectedWarmUpsValue->Text(), "2");
  // The bar's colour follows the amount: blue while some of a warm-up is selected, black again at
  // zero. An intensifier uses green instead.
  EXPECT_EQ(item.BlackBarImage->color, Colour(Colors::Blue));
  EXPECT_TRUE(item.SubstractIcon->ActiveSelf());
  ASSERT_TRUE(UiDriver::Screenshot("selector_warm_ups.png"));
  // Three presses from 2 go to 1, 0 and stay at 0, so the amount never turns negative.
  Press("blocks", "Minus", 3);
  EXPECT_EQ(item.SelectedAmount->Text(), "0");
  EXPECT_EQ(Selector().SelectedWarmUpsValue->Text(), "0");
  EXPECT_FALSE(item.SubstractIcon->ActiveSelf());
  EXPECT_EQ(item.BlackBarImage->color, Colour(Colors::Black));
  // With no amounts selected the read gives null, not an empty list, so callers must test the
  // pointer first.
  EXPECT_EQ(WarmUps()->GetAndCheckWarmUpsSelected(), nullptr);
}

TEST_F(WarmUpsSelectorTest, AnIntensifierAddsItsEffectOnceToTheComparison) {
  core::App::MarketConfiguration = ParseOrThrow(R"({"maxRating": 100})");
  Build();
  engine::Object* block =
      engine::Templates::Instantiate("prefabs/TeamsComparison", core::links::ScreenCanvas());
  block->SetActive(false);  // off the selector's buttons
  auto* bars = block->GetBehaviour<Views::challenges::ManageComparisonBars>();
  // The step gets the comparison before any press, since the presses below are expected to change
  // its rows.
  step_->TeamsComparison = bars;
  repositories::team::objects::ObjTeamInfo user, rival;
  user.GeneralStats.Fgm = 40;
  rival.GeneralStats.Fgm = 42;
  // Sets the starting scores, 40 against 42, that the effect is later added to.
  bars->InitComparison(user, rival);
  // The intensifier items sit in a panel that is inactive while the warm-ups tab is open, so the
  // tab comes before the press.
  ASSERT_TRUE(ui.Click("IntensifiersTab")) << ui.Dump();
  ui.Frames(2);
  // One is owned, so the second press must change neither the amount nor the comparison.
  Press("rebSpecial", "Plus", 2);
  auto& item = Item("rebSpecial");
  EXPECT_EQ(item.SelectedAmount->Text(), "1");
  EXPECT_EQ(item.BlackBarImage->color, Colour(Colors::GreenBtn));
  EXPECT_EQ(Selector().SelectedIntensifiersValue->Text(), "1");
  auto* row =
      block->FindDeepChild("FieldThrows")->GetBehaviour<Views::challenges::ObjViewTeamComparison>();
  // The effect is counted once: 40 + 3 = 43, where a second application would show 46.
  EXPECT_EQ(row->LeftScore->Text(), "43");
  EXPECT_EQ(row->WarmUpEnhanceText->Text(), "+3");
  ASSERT_TRUE(UiDriver::Screenshot("selector_intensifiers.png"));
}

TEST_F(WarmUpsSelectorTest, TheTabsSwitchPanelsAndColours) {
  Build();
  struct Case {
    const char* tab;
    // True when the click should leave the intensifiers open; every expectation in the loop
    // follows from this one flag. The second case returns to the warm-ups, so both directions are
    // covered.
    bool intensifiers;
  } cases[] = {{"IntensifiersTab", true}, {"WarmUpsTab", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    ASSERT_TRUE(ui.Click(c.tab)) << ui.Dump();
    ui.Frames(2);
    auto& s = Selector();
    EXPECT_EQ(s.IntensifiersPanel->ActiveSelf(), c.intensifiers);
    EXPECT_EQ(s.WarmUpsPanel->ActiveSelf(), !c.intensifiers);
    const auto active = Colour(Colors::White), inactive = Colour(Colors::Grey);
    EXPECT_EQ(s.WarmUpsImage->color, c.intensifiers ? inactive : active);
    EXPECT_EQ(s.IntensifiersImage->color, c.intensifiers ? active : inactive);
    // The number's colour is the reverse of its tab's: black on the white active tab, white on the
    // grey inactive one.
    EXPECT_EQ(s.SelectedWarmUpsValue->color,
              Colour(c.intensifiers ? Colors::White : Colors::Black));
    EXPECT_EQ(s.SelectedIntensifiersValue->color,
              Colour(c.intensifiers ? Colors::Black : Colors::White));
  }
}

TEST_F(WarmUpsSelectorTest, NothingOwnedBlocksEveryPlusWithTheBuyPopUp) {
  // Replaces the stock from SetUp with kinds that exist but have nothing available, so the items
  // are still built.
  Own({Kind("blocks", 0), Kind("defense", 0)}, {Kind("rebSpecial", 0)});
  Build();
  auto* box = selector_->FindDeepChild("MessageBox");
  ASSERT_TRUE(box->ActiveSelf());
  EXPECT_EQ(box->FindDeepChild("Message")->GetBehaviour<engine::Label>()->Text(),
            core::links::Translate("noWarmUps"));
  EXPECT_TRUE(selector_->Find("Tabs/WarmUpsTab/Warning")->ActiveSelf());
  EXPECT_EQ(Selector().SelectedWarmUpsValueTotal->Text(), "/0");
  auto* container = selector_->GetBehaviour<Views::challenges::ObjViewWarmUpsContainer>();
  // One area for each kind passed to Own: two warm-ups and one intensifier.
  ASSERT_EQ(container->ButtonAreas.size(), 3u);
  for (const auto& area : container->ButtonAreas) {
    auto* plus = area->GetBehaviour<Actions::challenge::AddSelectedIntensifierWarmUp>();
    SCOPED_TRACE(plus->GetObjWarmUp().Code);
    // The plus is disabled, yet its area still answers clicks through a second behaviour on the
    // same object, which opens the buying pop-up for that kind. Exactly one of the two pop-up
    // behaviours may be present, or a click would offer the wrong kind or both.
    EXPECT_FALSE(plus->Enabled());
    const bool intensifier = plus->IsIntensifier;
    EXPECT_EQ(area->GetBehaviour<Actions::challenge::OpenPopUpBuyWarmUps>() != nullptr,
              !intensifier);
    EXPECT_EQ(area->GetBehaviour<Actions::challenge::OpenPopUpBuyIntensifiers>() != nullptr,
              intensifier);
  }
  auto* button = box->FindDeepChild("ButtonContainer")->GetBehaviour<core::buttons::CustomButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_NE(box->FindDeepChild("ButtonContainer")->GetBehaviour<redirects::warmUps::GoWarmUps>(),
            nullptr);
  ASSERT_TRUE(UiDriver::Screenshot("selector_nothing_owned.png"));
  // A real click shows the whole path: the pop-up appears and the selected amount stays at zero.
  Press("blocks", "Plus");
  ui.Frames(2);
  EXPECT_NE(engine::FindObject("GeneralPopUp"), nullptr);
  EXPECT_EQ(Item("blocks").SelectedAmount->Text(), "0");
}

TEST_F(WarmUpsSelectorTest, TheSelectionIsReadIntensifiersFirstAndOnlyWithAmounts) {
  Build();
  Press("steals", "Plus");
  ASSERT_TRUE(ui.Click("IntensifiersTab"));
  ui.Frames(2);
  Press("handleSpecial", "Plus", 2);
  std::vector<std::pair<std::string, int>> read;
  // Each loader reads only its own kind, so the order of this loop puts the intensifiers first,
  // although steals was pressed before handleSpecial. Blocks and rebSpecial are owned but have no
  // amount selected, so they must not appear.
  for (auto* loader : {Intensifiers(), WarmUps()}) {
    auto entries = loader->GetAndCheckWarmUpsSelected();
    ASSERT_NE(entries, nullptr);
    for (const auto& e : *entries) read.emplace_back(e.Code, e.Amount);
  }
  EXPECT_EQ(read, (std::vector<std::pair<std::string, int>>{{"handleSpecial", 2}, {"steals", 1}}));
  // Cleaning puts the amounts back to zero, so the same read that gave steals now gives null.
  WarmUps()->CleanItems();
  EXPECT_EQ(WarmUps()->GetAndCheckWarmUpsSelected(), nullptr);
}

TEST_F(WarmUpsSelectorTest, AccessNeedsAWarmUpOrAnIntensifier) {
  using Views::challenges::ChallengesHelper;
  // Either kind is enough for the warm-up test, and the combined test needs a life as well. The
  // first case has lives but no stock, the second has stock but no lives, and only the third, with
  // one intensifier and one life, passes both.
  struct Case {
    int warmUps, intensifiers, lives;
    bool warmUpsOk, both;
  } cases[] = {{0, 0, 2, false, false}, {1, 0, 0, true, false}, {0, 1, 1, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.warmUps) + " " + std::to_string(c.intensifiers));
    Own({Kind("blocks", c.warmUps)}, {Kind("rebSpecial", c.intensifiers)});
    core::App::ChallengeLives = ParseOrThrow(R"({"lives": )" + std::to_string(c.lives) + "}");
    EXPECT_EQ(ChallengesHelper::WarmupsOk(), c.warmUpsOk);
    EXPECT_EQ(ChallengesHelper::LivesOk(), c.lives > 0);
    EXPECT_EQ(ChallengesHelper::WarmupsAndLivesOk(), c.both);
  }
}

TEST_F(WarmUpsSelectorTest, LivesWidgetColoursCountsAndOffersALife) {
  using Views::challenges::LoadChallengesLives;
  // Costs and history are given as empty, so the price of 5 expected below can come only from
  // liveIngots.
  core::App::ChallengeCosts = ParseOrThrow("{}");
  core::App::ChallengeHistory = ParseOrThrow("[]");
  // The arguments are the current and the full number of lives. At or above full is green, even 4
  // of 3; zero is red; anything between is orange.
  EXPECT_EQ(LoadChallengesLives::CircleColour(3, 3), Colors::GreenBtn);
  EXPECT_EQ(LoadChallengesLives::CircleColour(4, 3), Colors::GreenBtn);
  EXPECT_EQ(LoadChallengesLives::CircleColour(1, 3), Colors::OrangeBtn);
  EXPECT_EQ(LoadChallengesLives::CircleColour(0, 3), Colors::Red);
  struct Case {
    const char* lives;
    const char* number;
    configs::Rgba8 circle;
    bool counting;
  } cases[] = {
      {R"({"lives": 3, "maxLives": 3, "liveIngots": 5, "timeRemainingNextLive": 0})", "3",
       Colors::GreenBtn, false},
      {R"({"lives": 1, "maxLives": 3, "liveIngots": 5, "timeRemainingNextLive": 600})", "1",
       Colors::OrangeBtn, true},
      {R"({"lives": 0, "maxLives": 3, "liveIngots": 5, "timeRemainingNextLive": 900})", "0",
       Colors::Red, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lives);
    core::App::ChallengeLives = ParseOrThrow(c.lives);
    // The widget is put together by hand, so each part that Reload fills has to be created and
    // linked before the call.
    engine::Object* widget = engine::Object::Create("Lives", core::links::ScreenCanvas());
    auto* holder = widget->AddBehaviour<Views::challenges::ObjViewLives>();
    holder->Circle = engine::Object::Create("Circle", widget)->AddBehaviour<engine::Image>();
    holder->LivesNumber =
        engine::Object::Create("LivesNumber", widget)->AddBehaviour<engine::Label>();
    holder->Counter = engine::Object::Create("Counter", widget);
    holder->BuyLiveButtonContainer = engine::Object::Create("Buy", widget);
    auto* lives = widget->AddBehaviour<LoadChallengesLives>();
    lives->ObjViewLives = holder;
    int hubGating = 0;
    // The counter is captured by reference and lives for one round, so the widget has to be
    // destroyed before the round ends.
    lives->OnReload = [&hubGating](LoadChallengesLives&) { ++hubGating; };
    lives->Reload();
    ui.Frames(2);
    auto& view = *lives->ObjViewLives;
    EXPECT_EQ(view.LivesNumber->Text(), c.number);
    EXPECT_EQ(view.Circle->color, Colour(c.circle));
    EXPECT_EQ(view.Counter->ActiveSelf(), c.counting);
    auto* buy = view.BuyLiveButtonContainer->GetBehaviour<core::buttons::CustomButtonIcon>();
    // The buy button is added only while lives are missing, the same condition as for the
    // countdown; with 3 of 3 the container stays without one.
    EXPECT_EQ(buy != nullptr, c.counting);
    if (buy != nullptr) {
      EXPECT_EQ(
          view.BuyLiveButtonContainer->FindDeepChild("Text")->GetBehaviour<engine::Label>()->Text(),
          "5");
      EXPECT_NE(view.BuyLiveButtonContainer
                    ->GetBehaviour<Actions::challenge::EndChallengeCreatingWithGems>(),
                nullptr);
    }
    // One reload calls the hook once, and the two frames that follow must not call it again.
    EXPECT_EQ(hubGating, 1);
    // Removed at once, not at the end of a frame, so the next round starts without this widget.
    engine::DestroyImmediate(widget);
  }
}

}  // namespace
