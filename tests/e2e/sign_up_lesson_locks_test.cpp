// The sign-up lessons' locks hold: every element a scene does not lead on with answers a tap with
// one warning, changes nothing on screen and sends nothing, also when it was built or shown after
// the lock went out; only the step posts reach the server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "accounts/sign_up_screens.h"
#include "engine/behaviour/registry.h"
#include "engine/platform/settings.h"
#include "game_order/views/match_settings.h"
#include "sign_up_tutorial_fixture.h"
#include "tutorial/views/market_lesson_scenes.h"
#include "tutorial/views/step_tutorial_base.h"
#include "tutorial/views/tutorial_base.h"
#include "ui_kit/display_warning_message.h"
#include "ui_kit/menus/go_to_tab.h"
#include "ui_kit/redirects/redirects.h"

namespace {

using Views::tutorial::Actions::DisplayWarningMessage;

class SignUpLessonLocksTest : public SignUpTutorialTest {
 protected:
  // What went to the server since the last clear, the step posts and analytics left out.
  std::vector<std::string> OtherRequests() const {
    std::vector<std::string> out;
    for (const auto& r : server_.Requests())
      if (r.path != "/v1/user/tutorial" && r.path != "/v1/analytics")
        out.push_back(r.method + " " + r.path);
    return out;
  }
  static void RemoveToasts() {
    for (engine::Object* root : engine::Roots())
      for (auto* toast : root->GetBehavioursInChildren<core::ShowWarningAndFadeout>(true))
        engine::DestroyImmediate(&toast->GetObject());
  }
  // The wizard's steps shown now (none outside the match settings).
  std::string ShownSteps() const {
    std::string out;
    for (const char* step : {"StepRival", "StepLineUp", "StepTactics", "StepMatch"})
      if (ui.Find(std::string("View/") + step) != nullptr) out += std::string(step) + " ";
    return out;
  }
  // Two taps on a locked element: one warning (none where the bubble's blocker takes the taps),
  // the same scene and steps, nothing sent.
  void ExpectLockedTap(const std::string& path, int toasts = 1) {
    RemoveToasts();
    server_.ClearRequests();
    const std::string scene = core::SceneHelper::CurrentSceneName();
    const std::string steps = ShownSteps();
    ASSERT_TRUE(ui.Click(path)) << path;
    ui.Frames(3);
    ASSERT_TRUE(ui.Click(path)) << path;
    ui.Frames(3);
    Drain();
    EXPECT_EQ(Toasts(), toasts) << path;
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), scene) << path;
    EXPECT_EQ(ShownSteps(), steps) << path;
    EXPECT_EQ(OtherRequests(), std::vector<std::string>{}) << path;
  }
  // Every live action of the scene is the lesson's or the warning.
  static std::vector<std::string> LiveActionsOutsideTheLesson() {
    std::vector<std::string> out;
    engine::Object* view = core::SceneHelper::GetCurrentSceneView();
    if (view == nullptr) return {"no scene view"};
    auto allowed = [](engine::Behaviour& b) {
      return dynamic_cast<DisplayWarningMessage*>(&b) != nullptr ||
             dynamic_cast<redirects::tutorial::GoNextStep*>(&b) != nullptr ||
             dynamic_cast<Views::tutorial::CompleteStep*>(&b) != nullptr ||
             dynamic_cast<::Actions::matchSettings::LoadTabMatchLineUp*>(&b) != nullptr;
    };
    auto add = [&](engine::Behaviour& b) {
      if (b.IsDestroying() || !b.IsActiveAndEnabled() || allowed(b)) return;
      const engine::BehaviourType* type = engine::TypeRegistry::Find(typeid(b));
      out.push_back(b.GetObject().Path() + " " + (type ? type->shortName : "?"));
    };
    for (auto* a : view->GetBehavioursInChildren<core::ActionBase>(false)) add(*a);
    for (auto* g : view->GetBehavioursInChildren<core::GoBase>(false)) add(*g);
    for (auto* t : view->GetBehavioursInChildren<redirects::GoToTab>(false)) add(*t);
    return out;
  }
};

struct LockRow {
  const char* name;
  const char* scene;
  // Taps that bring the scene to the state tried, after it opened.
  std::vector<const char*> road;
  std::vector<const char*> locked;
  // The bubble on show blocks the screen: the taps reach nothing, no warning either.
  bool blocked = false;
};

const std::vector<LockRow> kRows = {
    {"Home", "step3", {}, {"MarketCard", "GymCard", "TutorialFooter/ButtonShop"}},
    {"Battles",
     "step4",
     {},
     {"Cards/RewardsCard", "Cards/AlarmsCard", "TutorialFooter/ButtonTeam"}},
    {"FirstBattleRival",
     "step5",
     {},
     {"Tabs/TabLineUp", "Tabs/TabTactics", "Tabs/TabMatch", "TutorialFooter/ButtonLineUp"}},
    {"FirstBattleLineUp",
     "step5",
     {"StepRival/Bottom/ButtonContainer", "Tutorial/Step2/Bubble/ButtonContainer"},
     {"Tabs/TabRival", "Tabs/TabTactics", "Tabs/TabMatch", "TutorialFooter/ButtonHome"}},
    {"MarketList",
     "step8",
     {},
     {"SortBlock/age", "SortBlock/rating", "SortBlock/position", "TutorialFooter/ButtonShop"}},
    {"PlayerCard",
     "step9",
     {},
     {"MenusSecundary/general", "MenusSecundary/stats", "TutorialFooter/ButtonFacilities"}},
    {"SecondBattleRival",
     "step11",
     {},
     {"Tabs/TabLineUp", "Tabs/TabTactics", "Tabs/TabMatch", "TutorialFooter/ButtonTeam"}},
    {"SecondBattleLineUp",
     "step11",
     {"StepRival/Bottom/ButtonContainer"},
     {"Tabs/TabRival", "Tabs/TabTactics", "Tabs/TabMatch"},
     true},
    {"FoundingReward",
     "step14",
     {},
     {"BattlesCard", "MarketCard", "TutorialFooter/ButtonHome"},
     true},
};

class LockedElements : public SignUpLessonLocksTest,
                       public ::testing::WithParamInterface<LockRow> {};

TEST_P(LockedElements, ShowOneWarningChangeNothingAndSendNothing) {
  const LockRow& row = GetParam();
  Boot("step1");
  Open(row.scene);
  for (const char* tap : row.road) {
    ASSERT_TRUE(ui.Click(tap)) << tap;
    Settle();
  }
  EXPECT_EQ(LiveActionsOutsideTheLesson(), std::vector<std::string>{});
  for (const char* path : row.locked) ExpectLockedTap(path, row.blocked ? 0 : 1);
  EXPECT_EQ(LiveActionsOutsideTheLesson(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Scenes, LockedElements, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The card's other panels and their tab bars come alive only after the lock; showing the offers
// panel again re-arms its buttons. Nothing of that buys: "Get player" only leads on.
TEST_F(SignUpLessonLocksTest, TheCardBuysNothingWhatEverIsShownAfterTheLock) {
  Boot("step1");
  Open("step9");
  server_.ClearRequests();
  ExpectLockedTap("MenusSecundary/general");
  EXPECT_NE(ui.Find("View/ScrollView_Offers"), nullptr);
  EXPECT_EQ(ui.Find("View/ScrollView_Skills"), nullptr);
  // The general panel shown now: its own tab bar is locked as well.
  engine::Object* offers = ui.Find("View/ScrollView_Offers");
  engine::Object* general = offers->Parent()->Find("ScrollView_Skills");
  ASSERT_NE(general, nullptr);
  offers->SetActive(false);
  general->SetActive(true);
  Settle();
  ExpectLockedTap("ScrollView_Skills/MenusSecundary/offers");
  EXPECT_NE(ui.Find("View/ScrollView_Skills"), nullptr);
  EXPECT_EQ(LiveActionsOutsideTheLesson(), std::vector<std::string>{});
  // The offers panel shown again, then its button the hand points at.
  general->SetActive(false);
  offers->SetActive(true);
  Settle();
  EXPECT_EQ(LiveActionsOutsideTheLesson(), std::vector<std::string>{});
  server_.ClearRequests();
  RemoveToasts();
  ASSERT_TRUE(ui.Click("TopPlayerBlock/ButtonContainer"));
  ASSERT_TRUE(RunUntil([&] { return ui.Find("Tutorial/Step2/Bubble/BubbleText") != nullptr; }));
  Settle();
  EXPECT_EQ(Toasts(), 0);
  EXPECT_EQ(ui.Read("Tutorial/Step2/Bubble/BubbleText"),
            "Well Done, your player is already on the team");
  // Tapped again above the congratulation, it skips no bubble.
  ASSERT_TRUE(ui.Click("TopPlayerBlock/ButtonContainer"));
  Settle();
  EXPECT_NE(ui.Find("Tutorial/Step2/Bubble/BubbleText"), nullptr);
  EXPECT_EQ(OtherRequests(), std::vector<std::string>{});
  EXPECT_TRUE(RequestsTo("/v1/user/makeOffer").empty());
  EXPECT_TRUE(RequestsTo("/v1/player/career").empty());
  Next("Tutorial/Step2/Bubble/ButtonContainer", "step10");
  EXPECT_TRUE(RequestsTo("/v1/user/makeOffer").empty());
}

// Whatever the list's order is asked for, the prepared player stays the first row, the only one
// that leads on.
TEST_F(SignUpLessonLocksTest, TheMarketListKeepsThePreparedPlayerFirst) {
  Boot("step1");
  Open("step8");
  ExpectLockedTap("SortBlock/age");
  auto rows = engine::FindBehaviour<Views::playersMarket::PlayersMarketBuyNow>()->Rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0]
                ->GetBehaviour<Views::playersMarket::PlayerSale>()
                ->Entry()
                .ObjPlayer.PlayerCharacteristics.Name,
            "Orrin Vellacott");
  int leading = 0;
  for (const auto& r : rows) leading += r->GetBehaviour<redirects::tutorial::GoNextStep>() ? 1 : 0;
  EXPECT_EQ(leading, 1);
}

namespace after_home {

int Alive(const std::function<bool(engine::Behaviour&)>& is) {
  int n = 0;
  for (engine::Object* root : engine::Roots())
    for (auto* b : root->GetBehavioursInChildren<engine::Behaviour>(true)) n += is(*b) ? 1 : 0;
  return n;
}

}  // namespace after_home

// From the sign-up choice through the wait for the club and the last lesson to home: nothing of
// that road is left, shown or parked.
TEST_F(SignUpLessonLocksTest, NothingOfTheSignUpRoadOutlivesTheOpeningOfHome) {
  prefs_->Remove("sessionToken");
  device_->unique_id = "fresh-device";
  engine::Scenes::Load("loadGame");
  ASSERT_TRUE(Reaches("signUpSelect"));
  Settle();
  ASSERT_TRUE(ui.Click("Card/BtnPlayNow"));
  ASSERT_TRUE(RunUntil([] { return core::SceneHelper::CurrentSceneName() == "step1"; },
                       std::chrono::seconds(30)));
  ASSERT_TRUE(Reaches("step1"));
  Settle();
  Next("AdvicerBubble/AdvicerButton", "step2");
  Open("step14");
  for (const char* bubble : {"Step1", "Step2", "Step3"}) {
    const std::string button = std::string("Tutorial/") + bubble + "/Bubble/ButtonContainer";
    ASSERT_TRUE(RunUntil([&] { return ui.Find(button) != nullptr; })) << bubble;
    ASSERT_TRUE(ui.Click(button)) << bubble;
    Settle();
  }
  ASSERT_TRUE(
      RunUntil([&] { return ui.Find("Tutorial/Step5/Bubble/ButtonContainer") != nullptr; }));
  ASSERT_TRUE(ui.Click("Tutorial/Step5/Bubble/ButtonContainer"));
  ASSERT_TRUE(Reaches("home"));
  Settle();
  using after_home::Alive;
  EXPECT_EQ(Alive([](engine::Behaviour& b) {
              return dynamic_cast<Views::tutorial::ObjViewTutorialStepBase*>(&b) != nullptr ||
                     dynamic_cast<Views::tutorial::StepTutorialBase*>(&b) != nullptr;
            }),
            0)
      << UiDriver::Dump();
  EXPECT_EQ(Alive([](engine::Behaviour& b) {
              return dynamic_cast<Views::session::CreatingUser*>(&b) != nullptr;
            }),
            0)
      << UiDriver::Dump();
  EXPECT_EQ(Views::tutorial::StepTutorialBase::Lesson(), nullptr);
}

}  // namespace
