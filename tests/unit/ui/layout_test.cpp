/*
 * Checks rectangles, the canvas size setting, the layout groups and templates on real objects
 * under the fixture's canvas of 1080 by 1920. Values set on a rectangle are read back at once,
 * while sizes that a group or fitter decides are read after Canvas::ForceUpdateCanvases, when the
 * layout has run. The expected numbers are mostly written as sums, so that each padding, gap and
 * child can be told apart.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/ui/ui_runtime.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

TEST_F(UiTest, RectValuesReadBackExactly) {
  Object* o = CreateUiObject("Panel", canvas);
  RectTransform rt = RectTransform::Of(*o);
  rt.SetAnchors({0.1f, 0.2f}, {0.9f, 0.3f});
  rt.SetPivot({0, 1});
  rt.SetAnchoredPosition({12.5f, -7});
  rt.SetSizeDelta({-20, 40});
  EXPECT_EQ(rt.AnchorMin(), (Vec2{0.1f, 0.2f}));
  EXPECT_EQ(rt.AnchorMax(), (Vec2{0.9f, 0.3f}));
  EXPECT_EQ(rt.Pivot(), (Vec2{0, 1}));
  EXPECT_EQ(rt.AnchoredPosition(), (Vec2{12.5f, -7}));
  EXPECT_EQ(rt.SizeDelta(), (Vec2{-20, 40}));
  // The size is the anchors' share of the parent plus the size delta: 1080 * (0.9 - 0.1) - 20 =
  // 844, and 1920 * (0.3 - 0.2) + 40 = 232.
  EXPECT_NEAR(rt.Size().x, 1080 * 0.8f - 20, 1e-3);
  EXPECT_NEAR(rt.Size().y, 1920 * 0.1f + 40, 1e-3);
  rt.SetOffsetMin({5, 6});
  rt.SetOffsetMax({-5, -6});
  EXPECT_EQ(rt.OffsetMin(), (Vec2{5, 6}));
  EXPECT_EQ(rt.OffsetMax(), (Vec2{-5, -6}));
  // World: the pivot (top-left) sits at the anchors' reference point plus the anchored position.
  rt.SetOffsetMin({0, 0});
  rt.SetOffsetMax({0, 0});
  rt.SetAnchoredPosition({10, 0});
  Vec3 w = rt.WorldPosition();
  // The pivot (0, 1) picks the left and top edges of the anchored area: 108 + 10 = 118 across, and
  // 576 up from the bottom.
  EXPECT_NEAR(w.x, 1080 * 0.1f + 10, 1e-3);
  EXPECT_NEAR(w.y, 1920 * 0.3f, 1e-3);
  rt.SetWorldPosition({300, 400, 0});
  EXPECT_NEAR(rt.WorldPosition().x, 300, 1e-3);
  // A direct local write is picked up, and a world position survives a parent resize.
  o->transform.localPosition = {1, 2, 0};
  EXPECT_EQ(rt.LocalPosition().x, 1);
  Vec3 before = rt.WorldPosition();
  Object* child = CreateUiObject("Child", o);
  RectTransform crt = RectTransform::Of(*child);
  crt.SetAnchors({0, 1}, {0, 1});
  crt.SetAnchoredPosition({50, -50});
  Vec3 c1 = crt.WorldPosition();
  rt.SetSizeDelta({rt.SizeDelta().x, rt.SizeDelta().y + 100});
  Vec3 c2 = crt.WorldPosition();
  EXPECT_EQ(rt.WorldPosition().x, before.x);
  EXPECT_NEAR(c2.y, c1.y, 1e-3);  // pivot at the top: the top stays, the child with it
}

// A value is taken only if it is two positive numbers joined by x or X with nothing after them.
// Otherwise the default stays and a warning is logged; an unset value keeps the default silently.
TEST_F(UiTest, RootCanvasSizeIsASetting) {
  const Vec2 portrait{1080, 1920};
  const struct {
    const char* value;  // nullptr: not set
    Vec2 size;
    bool warned;
  } cases[] = {
      {nullptr, portrait, false},
      {"720x1280", {720, 1280}, false},
      {"1920X1080", {1920, 1080}, false},
      {"wide", portrait, true},
      {"720x", portrait, true},
      {"720x1280px", portrait, true},
      {"0x1920", portrait, true},
      {"-720x1280", portrait, true},
      {"", portrait, true},
  };
  for (const auto& c : cases) {
    // The default is static, so a size taken in one case would carry over to the next. It is put
    // back before each case, and after the loop for later tests.
    Canvas::DefaultPixelSize = portrait;
    platform::Settings settings;
    if (c.value) settings.Set(platform::setting::kUiCanvasSize, c.value);
    // Made before the settings are applied, to catch their warning, and anew for each case, so
    // that an earlier warning is not counted again.
    LogCapture log;
    ApplyUiSettings(settings);
    EXPECT_EQ(Canvas::DefaultPixelSize.x, c.size.x) << (c.value ? c.value : "unset");
    EXPECT_EQ(Canvas::DefaultPixelSize.y, c.size.y) << (c.value ? c.value : "unset");
    EXPECT_EQ(log.Contains("ui.canvas_size"), c.warned) << (c.value ? c.value : "unset");
    // An accepted size also has to reach canvases created afterwards.
    if (c.value && !c.warned) {
      EXPECT_EQ(CreateCanvas("Other")->GetBehaviour<Canvas>()->PixelSize().y, c.size.y);
    }
  }
  Canvas::DefaultPixelSize = portrait;
}

TEST_F(UiTest, StackedContentSizesAreRightAfterAForcedUpdate) {
  Object* list = CreateUiObject("List", canvas, {600, 0});
  auto* group = list->AddBehaviour<VerticalLayoutGroup>();
  group->padding = {10, 10, 20, 30};
  group->spacing = 5;
  group->childForceExpandHeight = false;
  auto* fitter = list->AddBehaviour<ContentSizeFitter>();
  // The list's height starts at 0 and comes from the group's preferred height; its width stays at
  // 600.
  fitter->verticalFit = ContentSizeFitter::Fit::PreferredSize;
  for (int i = 0; i < 3; ++i) {
    Object* row = CreateUiObject("Row" + std::to_string(i), list, {10, 10});
    row->AddBehaviour<LayoutElement>()->preferredHeight = 100;
  }
  Label* text = CreateLabel("Text", list,
                            "a long text that wraps over several lines of this narrow list", 40);
  Object* skipped = CreateUiObject("Badge", list, {50, 50});
  skipped->AddBehaviour<LayoutElement>()->ignoreLayout = true;
  // One call has to settle widths before heights: the label's height follows from its wrapping at
  // 600 - 10 - 10 = 580, and the list's height follows from the label's.
  Canvas::ForceUpdateCanvases();
  float textHeight = RectTransform::Of(text->GetObject()).Size().y;
  EXPECT_GT(textHeight, 100);  // wrapped to several lines at the list's width
  // Top padding, three rows, three gaps between four children, the text and the bottom padding.
  // The badge ignores the layout, so it adds neither height nor a gap.
  EXPECT_NEAR(RectTransform::Of(*list).Size().y, 20 + 3 * 100 + 3 * 5 + textHeight + 30, 0.01);
  RectTransform row1 = RectTransform::Of(*list->Find("Row1"));
  EXPECT_NEAR(row1.Size().x, 580, 1e-3);
  // World y grows upwards, so the distance from the top is the difference of the YMax values: 20
  // of padding, then Row0 and one gap.
  EXPECT_NEAR(RectTransform::Of(*list).WorldRect().YMax() - row1.WorldRect().YMax(), 20 + 105,
              1e-3);
  EXPECT_EQ(RectTransform::Of(*skipped).Size(), (Vec2{50, 50}));
}

TEST_F(UiTest, GridAndHorizontalGroups) {
  Object* grid = CreateUiObject("Grid", canvas, {330, 10});
  auto* g = grid->AddBehaviour<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 10};
  g->padding.Set(&engine::Padding::top, 30);
  grid->AddBehaviour<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
  for (int i = 0; i < 7; ++i) CreateUiObject("Cell", grid);
  Object* bar = CreateUiObject("Bar", canvas, {400, 80});
  auto* h = bar->AddBehaviour<HorizontalLayoutGroup>();
  h->padding = {10, 10, 0, 0};
  h->spacing = 20;
  Object* a = CreateUiObject("A", bar);
  Object* b = CreateUiObject("B", bar);
  Canvas::ForceUpdateCanvases();
  // Three columns fit into 330, so seven cells make three rows with two gaps: 30 + 150 + 20 = 200.
  EXPECT_NEAR(RectTransform::Of(*grid).Size().y, 30 + 3 * 50 + 2 * 10, 1e-3);
  EXPECT_EQ(RectTransform::Of(*grid->GetChild(4)).Size(), (Vec2{100, 50}));
  // 400 less 20 of padding and a gap of 20 leaves 360, so 180 for each child; B then starts at 10
  // + 180 + 20 = 210.
  EXPECT_NEAR(RectTransform::Of(*a).Size().x, 180, 1e-3);
  EXPECT_NEAR(RectTransform::Of(*b).WorldRect().x - RectTransform::Of(*bar).WorldRect().x, 210,
              1e-3);
}

}  // namespace

#include "engine/resource/template.h"
#include "engine/ui/widgets.h"

namespace {

TEST_F(UiTest, TemplatesCarryRectsColoursAndUiEnums) {
  auto t = Templates::FromText("test/panel", R"({
    "name": "Panel", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [-40, 300], "position": [0, -20]},
    "components": [{"type": "Image", "fields": {"sprite": "sprites/Ui#Panel", "color": "#FF000080"}},
                   {"type": "VerticalLayoutGroup", "fields": {"padding": [1, 2, 3, 4], "childAlignment": "MiddleCenter"}}],
    "children": [{"name": "Title", "rect": {"stretch": true},
                  "components": [{"type": "Label", "fields": {"text": "Hi", "alignment": "LowerRight", "color": [0, 1, 0]}},
                                 {"type": "LayoutElement", "fields": {"ignoreLayout": true}}]}]})");
  ASSERT_NE(t, nullptr);
  Object* panel = Templates::Instantiate(t, canvas);
  ASSERT_NE(panel, nullptr);
  RectTransform rt = RectTransform::Of(*panel);
  EXPECT_EQ(rt.AnchorMin(), (Vec2{0, 1}));
  EXPECT_EQ(rt.Pivot(), (Vec2{0.5f, 1}));
  EXPECT_EQ(rt.AnchoredPosition(), (Vec2{0, -20}));
  // The anchors span the parent's width, so -40 is taken off 1080; they meet in y, so 300 is the
  // height itself.
  EXPECT_EQ(rt.Size(), (Vec2{1040, 300}));
  // The last pair of digits is the alpha: 0x80 is 128.
  EXPECT_EQ(panel->GetBehaviour<Image>()->color, Color::Rgba8(255, 0, 0, 128));
  auto* group = panel->GetBehaviour<VerticalLayoutGroup>();
  EXPECT_EQ(group->padding, (Padding{1, 2, 3, 4}));
  EXPECT_EQ(group->childAlignment, Alignment::MiddleCenter);
  Label* title = panel->Find("Title")->GetBehaviour<Label>();
  EXPECT_EQ(title->alignment, Alignment::LowerRight);
  // Three numbers in the template leave alpha at 1.
  EXPECT_EQ(title->color, (Color{0, 1, 0, 1}));
  // Stretching gives the title the panel's full size, and ignoreLayout keeps the group's padding
  // from cutting into it.
  EXPECT_EQ(RectTransform::Of(title->GetObject()).Size(), (Vec2{1040, 300}));
}

}  // namespace
