// The automatic scroll areas, the smooth scroll, the grid fix and the card parts' visibility.
#include "ui_kit/scrolls/scroll_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "app_core/event_dispatcher.h"
#include "engine/resource/template.h"
#include "engine/time/time.h"
#include "engine/ui/factory.h"
#include "engine/ui/rect_transform.h"
#include "support/kit_fixture.h"
#include "ui_kit/ui_links.h"

namespace {

using core::AutoScrollArea;

// Builds a view 1000 high over content 5000 high, which leaves 4000 to scroll, with a header and a
// footer area that know each other's trigger. Positions are normalized: 1 is the top and 0 the
// bottom.
class ScrollHelpersTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    engine::Object* canvas = core::links::ScreenCanvas();
    list = engine::CreateUiObject("List", canvas, {1000, 1000});
    engine::Object* content = engine::CreateUiObject("Content", list, {1000, 5000});
    engine::RectTransform rt = engine::RectTransform::Of(*content);
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    view = list->AddBehaviour<engine::ScrollView>();
    view->content = content->GetHandle();
    // Without inertia the content moves only when the scroll helpers move it, so positions can be
    // compared frame by frame.
    view->inertia = false;
    header = Area("AutoScrollAreaHeader");
    footer = Area("AutoScrollAreaFooter");
    // Wired crosswise: an area that starts switches off the other one's trigger, and switches it
    // on again when it stops.
    header->opposingScrollTrigger = footer->GetBehaviour<engine::TriggerArea>();
    footer->opposingScrollTrigger = header->GetBehaviour<engine::TriggerArea>();
    core::EventDispatcher::FinishScrollLerpEvent.Add(
        core::AutoScrollLerpFinishDelegate::Bind(this, [this] { ++finished; }));
    ui.Frames(1);
  }
  AutoScrollArea* Area(const char* entry) {
    engine::Object* o = engine::Templates::Instantiate(core::links::RegistryTemplate(entry), list);
    return o->GetBehaviour<AutoScrollArea>();
  }

  engine::Object* list = nullptr;
  engine::ScrollView* view = nullptr;
  AutoScrollArea* header = nullptr;
  AutoScrollArea* footer = nullptr;
  int finished = 0;
};

TEST_F(ScrollHelpersTest, TheAreasTakeTheViewAndTheirKindFromTheTemplates) {
  // SetUp never assigns the view, the content or the kind, so the areas must have found the first
  // two from their place under the list and brought the kind with them.
  EXPECT_EQ(header->View(), view);
  EXPECT_EQ(header->contentRect.Get(), view->content.Get());
  EXPECT_EQ(header->scrollType, AutoScrollArea::myType::HEADER);
  EXPECT_EQ(footer->scrollType, AutoScrollArea::myType::FOOTER);
}

TEST_F(ScrollHelpersTest, AHeaderAreaAtTheTopStopsInItsFirstFrame) {
  view->SetVerticalNormalizedPosition(1);
  header->BeginAutoScroll();
  // The opposing trigger goes off as soon as the scroll begins, before a frame has run. At the top
  // there is nothing left to scroll, so the next frame ends it, restores the trigger and sends the
  // finish event once.
  EXPECT_FALSE(footer->GetBehaviour<engine::TriggerArea>()->Enabled());
  ui.Frames(1);
  EXPECT_FALSE(header->IsLerping());
  EXPECT_TRUE(footer->GetBehaviour<engine::TriggerArea>()->Enabled());
  EXPECT_EQ(finished, 1);
}

TEST_F(ScrollHelpersTest, ACardRestingInTheFooterAreaScrollsDownByFrameTime) {
  view->SetVerticalNormalizedPosition(0.5f);
  engine::Object* card = engine::CreateUiObject("Card", list, {200, 100});
  // Lays the card over the footer area so that the two trigger areas overlap. Nothing calls
  // BeginAutoScroll here: the overlap alone has to start the scroll.
  engine::RectTransform::Of(*card).SetAnchoredPosition(
      engine::RectTransform::Of(footer->GetObject()).AnchoredPosition());
  engine::RectTransform::Of(*card).SetAnchors({0.5f, 0}, {0.5f, 0});
  card->AddBehaviour<engine::TriggerArea>();
  ui.Frames(2);
  ASSERT_TRUE(footer->IsLerping());
  for (int i = 0; i < 5; ++i) {
    const float before = view->VerticalNormalizedPosition();
    ui.Frames(1);
    // The speed is 0.75 of the whole range per second, whatever the frame rate: a frame of 0.02 s
    // would take the position from 0.5 to 0.485.
    EXPECT_NEAR(before - view->VerticalNormalizedPosition(), 0.75 * engine::Time::Delta(), 1e-4);
  }
  EXPECT_FALSE(header->GetBehaviour<engine::TriggerArea>()->Enabled());
  EXPECT_FALSE(header->IsLerping());
  // The card leaves: the view stops where it is and the top area is on again.
  engine::DestroyImmediate(card);
  ui.Frames(2);
  EXPECT_FALSE(footer->IsLerping());
  EXPECT_TRUE(header->GetBehaviour<engine::TriggerArea>()->Enabled());
}

TEST_F(ScrollHelpersTest, AnotherAreaStartingStopsEveryArea) {
  view->SetVerticalNormalizedPosition(0.5f);
  footer->BeginAutoScroll();
  header->BeginAutoScroll();
  // The footer area began first and still loses: the latest start wins.
  EXPECT_FALSE(footer->IsLerping());
  EXPECT_TRUE(header->IsLerping());
}

TEST_F(ScrollHelpersTest, OnlyTopInCapitalsScrollsUpAndTheFirstStopActionCounts) {
  for (const char* to : {"TOP", "top", "BOTTOM"}) {
    SCOPED_TRACE(to);
    view->SetVerticalNormalizedPosition(0.5f);
    auto* scroll = list->AddBehaviour<core::ScrollToPosition>();
    std::string ran;
    scroll->SetOnStopAction([&](engine::Object& o) { ran += "first:" + o.Name(); });
    // This second action must be ignored, not added or swapped in: the text at the end is
    // "first:List", written once, with the name of the object that carries the scroll.
    scroll->SetOnStopAction([&](engine::Object&) { ran += "second"; });
    scroll->Run(*view, to);
    ui.Frames(1);
    const bool up = view->VerticalNormalizedPosition() > 0.5f;
    // The comparison is case-sensitive, and anything but "TOP" goes down, so "top" behaves like
    // "BOTTOM".
    EXPECT_EQ(up, std::string(to) == "TOP");
    ui.Frames(60);
    EXPECT_FALSE(scroll->IsLerping());
    EXPECT_EQ(ran, "first:List");
    // The next pass needs a fresh component, because the first stop action sticks and this one
    // refers to a string of this pass.
    engine::DestroyImmediate(scroll);
  }
}

TEST_F(ScrollHelpersTest, FixGridTopTruncatesHeightPlusSpacing) {
  engine::Object* inserted = engine::CreateUiObject("Offer", list, {300, 120.6f});
  auto* grid = list->AddBehaviour<engine::GridLayoutGroup>();
  grid->spacing = {0, 10};
  core::InsertPrefabInScroll::FixGridTop(*grid, *inserted);
  // 120.6 + 10 = 130.6, and the padding is a whole number: cutting gives 130 where rounding would
  // give 131.
  EXPECT_EQ(grid->padding->top, 130);
}

TEST_F(ScrollHelpersTest, CardPartsFollowTheCardsVisibility) {
  engine::Object* card = engine::CreateUiObject("Card", list, {200, 100});
  auto* parts = card->AddBehaviour<core::ManageScrollItemsVisibility>();
  engine::Object* info = engine::CreateUiObject("PlayerInfo", card);
  engine::Object* border = engine::CreateUiObject("Border", card);
  parts->ApplyTrainingCard.PlayerInfo = info->GetHandle();
  parts->ApplyTrainingCard.Border = border->GetHandle();
  // The visibility callbacks are called directly, so the parts must switch within the call,
  // without a frame.
  parts->OnBecameInvisible();
  EXPECT_FALSE(info->ActiveSelf());
  EXPECT_FALSE(border->ActiveSelf());
  parts->OnBecameVisible();
  EXPECT_TRUE(info->ActiveSelf());
  EXPECT_TRUE(border->ActiveSelf());
}

}  // namespace
