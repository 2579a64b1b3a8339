// The frozen-column helpers on two scroll views: the fixed column follows the scrolled part's
// vertical position and keeps its own horizontal one, the pointer over it makes it lead, and the
// row stripes follow whichever content leads.
#include "season/views/box_score_scrolls.h"

#include <gtest/gtest.h>

#include "engine/ui/events.h"
#include "engine/ui/factory.h"
#include "engine/ui/rect_transform.h"
#include "support/kit_fixture.h"
#include "ui_kit/ui_links.h"

namespace {

using Views::regularSeason::boxScore::BackColoursFollowScrollContent;
using Views::regularSeason::boxScore::ParallelScrolls;
using Views::regularSeason::boxScore::PointerRaycastDetector;

// A 500x500 viewport over a 1000x2000 content anchored at the top left.
engine::ScrollView* MakeScroll(const char* name, engine::Object* parent) {
  engine::Object* view = engine::CreateUiObject(name, parent, {500, 500});
  auto* scroll = view->AddBehaviour<engine::ScrollView>();
  scroll->horizontal = true;
  // With inertia off, a position set by a test does not drift on while frames run.
  scroll->inertia = false;
  engine::Object* content = engine::CreateUiObject("Content", view, {1000, 2000});
  engine::RectTransform rt = engine::RectTransform::Of(*content);
  // The content is larger than the view by 500 across and 1500 down, so both axes have room to
  // scroll.
  rt.SetAnchors({0, 1}, {0, 1});
  rt.SetPivot({0, 1});
  rt.SetAnchoredPosition({0, 0});
  scroll->content = content;
  return scroll;
}

// Both scroll views have the same sizes, so a normalized position means the same offset in each.
// ParallelScrolls sits on the scrolled view and is handed the fixed one to drive.
class BoxScoreScrollsTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    fixed = MakeScroll("Fixed", core::links::ScreenCanvas());
    multi = MakeScroll("Multi", core::links::ScreenCanvas());
    parallel = multi->GetObject().AddBehaviour<ParallelScrolls>();
    parallel->FixedScrollRect = fixed;
  }
  engine::ScrollView* fixed = nullptr;
  engine::ScrollView* multi = nullptr;
  ParallelScrolls* parallel = nullptr;
};

TEST_F(BoxScoreScrollsTest, TheFixedColumnFollowsUpAndDownUnlessThePointerIsOverIt) {
  // The horizontal values differ, 0.5 here and 0.8 below, so copying the whole position instead of
  // its vertical part would show.
  fixed->SetHorizontalNormalizedPosition(0.5f);
  multi->SetNormalizedPosition({0.8f, 0.25f});
  ui.Frames(1);
  EXPECT_NEAR(fixed->VerticalNormalizedPosition(), 0.25f, 1e-4);
  EXPECT_NEAR(fixed->HorizontalNormalizedPosition(), 0.5f, 1e-4);

  auto* detector = fixed->GetObject().AddBehaviour<PointerRaycastDetector>();
  detector->ParallelScrolls = parallel;
  engine::PointerEvent e;
  // The event is handed over directly, without a real pointer. Entering disables ParallelScrolls,
  // which is why the 0.75 set next survives the frame.
  detector->OnPointerEnter(e);
  fixed->SetVerticalNormalizedPosition(0.75f);
  ui.Frames(1);
  EXPECT_FALSE(parallel->Enabled());
  EXPECT_NEAR(fixed->VerticalNormalizedPosition(), 0.75f, 1e-4);
  // Leaving enables it again, and the next frame pulls the column back to the 0.25 that the
  // scrolled view still has.
  detector->OnPointerExit(e);
  ui.Frames(1);
  EXPECT_TRUE(parallel->Enabled());
  EXPECT_NEAR(fixed->VerticalNormalizedPosition(), 0.25f, 1e-4);
}

TEST_F(BoxScoreScrollsTest, TheStripesFollowTheLeadingContent) {
  engine::Object* stripes = engine::CreateUiObject("Stripes", core::links::ScreenCanvas());
  // A start away from zero shows that the content's height is added to the stripes' own offset and
  // that x is left alone.
  engine::RectTransform::Of(*stripes).SetAnchoredPosition({10, -50});
  auto* follow = stripes->AddBehaviour<BackColoursFollowScrollContent>();
  follow->FixedScrollContentToFollow = fixed->content;
  follow->MultiScrollContentToFollow = multi->content;
  follow->FixedParallelScrollComponent = parallel;
  parallel->SetEnabled(false);  // nothing moves the contents but the test
  // The two heights differ so that the result tells which content was followed.
  engine::RectTransform::Of(*fixed->content.Get()).SetAnchoredPosition({0, 300});
  engine::RectTransform::Of(*multi->content.Get()).SetAnchoredPosition({0, 700});
  ui.Frames(1);
  // With ParallelScrolls disabled the scrolled content leads: -50 + 700 = 650.
  EXPECT_EQ(engine::RectTransform::Of(*stripes).AnchoredPosition().y, -50 + 700);
  EXPECT_EQ(engine::RectTransform::Of(*stripes).AnchoredPosition().x, 10);
  parallel->SetEnabled(true);
  // Called directly instead of running a frame, in which the enabled ParallelScrolls could move
  // the fixed content away from 300. Now that content leads: -50 + 300 = 250.
  follow->Follow();
  EXPECT_EQ(engine::RectTransform::Of(*stripes).AnchoredPosition().y, -50 + 300);
}

}  // namespace
