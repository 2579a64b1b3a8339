/*
 * Drives scrolling, list rows, tweens, rich labels, trigger areas and visibility callbacks, and
 * checks the state or the calls that result. Objects hang under the fixture's canvas, and
 * ui.Frames moves time on by 1/60 s a frame, so durations are picked to end on a known frame.
 * Handlers that log write through a pointer to a vector in the test; it has to be set before the
 * first frame that can call them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// A 500-high viewport over a content of `contentHeight`, anchored at the top.
ScrollView* MakeScroll(Object* parent, float contentHeight) {
  Object* view = CreateUiObject("List", parent, {600, 500});
  view->AddBehaviour<Image>()->color = {0.9f, 0.9f, 0.9f, 1};
  view->AddBehaviour<Mask>();
  auto* scroll = view->AddBehaviour<ScrollView>();
  Object* content = CreateUiObject("Content", view, {0, contentHeight});
  RectTransform rt = RectTransform::Of(*content);
  // Stretched over the view's width and held at its top edge. With the pivot on the content's own
  // top, an anchored position of 0 means scrolled to the top.
  rt.SetAnchors({0, 1}, {1, 1});
  rt.SetPivot({0.5f, 1});
  rt.SetAnchoredPosition({0, 0});
  scroll->content = content;
  return scroll;
}

TEST_F(UiTest, ScrollPositionsClamp) {
  ScrollView* scroll = MakeScroll(canvas, 2000);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // at the top
  // Pairs of the value set and the value read back: outside 0 to 1 the nearer end is taken, so 1.5
  // reads as 1 and -2 as 0.
  const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {1.5f, 1}, {-2, 0}, {0.25f, 0.25f}};
  for (auto [set, read] : cases) {
    scroll->SetVerticalNormalizedPosition(set);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), read, 1e-4) << set;
  }
  // Without inertia a scroll leaves no glide behind that would blur the positions read below.
  scroll->inertia = false;
  scroll->SetVerticalNormalizedPosition(1);
  ui.Scroll("List", {0, 5000});  // far past the end
  scroll->StopMovement();
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4);
  ui.Scroll("List", {0, -300});
  scroll->StopMovement();
  // The content can travel 2000 - 500 = 1500, so 300 back from the bottom reads 0.2.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 300.f / 1500.f, 1e-3);
}

TEST_F(UiTest, HorizontalScrollClampsAndADisabledViewStaysPut) {
  Object* view = CreateUiObject("Strip", canvas, {500, 200});
  view->AddBehaviour<Image>();
  view->AddBehaviour<Mask>();
  auto* scroll = view->AddBehaviour<ScrollView>();
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->inertia = false;
  Object* content = CreateUiObject("Content", view, {2500, 0});
  RectTransform rt = RectTransform::Of(*content);
  // The sideways counterpart of MakeScroll: held at the left edge and stretched in height, with
  // the pivot on the left, so that position 0 is the left end.
  rt.SetAnchors({0, 0}, {0, 1});
  rt.SetPivot({0, 0.5f});
  rt.SetAnchoredPosition({0, 0});
  scroll->content = content;
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);  // at the left
  const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {1.5f, 1}, {-2, 0}, {0.75f, 0.75f}};
  for (auto [set, read] : cases) {
    scroll->SetHorizontalNormalizedPosition(set);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), read, 1e-4) << set;
  }
  ui.Scroll("Strip", {-5000, 0});  // far past the right end
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1, 1e-4);
  scroll->SetEnabled(false);
  // This would move the strip back from its right end if the disabled view still listened.
  ui.Scroll("Strip", {800, 0});
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1, 1e-4);
}

TEST_F(UiTest, ScrollGlidesAfterReleaseUntilStopped) {
  ScrollView* scroll = MakeScroll(canvas, 5000);
  ui.Scroll("List", {0, 300}, 3);
  float released = scroll->VerticalNormalizedPosition();
  ui.Frames(5);
  // The position counts down from 1 at the top, so gliding on towards the end makes it smaller.
  EXPECT_LT(scroll->VerticalNormalizedPosition(), released);
  scroll->StopMovement();
  float stopped = scroll->VerticalNormalizedPosition();
  ui.Frames(5);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), stopped);
}

TEST_F(UiTest, ListAdapterKeepsOnlyVisibleRows) {
  ScrollView* scroll = MakeScroll(canvas, 0);
  auto* list = scroll->GetObject().AddBehaviour<ListAdapter>();
  list->rowHeight = 100;
  list->makeRow = [](Object& parent) { return &CreateLabel("Row", &parent, "")->GetObject(); };
  list->bind = [](Object& row, int i) {
    row.GetBehaviour<Label>()->text = "Row " + std::to_string(i);
  };
  list->ResetItems(200);
  // Rows of 100 in a view 500 high: five fill it, and the other 195 items have no row. They exist
  // as soon as ResetItems returns, before a frame has run.
  EXPECT_EQ(list->LiveRows(), 5);
  EXPECT_EQ(ui.Read("Content/Row"), "Row 0");
  scroll->SetVerticalNormalizedPosition(0);
  ui.Frames(1);
  EXPECT_EQ(list->LiveRows(), 5);
  ASSERT_NE(list->RowFor(199), nullptr);
  EXPECT_EQ(list->RowFor(199)->GetBehaviour<Label>()->text, "Row 199");
  // Item 0 has scrolled out of view, so no row stands for it.
  EXPECT_EQ(list->RowFor(0), nullptr);
  list->RemoveItem(0);
  EXPECT_EQ(list->Count(), 199);
  ui.Frames(1);
  // Removing the first item moves the rest down by one, so the last index is now 198. Its row has
  // to be bound again, or it would still show the text of its old index.
  EXPECT_EQ(list->RowFor(198)->GetBehaviour<Label>()->text, "Row 198");
}

TEST_F(UiTest, TweenCompletesOnceAtItsEndInScaledTime) {
  Object* box = CreateUiObject("Box", canvas);
  int completions = 0;
  std::vector<float> values;
  Tweens::Value(*box, 0, 10, TweenSpec::Over(0.5).WithDelay(0.25).Then([&] { ++completions; }),
                [&](float v) { values.push_back(v); });
  ui.Frames(44);  // 44/60 s: just short of 0.75 s
  EXPECT_EQ(completions, 0);
  // The 45th frame reaches 0.75 s, the delay of 0.25 and the duration of 0.5 together.
  ui.Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(values.back(), 10);
  ui.Frames(30);
  EXPECT_EQ(completions, 1);

  Time::SetTimeScale(0);
  int frozen = 0;
  // This tween has no step callback, and its completion still has to come. With time scale 0 it
  // makes no progress, however many frames pass.
  Tweens::Value(*box, 0, 1, TweenSpec::Over(0.1).Then([&] { ++frozen; }), nullptr);
  ui.Frames(120);
  EXPECT_EQ(frozen, 0);
  Time::SetTimeScale(1);
  // 0.1 s is 6 frames; the seventh leaves room for rounding.
  ui.Frames(7);
  EXPECT_EQ(frozen, 1);
}

TEST_F(UiTest, TweenDiesWithItsTarget) {
  Object* box = CreateUiObject("Box", canvas);
  int steps = 0, done = 0;
  Tweens::Value(*box, 0, 1, TweenSpec::Over(1).Then([&] { ++done; }), [&](float) { ++steps; });
  TweenId move = Tweens::MoveLocalX(*box, 100, TweenSpec::Over(1).Looping(Loop::PingPong));
  ui.Frames(2);
  EXPECT_TRUE(Tweens::IsRunning(move));
  Destroy(box);  // at the end of the next frame
  ui.Frames(120);
  // Two steps from the frames before Destroy and one from the frame at whose end the box goes. The
  // completion is not called for a tween cut short, and the looping move ends as well.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(Tweens::IsRunning(move));
}

TEST_F(UiTest, MovesScalesAndRotations) {
  Object* box = CreateUiObject("Box", canvas);
  Tweens::MoveTo(*box, {100, 200, 0}, TweenSpec::Over(0.5).WithEase(Ease::EaseInOutQuad));
  Tweens::ScaleTo(*box, {2, 2, 1}, TweenSpec::Over(0.5));
  Tweens::RotateToZ(*box, 90, TweenSpec::Over(0.5));
  // 30 frames are the full 0.5 s, so all three tweens are read at their end values and the easing
  // makes no difference.
  ui.Frames(30);
  Vec3 p = RectTransform::Of(*box).WorldPosition();
  EXPECT_NEAR(p.x, 100, 1e-3);
  EXPECT_NEAR(p.y, 200, 1e-3);
  EXPECT_FLOAT_EQ(box->transform.localScale->x, 2);
  EXPECT_FLOAT_EQ(box->transform.localRotationZ, 90);
  // 25 is a speed in degrees a second, so one second takes the box from 90 to 115. A whole turn of
  // 360 would last 14.4 s.
  Tweens::RotateBy(*box, 360, 25, TweenSpec().Looping(Loop::Restart));
  ui.Frames(60);
  EXPECT_NEAR(box->transform.localRotationZ, 90 + 25, 0.5);
  Tweens::StopAll(*box);
  ui.Frames(10);
  // StopAll leaves the box at the angle it had reached; it neither jumps to the end nor goes back.
  EXPECT_NEAR(box->transform.localRotationZ, 90 + 25, 0.5);
}

TEST_F(UiTest, AlphaFadesAndALocalMovePingPongs) {
  Image* box = CreateImage("Box", canvas, "", {100, 100});
  box->color.Set(&engine::Color::a, 0.8f);
  // AlphaTo fades the image's own colour here, and the CanvasGroup on the object below. Halfway,
  // at frame 15, the image has gone from 0.8 to 0.4 and the group from 1 to 0.75.
  Tweens::AlphaTo(box->GetObject(), 0, TweenSpec::Over(0.5));
  Object* group = CreateUiObject("Group", canvas);
  auto* cg = group->AddBehaviour<CanvasGroup>();
  Tweens::AlphaTo(*group, 0.5f, TweenSpec::Over(0.5));
  Object* arrow = CreateUiObject("Arrow", canvas);
  // One leg lasts a second: x reaches 100 at frame 60, is back at 50 by frame 90 and at 0 by frame
  // 120.
  Tweens::MoveLocalX(*arrow, 100, TweenSpec::Over(1).Looping(Loop::PingPong));
  const struct {
    int frames;  // from the start, at 60 frames a second
    float boxAlpha, groupAlpha, x;
  } steps[] = {{15, 0.4f, 0.75f, 25},
               {30, 0, 0.5f, 50},
               {60, 0, 0.5f, 100},
               {90, 0, 0.5f, 50},
               {120, 0, 0.5f, 0}};
  int at = 0;
  for (const auto& s : steps) {
    // The table holds frame numbers from the start, so each round plays just the difference, such
    // as 60 - 30 = 30.
    ui.Frames(s.frames - at);
    at = s.frames;
    EXPECT_NEAR(box->color->a, s.boxAlpha, 0.02f) << s.frames;
    EXPECT_NEAR(cg->alpha, s.groupAlpha, 0.02f) << s.frames;
    EXPECT_NEAR(arrow->transform.localPosition->x, s.x, 1.f) << s.frames;
  }
}

TEST_F(UiTest, RichLabelShowsAnEscapedNameVerbatim) {
  Label* l = CreateLabel("Name", canvas, "");
  l->richText = true;
  // The name alone is escaped, so the gold and superscript tags around it still act as markup and
  // are absent from the text read back.
  l->text = "<color=#FFD700>" + EscapeRichText("Evil<color=#FF0000>X</color>") +
            "</color> 3<sup>rd</sup>";
  EXPECT_EQ(ui.Read("Name"), "Evil<color=#FF0000>X</color> 3rd");
}

// Logs the calls a trigger area makes. Stay is told again while the overlap lasts, so a repeat of
// the last entry is dropped; the log then does not depend on how many frames the overlap took.
struct TriggerLog : Behaviour, TriggerHandler {
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(TriggerArea& o) override { log->push_back("enter " + o.GetObject().Name()); }
  void OnTriggerStay(TriggerArea& o) override {
    if (log->empty() || log->back() != "stay " + o.GetObject().Name())
      log->push_back("stay " + o.GetObject().Name());
  }
  void OnTriggerExit(TriggerArea& o) override { log->push_back("exit " + o.GetObject().Name()); }
};

TEST_F(UiTest, TriggerAreasTellEnterStayAndExit) {
  std::vector<std::string> log;
  Object* area = CreateUiObject("Area", canvas, {200, 200});
  area->AddBehaviour<TriggerArea>();
  area->AddBehaviour<TriggerLog>()->log = &log;
  Object* card = CreateUiObject("Card", canvas, {50, 50});
  TriggerArea* cardArea = card->AddBehaviour<TriggerArea>();
  // Far enough off that the card is clear of the 200 wide area; at 20 the two overlap.
  RectTransform::Of(*card).SetAnchoredPosition({500, 0});
  ui.Frames(2);
  EXPECT_TRUE(log.empty());
  RectTransform::Of(*card).SetAnchoredPosition({20, 0});
  ui.Frames(3);
  RectTransform::Of(*card).SetAnchoredPosition({500, 0});
  ui.Frames(1);
  RectTransform::Of(*card).SetAnchoredPosition({0, 0});
  // The first step of an overlap tells both enter and stay, so one frame is enough for the second
  // pair of entries.
  ui.Frames(1);
  cardArea->SetEnabled(false);  // ends the pair at once
  ui.Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Card", "stay Card", "exit Card", "enter Card",
                                           "stay Card", "exit Card"}));
}

// Runs a function given by the test on enter. It must be set before the first overlap, since
// calling an empty std::function throws.
struct TriggerAction : Behaviour, TriggerHandler {
  std::function<void()> onEnter;
  void OnTriggerEnter(TriggerArea&) override { onEnter(); }
};

TEST_F(UiTest, TriggerHandlersMayRemoveAndAddAreasWhileAStepTellsItsPairs) {
  std::vector<std::string> log;
  Object* area = CreateUiObject("Area", canvas, {200, 200});
  area->AddBehaviour<TriggerArea>();
  area->AddBehaviour<TriggerLog>()->log = &log;
  TriggerArea* late = CreateUiObject("Late", canvas, {50, 50})->AddBehaviour<TriggerArea>();
  // Late overlaps the area from the start, so it has to be off for the first step to concern the
  // card alone.
  late->SetEnabled(false);
  Object* card = CreateUiObject("Card", canvas, {50, 50});
  card->AddBehaviour<TriggerArea>();
  // Told of its pair after the area, the card wakes the late area and destroys itself at once.
  card->AddBehaviour<TriggerAction>()->onEnter = [&] {
    late->SetEnabled(true);
    engine::DestroyImmediate(card);
  };
  ui.Frames(1);
  // The card's end closes its pair within the step, so exit follows enter with no stay between.
  // Late, woken in the middle of that step, is first told in the next one.
  EXPECT_EQ(log, (std::vector<std::string>{"enter Card", "exit Card"}));
  ui.Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Card", "exit Card", "enter Late", "stay Late"}));
}

struct SeenLog : Behaviour, VisibilityHandler {
  std::vector<std::string>* log = nullptr;
  void OnBecameVisible() override { log->push_back(GetObject().Name() + " visible"); }
  void OnBecameInvisible() override { log->push_back(GetObject().Name() + " hidden"); }
};

TEST_F(UiTest, VisibilityFollowsTheViewport) {
  std::vector<std::string> log;
  ScrollView* scroll = MakeScroll(canvas, 2000);
  Object* content = scroll->content.Get();
  auto add = [&](const char* name, float y) {
    Object* o = CreateUiObject(name, content, {100, 100});
    RectTransform rt = RectTransform::Of(*o);
    // Anchored to the middle of the content's top edge, so y counts down from there: -50 lies at
    // the very top and -1950 close to the bottom of the 2000.
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    rt.SetAnchoredPosition({0, y});
    o->AddBehaviour<SeenLog>()->log = &log;
  };
  add("Top", -50);
  add("Bottom", -1950);
  ui.Frames(2);
  // The view shows the first 500 of the content. Bottom was not in sight, and it gets no hidden
  // call for that.
  EXPECT_EQ(log, (std::vector<std::string>{"Top visible"}));
  scroll->SetVerticalNormalizedPosition(0);
  ui.Frames(1);
  // Now the last 500 are in view. The newly visible element is told before the one that left.
  EXPECT_EQ(log, (std::vector<std::string>{"Top visible", "Bottom visible", "Top hidden"}));
}

}  // namespace
