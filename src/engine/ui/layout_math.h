#pragma once

#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/ui/geometry.h"

// The arithmetic of layout groups over plain numbers. Slots are given as offsets of a child's
// top-left corner from the container's top-left corner (x to the right, y downwards).
namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  friend bool operator==(const Padding&, const Padding&) = default;
  ENGINE_FIELDS(left, right, top, bottom)
};

enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// One axis of a layout entry: minimum, preferred and flexible size (flexible 0 = none).
struct AxisSize {
  float min = 0, preferred = 0, flexible = 0;
};

struct LayoutEntry {
  AxisSize width, height;
  Vec2 current;  // the child's own size, used on an axis the group does not control
};

struct LinearLayout {
  bool vertical = true;
  Padding padding;
  float spacing = 0;
  Alignment alignment = Alignment::UpperLeft;
  bool controlWidth = false, controlHeight = false;
  bool expandWidth = true, expandHeight = true;
};

struct GridLayout {
  Padding padding;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Alignment alignment = Alignment::UpperLeft;
};

struct LayoutSlot {
  Vec2 offset;
  Vec2 size;
  friend bool operator==(const LayoutSlot&, const LayoutSlot&) = default;
};

// Minimum/preferred/flexible size of the group itself on one axis (0 = x, 1 = y).
AxisSize LinearLayoutSize(const LinearLayout& layout, const std::vector<LayoutEntry>& children,
                          int axis);
std::vector<LayoutSlot> ArrangeLinear(const LinearLayout& layout,
                                      const std::vector<LayoutEntry>& children, Vec2 container);

// Columns that fit the width (at least 1); the preferred size for a given width.
int GridColumns(const GridLayout& grid, float width, int count);
Vec2 GridPreferredSize(const GridLayout& grid, int count, float width);
std::vector<LayoutSlot> ArrangeGrid(const GridLayout& grid, int count, Vec2 container);

}  // namespace engine
