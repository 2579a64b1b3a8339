// A frame drawn through PartialRedraw over the frame before must equal the same frame drawn whole,
// pixel for pixel, whatever changed; and it draws only part of the screen when little changed.
#include "engine/render/partial_redraw.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/painter.h"
#include "engine/ui/factory.h"
#include "engine/ui/ui_system.h"
#include "support/engine_test.h"
#include "support/redraw_check.h"
#include "support/ui_driver.h"

using namespace engine;

namespace {

using Drawn = PartialRedraw::Drawn;

// A screen with what the renderer draws differently: plain and rounded boxes, a circle, a scaled
// picture, texts (one overflowing its rectangle), a radial chart, and rows in a clipping viewport.
struct Scene {
  // Plain pointers into the object tree: Scene has no destructor and frees nothing, and card must
  // not be used once a case has destroyed it.
  Object* canvas = nullptr;
  Image* card = nullptr;
  Label* cardName = nullptr;
  Label* overflowing = nullptr;
  Image* picture = nullptr;
  Object* viewport = nullptr;
  Object* content = nullptr;
  Object* rowA = nullptr;
  Object* rowB = nullptr;

  Scene() {
    canvas = CreateCanvas("Canvas");
    // Covers 1000 by 1800 of a 1080 by 1920 screen, about 87 percent, so a change of its colour is
    // too large for a partial redraw.
    Image* panel = CreateImage("Panel", canvas, "", {1000, 1800});
    panel->color = Color::Rgba8(0x24, 0x2E, 0x40);
    Image* circle = CreateImage("Circle", canvas, "sprites/Players#Shade", {700, 700});
    // Half transparent, so drawing it again over pixels that were not cleared would blend to
    // another colour and show up in the comparison.
    circle->color = {1, 1, 1, 0.5f};
    picture = CreateImage("Picture", canvas, "Images/facilities/FacilitiesGreenButton", {430, 130});
    RectTransform::Of(picture->GetObject()).SetAnchoredPosition({-150, 300});
    auto* chart = CreateUiObject("Chart", canvas, {300, 300})->AddBehaviour<RadialPolygon>();
    chart->color = {0.9f, 0.4f, 0.1f, 0.8f};
    chart->verticesDistances = {1, 0.5f, 0.8f, 0.3f, 0.9f, 0.6f};
    RectTransform::Of(chart->GetObject()).SetAnchoredPosition({250, -300});
    overflowing =
        CreateLabel("Overflowing", canvas, "A line far longer than its box", 40, {200, 50});
    // Unwrapped, the line runs past its 200-wide box, so redrawing the box alone would leave stale
    // letters outside it.
    overflowing->wrap = false;
    overflowing->color = {1, 1, 1, 1};
    RectTransform::Of(overflowing->GetObject()).SetAnchoredPosition({-200, -500});
    viewport = CreateUiObject("Viewport", canvas, {600, 400});
    viewport->AddBehaviour<Mask>();
    RectTransform::Of(*viewport).SetAnchoredPosition({0, -750});
    content = CreateUiObject("Content", viewport, {600, 400});
    rowA = &CreateImage("RowA", content, "sprites/Ui#Row", {560, 150})->GetObject();
    RectTransform::Of(*rowA).SetAnchoredPosition({0, 150});
    rowB = &CreateImage("RowB", content, "sprites/Ui#Row", {560, 150})->GetObject();
    // The rows are 150 high and their centres 90 apart, so they overlap by 60; without that
    // overlap, changing their order would alter no pixels.
    RectTransform::Of(*rowB).SetAnchoredPosition({40, 60});
    CreateLabel("RowAName", rowA, "Marcus Reyes", 40, {500, 60});
    card = CreateImage("Card", canvas, "sprites/Players#NoArtCard", {108, 100});
    cardName = CreateLabel("CardName", &card->GetObject(), "Reyes", 30, {108, 40});
    RectTransform::Of(card->GetObject()).SetAnchoredPosition({-300, 250});
  }
  void Move(Object& o, Vec2 by) {
    RectTransform rt = RectTransform::Of(o);
    rt.SetAnchoredPosition(rt.AnchoredPosition() + by);
  }
};

class PartialRedrawTest : public EngineTest {
 protected:
  UiDriver ui;
};

// Each case draws the scene once, makes one change and draws again over the kept pixels. The
// result must match a whole redraw, and the kind of drawing must be the one the table expects.
TEST_F(PartialRedrawTest, EachChangeRedrawsAsTheWholeScreenWould) {
  const struct {
    const char* name;
    std::function<void(Scene&)> change;
    Drawn drawn;
  } cases[] = {
      {"nothing", [](Scene&) {}, Drawn::Nothing},
      {"the card moves over the circle and the picture",
       [](Scene& s) {
         // Fractional steps put the card's edges between pixels, where a damage rectangle rounded
         // the wrong way would leave a seam.
         s.Move(s.card->GetObject(), {37.5f, 41.3f});
       },
       Drawn::Damage},
      {"the card lands on the picture",
       [](Scene& s) {
         // From (-300, 250) this step leads to (-150, 300), exactly where the picture sits.
         s.Move(s.card->GetObject(), {150, 50});
       },
       Drawn::Damage},
      {"the card's name changes", [](Scene& s) { s.cardName->SetText("Marcus"); }, Drawn::Damage},
      {"an overflowing text changes",
       [](Scene& s) { s.overflowing->SetText("Another line, still longer than its box"); },
       Drawn::Damage},
      {"a row comes in front of the one it overlaps", [](Scene& s) { s.rowA->SetAsLastSibling(); },
       Drawn::Damage},
      {"the viewport's content scrolls",
       [](Scene& s) {
         // Only the parent moves; the rows shift on screen although their own positions stay the
         // same, and the viewport still clips them.
         s.Move(*s.content, {0, 90});
       },
       Drawn::Damage},
      {"the picture fades", [](Scene& s) { s.picture->color.Set(&Color::a, 0.4f); }, Drawn::Damage},
      {"the picture turns", [](Scene& s) { s.picture->GetObject().transform.localRotationZ = 30; },
       Drawn::Damage},
      {"the card goes", [](Scene& s) { DestroyImmediate(&s.card->GetObject()); }, Drawn::Damage},
      {"a label arrives",
       [](Scene& s) {
         CreateLabel("New", s.canvas, "Arrived", 36, {300, 60});
       },
       Drawn::Damage},
      {"fifty boxes arrive",
       [](Scene& s) {
         // At most 50 times 100 square units, a tiny area, yet the whole screen is expected: here
         // it is the number of changes that counts.
         for (int i = 0; i < 50; ++i) CreateImage("Box", s.canvas, "", {10, 10});
       },
       Drawn::Whole},
      {"the panel changes colour",
       [](Scene& s) {
         s.canvas->FindDeepChild("Panel")->GetBehaviour<Image>()->color = {0.3f, 0.3f, 0.3f, 1};
       },
       Drawn::Whole},
  };
  for (const auto& c : cases) {
    // Starts every case from a fresh engine, so one case's change cannot reach the next.
    ResetEngine();
    Scene scene;
    // The canvas keeps its pixels and redraw remembers the frame that made them, so both must live
    // through the two draws.
    SoftwareCanvas kept(1080, 1920);
    PartialRedraw redraw;
    Drawn drawn{};
    ASSERT_TRUE(RedrawsAsWhole(redraw, kept, Ui::Prepare(), "first", &drawn));
    // There is no earlier frame to compare with, so the first draw is always whole.
    EXPECT_EQ(drawn, Drawn::Whole) << c.name;
    c.change(scene);
    ui.Frames(1);
    EXPECT_TRUE(RedrawsAsWhole(redraw, kept, Ui::Prepare(), "change", &drawn)) << c.name;
    EXPECT_EQ(drawn, c.drawn) << c.name;
    if (drawn == Drawn::Damage) {
      float area = 0;
      // Overlapping rectangles are counted twice, so the sum can only overstate the area; even so
      // it must stay below half the screen.
      for (const Rect& r : redraw.Damage()) area += r.w * r.h;
      EXPECT_LT(area, 1080.f * 1920.f / 2) << c.name;
    }
  }
}

// A new target, or one that lost its pixels, is drawn whole.
TEST_F(PartialRedrawTest, ANewOrLostTargetIsDrawnWhole) {
  Scene scene;
  PartialRedraw redraw;
  SoftwareCanvas kept(1080, 1920);
  Drawn drawn{};
  ASSERT_TRUE(RedrawsAsWhole(redraw, kept, Ui::Prepare(), "first", &drawn));
  SoftwareCanvas smaller(540, 960);
  // The same redraw object now meets a target of another size, so what it remembers of the first
  // one cannot be reused.
  EXPECT_TRUE(RedrawsAsWhole(redraw, smaller, Ui::Prepare(), "resized", &drawn));
  EXPECT_EQ(drawn, Drawn::Whole);
  EXPECT_EQ(redraw.Draw(smaller.painter(), Ui::Prepare()), Drawn::Nothing);
  // Nothing in the scene has changed since the last draw, so only this call can cause the whole
  // redraw that follows.
  redraw.Invalidate();
  EXPECT_EQ(redraw.Draw(smaller.painter(), Ui::Prepare()), Drawn::Whole);
  // A target that keeps nothing is drawn whole on a change, and not at all without one.
  scene.Move(scene.card->GetObject(), {10, 0});
  ui.Frames(1);
  // The last argument marks a target that keeps nothing: the small move, which would otherwise be
  // drawn as damage, now needs the whole screen.
  EXPECT_EQ(redraw.Draw(smaller.painter(), Ui::Prepare(), kBackground, true), Drawn::Whole);
  EXPECT_EQ(redraw.Draw(smaller.painter(), Ui::Prepare(), kBackground, true), Drawn::Nothing);
}

// A card dragged in small steps redraws only around itself, frame after frame.
TEST_F(PartialRedrawTest, ADraggedCardRedrawsOnlyAroundItself) {
  Scene scene;
  PartialRedraw redraw;
  SoftwareCanvas kept(1080, 1920);
  ASSERT_TRUE(RedrawsAsWhole(redraw, kept, Ui::Prepare(), "first"));
  // Sixteen steps carry the card from (-300, 250) to about (79, -729), across other objects on the
  // way, so errors left by one step would show in a later one.
  for (int step = 0; step < 16; ++step) {
    scene.Move(scene.card->GetObject(), {23.7f, -61.2f});
    ui.Frames(1);
    Drawn drawn{};
    ASSERT_TRUE(RedrawsAsWhole(redraw, kept, Ui::Prepare(), "drag", &drawn)) << step;
    ASSERT_EQ(drawn, Drawn::Damage) << step;
    float area = 0;
    for (const Rect& r : redraw.Damage()) area += r.w * r.h;
    // The card is 108 by 100, so its old and new places together cover at most 21,600; the limit
    // of 40,000 leaves room for margins.
    EXPECT_LT(area, 200.f * 200.f) << step;
  }
}

}  // namespace
