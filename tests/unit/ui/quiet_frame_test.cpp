#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "ui_fixture.h"

namespace {

using namespace engine;

// A fitted list of two labels, an image in a group, a trigger area and a watched object.
class QuietFrameTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    list = CreateUiObject("List", canvas, {400, 0});
    list->AddBehaviour<VerticalLayoutGroup>()->childForceExpandHeight = false;
    list->AddBehaviour<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    first = CreateLabel("First", list, "One", 36);
    second = CreateLabel("Second", list, "Two", 36);
    group = CreateUiObject("Group", canvas, {100, 100})->AddBehaviour<CanvasGroup>();
    icon = CreateImage("Icon", &group->GetObject(), "", {50, 50});
    ui.Frames(3);
  }
  // The draw item of the graphic, as the last Prepare listed it.
  const DrawItem* ItemOf(const Graphic* g) const {
    for (const DrawItem& item : Ui::LastDrawList())
      if (item.graphic == g) return &item;
    return nullptr;
  }
  Object* list = nullptr;
  Label* first = nullptr;
  Label* second = nullptr;
  CanvasGroup* group = nullptr;
  Image* icon = nullptr;
};

TEST_F(QuietFrameTest, AFrameWhereNothingChangedDoesNoPass) {
  const Ui::PrepareCounts before = Ui::Counts();
  ui.Frames(5);
  EXPECT_EQ(Ui::Counts().passes, before.passes);
  EXPECT_EQ(Ui::Counts().skipped, before.skipped + 5);
  ASSERT_NE(ItemOf(first), nullptr);
}

// Each change, however it is written, is laid out and listed in the next frame.
TEST_F(QuietFrameTest, EveryKindOfChangeIsSeenInTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> seen;
  };
  const float listHeight = RectTransform::Of(*list).Size().y;
  const Case cases[] = {
      {"a label's new text, written directly", [&] { first->text = "One\nline more"; },
       [&] { return RectTransform::Of(*list).Size().y > listHeight; }},
      {"a label hidden", [&] { second->GetObject().SetActive(false); },
       [&] { return ItemOf(second) == nullptr; }},
      {"a position written directly",
       [&] {
         group->GetObject().transform.localPosition = {120, 30, 0};
       },
       [&] { return ItemOf(icon) && ItemOf(icon)->state.rect.x > 400; }},
      {"a group's alpha written directly", [&] { group->alpha = 0.25f; },
       [&] { return ItemOf(icon) && ItemOf(icon)->state.alpha == 0.25f; }},
      {"a rectangle set",
       [&] {
         RectTransform::Of(icon->GetObject()).SetSizeDelta({80, 20});
       },
       [&] { return ItemOf(icon) && ItemOf(icon)->state.rect.w == 80; }},
      {"a graphic switched off", [&] { icon->SetEnabled(false); },
       [&] { return ItemOf(icon) == nullptr; }},
      {"a new object", [&] { CreateLabel("Third", list, "Three", 36); },
       [&] { return RectTransform::Of(*list).Size().y > listHeight; }},
  };
  for (const Case& c : cases) {
    ui.Frames(2);  // quiet again
    const int64_t passes = Ui::Counts().passes;
    c.change();
    ui.Frames(1);
    EXPECT_GT(Ui::Counts().passes, passes) << c.what;
    EXPECT_TRUE(c.seen()) << c.what;
  }
}

// The passes' own writes of equal values count nothing: a change is laid out, then the frames
// are quiet again.
TEST_F(QuietFrameTest, AfterAChangeTheFramesGoQuietAgain) {
  const Ui::PrepareCounts before = Ui::Counts();
  first->SetText("One\nline more");
  ui.Frames(5);
  const Ui::PrepareCounts after = Ui::Counts();
  EXPECT_GE(after.passes - before.passes, 1);
  EXPECT_LE(after.passes - before.passes, 2);  // the second only when the first moved rects
  EXPECT_GE(after.skipped - before.skipped, 3);
}

// As a template sets fields: by name, through the type registry.
TEST_F(QuietFrameTest, AFieldWrittenByNameIsSeenInTheNextFrame) {
  const float listHeight = RectTransform::Of(*list).Size().y;
  const int64_t passes = Ui::Counts().passes;
  struct SetFontSize : FieldVisitor {
    void Visit(std::string_view name, const FieldRef& f) override {
      if (name == "fontSize") f.setInt(f.ptr, 72);
    }
  } visitor;
  TypeRegistry::Of<Label>()->visitFields(*second, visitor);
  ui.Frames(1);
  EXPECT_GT(Ui::Counts().passes, passes);
  EXPECT_GT(RectTransform::Of(*list).Size().y, listHeight);
}

#ifndef NDEBUG
// The check behind the mark, in builds with assertions: a value changed behind the counter's
// back stops the frame, naming where.
TEST_F(QuietFrameTest, AWriteTheCountMissesStopsTheFrame) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        const_cast<Color&>(*icon->color).a = 0.5f;  // not a way the game can write
        ui.Frames(1);
      },
      "UI write not counted between frames: Canvas/Group/Icon \\[Image\\]");
}
#endif

TEST_F(QuietFrameTest, ATweenKeepsEveryFrameLaidOut) {
  const int64_t passes = Ui::Counts().passes;
  Tweens::MoveTo(group->GetObject(), {300, 0, 0}, TweenSpec::Over(1.0));
  ui.Frames(10);
  EXPECT_GE(Ui::Counts().passes, passes + 10);
}

struct Watch : Behaviour, VisibilityHandler, TriggerHandler {
  std::vector<std::string>* log = nullptr;
  void OnBecameVisible() override { log->push_back("visible"); }
  void OnBecameInvisible() override { log->push_back("hidden"); }
  void OnTriggerEnter(TriggerArea&) override { log->push_back("enter"); }
  void OnTriggerExit(TriggerArea&) override { log->push_back("exit"); }
};

// After quiet frames, a move still tells what came into view and which areas met.
TEST_F(QuietFrameTest, VisibilityAndTriggersFollowAChangeAfterQuietFrames) {
  std::vector<std::string> log;
  Object* watched = CreateUiObject("Watched", canvas, {50, 50});
  watched->transform.localPosition = {5000, 0, 0};  // off the screen
  watched->AddBehaviour<TriggerArea>();
  watched->AddBehaviour<Watch>()->log = &log;
  CreateUiObject("Other", canvas, {50, 50})->AddBehaviour<TriggerArea>();
  ui.Frames(5);
  EXPECT_TRUE(log.empty());
  watched->transform.localPosition = {10, 0, 0};  // on the screen, over the other area
  ui.Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "visible"}));  // triggers step first
  log.clear();
  RectTransform::Of(*watched).SetAnchoredPosition({5000, 0});
  ui.Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"exit", "hidden"}));
}

}  // namespace
