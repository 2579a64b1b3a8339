/*
 * Checks the layout arithmetic on plain values, without objects or a canvas: entries with
 * preferred and current sizes go in, slots with a top-left offset and a size come out.
 */
#include "engine/ui/layout_math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

LayoutEntry Entry(float prefW, float prefH) {
  LayoutEntry e;
  e.width.preferred = prefW;
  e.height.preferred = prefH;
  e.current = {prefW, prefH};
  return e;
}

TEST(LayoutMath, VerticalStackWithPaddingAndSpacing) {
  LinearLayout l;
  // The order is left, right, top, bottom.
  l.padding = {10, 10, 20, 5};
  l.spacing = 4;
  l.controlWidth = l.controlHeight = true;
  l.expandWidth = true;
  l.expandHeight = false;
  std::vector<LayoutEntry> kids{Entry(50, 30), Entry(80, 40)};
  // Axis 1 is the height, where children add up; axis 0 is the width, where the widest child
  // counts.
  EXPECT_FLOAT_EQ(LinearLayoutSize(l, kids, 1).preferred, 20 + 30 + 4 + 40 + 5);
  EXPECT_FLOAT_EQ(LinearLayoutSize(l, kids, 0).preferred, 10 + 80 + 10);
  auto slots = ArrangeLinear(l, kids, {300, 500});
  EXPECT_EQ(slots[0], (LayoutSlot{{10, 20}, {280, 30}}));
  EXPECT_EQ(slots[1], (LayoutSlot{{10, 54}, {280, 40}}));
}

TEST(LayoutMath, HorizontalForceExpandSharesTheRest) {
  LinearLayout l;
  l.vertical = false;
  l.controlWidth = l.controlHeight = true;
  std::vector<LayoutEntry> kids{Entry(100, 10), Entry(100, 10)};
  auto slots = ArrangeLinear(l, kids, {400, 50});
  // The 200 left over is split evenly: 100 + 100 each.
  EXPECT_FLOAT_EQ(slots[0].size.x, 200);
  EXPECT_FLOAT_EQ(slots[1].offset.x, 200);
  EXPECT_FLOAT_EQ(slots[1].size.y, 50);
}

TEST(LayoutMath, UncontrolledChildrenKeepTheirSize) {
  LinearLayout l;
  l.expandWidth = l.expandHeight = false;
  l.alignment = Alignment::UpperCenter;
  std::vector<LayoutEntry> kids{Entry(100, 10), Entry(60, 20)};
  auto slots = ArrangeLinear(l, kids, {200, 100});
  // Centred: (200 - 100) / 2 = 50.
  EXPECT_EQ(slots[0], (LayoutSlot{{50, 0}, {100, 10}}));
  EXPECT_EQ(slots[1], (LayoutSlot{{70, 10}, {60, 20}}));
}

TEST(LayoutMath, GridWrapsRows) {
  GridLayout g;
  g.padding.top = 30;
  g.cellSize = {100, 50};
  g.spacing = {10, 5};
  // Three columns need 320; a fourth would need 430.
  EXPECT_EQ(GridColumns(g, 330, 7), 3);
  EXPECT_EQ(GridPreferredSize(g, 7, 330), (Vec2{320, 30 + 3 * 50 + 2 * 5}));
  auto slots = ArrangeGrid(g, 7, {330, 500});
  // Index 4 is the second row and column: y is 30 + 50 + 5 = 85.
  EXPECT_EQ(slots[4], (LayoutSlot{{110, 85}, {100, 50}}));
}

}  // namespace
}  // namespace engine
