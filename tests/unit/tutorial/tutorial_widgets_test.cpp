/*
 * Checks the tutorial widgets on small object trees under the screen canvas: frames are run
 * through the fixture's driver, then labels, colours, angles and tween counts are read back. The
 * animated widgets depend on simulated time, where 60 frames make one second. The widgets that
 * show data get their views, labels and rows by pointer first, and only then is Load called or the
 * object activated. The expected texts are English, so the fixture fixes the language for each
 * test.
 */
#include "tutorial/views/tutorial_widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app_core/app.h"
#include "app_core/configs/menu.h"
#include "engine/resource/template.h"
#include "engine/tween/tween.h"
#include "engine/ui/factory.h"
#include "support/kit_fixture.h"
#include "ui_kit/action_base.h"
#include "ui_kit/menus/go_to_tab.h"
#include "ui_kit/redirects/go_base.h"
#include "ui_kit/ui_links.h"

namespace {

using configs::Menu;
using Views::tutorial::ButtonLoaderPrimaryTutorial;
using Views::tutorial::ButtonLoaderSecondaryTutorial;
using Views::tutorial::GlowFading;
using Views::tutorial::LicenseReview;
using Views::tutorial::LoadNextStateBase;
using Views::tutorial::RotatingItem;

class TutorialWidgetsTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    core::App::UserLanguage = "en";
  }
  // Looked up at each call and not stored, so a test gets the canvas that is in place at that
  // moment.
  static engine::Object* Canvas() { return core::links::ScreenCanvas(); }
};

TEST_F(TutorialWidgetsTest, ARotatingItemRunsOneEndlessRotationWhileEnabled) {
  engine::Object* item = engine::CreateUiObject("Spinner", Canvas());
  item->AddBehaviour<RotatingItem>();
  ui.Frames(60);
  // One rotation, not one per frame: the spin keeps its speed of 25 degrees a second.
  EXPECT_EQ(engine::Tweens::CountFor(*item), 1);
  // Sixty frames are one second, hence 25 degrees. The direction of the spin is left open by fabs,
  // and the margin of 2 degrees is worth almost five frames.
  EXPECT_NEAR(std::fabs(item->transform.localRotationZ), 25, 2);
  // Deactivating has to remove the tween at once: the count is read with no frame in between.
  item->SetActive(false);
  EXPECT_EQ(engine::Tweens::CountFor(*item), 0);
  // Baseline for the second reading: 30 frames are half a second, so 25 * 0.5 = 12.5 degrees of
  // difference.
  const float stopped = item->transform.localRotationZ;
  item->SetActive(true);
  ui.Frames(30);
  EXPECT_EQ(engine::Tweens::CountFor(*item), 1);
  EXPECT_NEAR(std::fabs(item->transform.localRotationZ - stopped), 12.5, 2);
}

TEST_F(TutorialWidgetsTest, AGlowPulsesOutAndInForEver) {
  engine::Image* glow = engine::CreateImage("Glow", Canvas(), "");
  // Starts red, so the check for green at 1 shows that the widget sets the colour within its first
  // frame.
  glow->color = {1, 0, 0, 1};
  glow->GetObject().AddBehaviour<GlowFading>();
  ui.Frames(1);
  EXPECT_EQ(glow->color->r, 1);
  EXPECT_EQ(glow->color->g, 1);
  ui.Frames(66);  // 1.1 s: faded out
  EXPECT_NEAR(glow->color->a, 0, 0.05);
  ui.Frames(90);  // 1.5 s more: back in
  EXPECT_NEAR(glow->color->a, 1, 0.05);
  // This reading, about 3.7 s in, shows that the pulse goes on after a full cycle instead of
  // resting at full alpha.
  ui.Frames(66);
  EXPECT_NEAR(glow->color->a, 0, 0.05);
  EXPECT_LE(engine::Tweens::CountFor(glow->GetObject()), 1);
}

TEST_F(TutorialWidgetsTest, LogStepRecordsTheStateAsSceneAndEvent) {
  EXPECT_EQ(LoadNextStateBase::StateName(3, 1), "TutorialState3_1");
  LoadNextStateBase::LogStep(3, 1);
  EXPECT_EQ(Events("TutorialState3_1").size(), 1u);
  const auto screens = Screens();
  // An assertion that ends the test, because back() on an empty list is undefined.
  ASSERT_FALSE(screens.empty());
  EXPECT_EQ(screens.back(), "TutorialState3_1");
}

TEST_F(TutorialWidgetsTest, ALicenseReviewAtOneOfTwo) {
  engine::Object* root = engine::CreateUiObject("LicenseReview", Canvas(), {900, 500});
  auto* view = root->AddBehaviour<Views::tutorial::ObjViewLicenseReview>();
  view->Objective = engine::CreateLabel("Objective", root, "");
  view->LicenseObjective = engine::CreateLabel("LicenseObjective", root, "");
  view->Description = engine::CreateLabel("Description", root, "");
  // The bar object is created empty. The ProgressBar subtree read below is not built by the test,
  // so it has to come from the widget code.
  view->ProgressBar = engine::CreateUiObject("Bar", root)->AddBehaviour<Views::ProgressBarV2>();
  auto* review = root->AddBehaviour<LicenseReview>();
  review->ObjViewLicenseReview = view;
  // One battle of the two is won: the text becomes 1/2 and the fill 1 / 2 = 0.5.
  review->Load(1);
  EXPECT_EQ(view->Objective->Text(), "Objective");
  EXPECT_EQ(view->LicenseObjective->Text(), "Get your manager license");
  EXPECT_EQ(view->Description->Text(),
            "Win two battles and get your Hoopreign's manager license to lead your team and "
            "defeat all your rivals");
  EXPECT_EQ(ui.Read("LicenseReview/Bar/ProgressBar/PercentText"), "1/2");
  EXPECT_FLOAT_EQ(root->Find("Bar/ProgressBar/Filled")->GetBehaviour<engine::Image>()->fillAmount,
                  0.5f);
}

TEST_F(TutorialWidgetsTest, TheHeaderLineShowsItsText) {
  engine::Object* root = engine::CreateUiObject("HeaderTutorial", Canvas(), {900, 100});
  // Nothing here calls Load: activation is what fills the label. The object therefore stays
  // inactive until the view and its label are wired.
  root->SetActive(false);
  auto* view = root->AddBehaviour<Views::tutorial::ObjViewHeaderTutorial>();
  view->HeaderText = engine::CreateLabel("HeaderText", root, "");
  root->AddBehaviour<Views::tutorial::HeaderTutorial>()->ObjViewHeaderTutorial = view;
  root->SetActive(true);
  EXPECT_EQ(view->HeaderText->Text(), "Win battles and arouse the interest of great teams");
}

TEST_F(TutorialWidgetsTest, TutorialMenuBarsLabelTheirButtonsAndAddNoAction) {
  // These entries do name actions, so the empty component lists checked at the end show that the
  // tutorial bars leave the actions out.
  const Menu::Primary primary{Menu::MenuOptions("roster", "tests.RecordAction", "RosterIcon"),
                              Menu::MenuOptions("team", "core.GoBase", "TeamIcon")};
  const Menu::Secondary secondary{
      Menu::MenuOptionSecundary("stats", "tests.RecordAction", "Tab_Stats"),
      Menu::MenuOptionSecundary("history", "tests.RecordAction", "Tab_History")};
  engine::Object* host = engine::CreateUiObject("Bars", Canvas(), {1000, 400});
  engine::Object* primaryRow = engine::CreateUiObject("Primary", host, {1000, 200});
  engine::Object* secondaryRow = engine::CreateUiObject("Secondary", host, {1000, 200});
  auto* p = host->AddBehaviour<ButtonLoaderPrimaryTutorial>();
  p->MenuParent = primaryRow;
  p->ButtonsPrefab = engine::Templates::Load("prefabs/MenuPrimaryButton");
  int called = 0;
  // Runs once for each primary button, hence 2 below. It is set before Load so that it is in place
  // when the buttons are made.
  p->SetActionOverButton([&called](engine::Object*) { ++called; });
  p->Load(primary);
  auto* s = host->AddBehaviour<ButtonLoaderSecondaryTutorial>();
  s->MenuParent = secondaryRow;
  s->ButtonsPrefab = engine::Templates::Load("prefabs/MenuSecondaryButton");
  s->Load(secondary);
  ui.Frames(1);
  EXPECT_EQ(called, 2);
  struct Case {
    engine::Object* row;
    int i;
    const char* name;
    const char* text;
  };
  for (const Case c : {Case{primaryRow, 0, "roster", "Roster"},
                       {primaryRow, 1, "team", "Team"},
                       {secondaryRow, 0, "stats", "Stats"},
                       {secondaryRow, 1, "history", "History"}}) {
    SCOPED_TRACE(c.name);
    // Child i has to be entry i: the row keeps the order of the menu.
    engine::Object* button = c.row->GetChild(c.i);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Name(), c.name);
    auto labels = button->GetBehavioursInChildren<engine::Label>();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front()->Text(), c.text);
    EXPECT_EQ(labels.front()->fontSize, 20);
    EXPECT_TRUE(labels.front()->autoSize);
    EXPECT_EQ(labels.front()->maxFontSize, 20);
    EXPECT_TRUE(button->GetBehavioursInChildren<core::ActionBase>().empty());
    EXPECT_TRUE(button->GetBehavioursInChildren<core::GoBase>().empty());
    EXPECT_TRUE(button->GetBehavioursInChildren<redirects::GoToTab>().empty());
  }
}

}  // namespace
