/*
 * Computes group sizes and child slots from plain numbers, with no access to objects. Linear
 * groups treat their two axes differently: along the main axis children share the space, across it
 * each child is sized alone. ArrangeLinear reuses LinearLayoutSize for its totals, and both read
 * children through EntryAxis, so measuring and arranging agree. Grids derive everything from the
 * column count that GridColumns gives.
 */
#include "engine/ui/layout_math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const AxisSize& Axis(const LayoutEntry& e, int axis) {
  return axis == 0 ? e.width : e.height;
}
float Along(Vec2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// 0 = start (left/top), 0.5 = centre, 1 = end.
float AlignFactor(Alignment a, int axis) {
  // Relies on the enumerators being listed row by row, three to a row: LowerCenter is 7, so column
  // 1 and row 2, giving 0.5 across and 1 down.
  int i = static_cast<int>(a);
  int col = i % 3, row = i / 3;
  return (axis == 0 ? col : row) * 0.5f;
}

struct AxisFrame {
  float before, after, inner;
};

// The inner size goes negative when the padding is larger than the container.
AxisFrame Frame(const Padding& p, int axis, float container) {
  float before = axis == 0 ? p.left : p.top;
  float after = axis == 0 ? p.right : p.bottom;
  return {before, after, container - before - after};
}

bool Controls(const LinearLayout& l, int axis) {
  return axis == 0 ? l.controlWidth : l.controlHeight;
}
bool Expands(const LinearLayout& l, int axis) {
  return axis == 0 ? l.expandWidth : l.expandHeight;
}

// The child's sizes as this group sees them. An uncontrolled axis pins minimum and preferred to
// the child's current size, and forced expansion gives it a flexible share of at least 1.
AxisSize EntryAxis(const LinearLayout& l, const LayoutEntry& e, int axis) {
  AxisSize s = Axis(e, axis);
  if (!Controls(l, axis)) {
    float size = Along(e.current, axis);
    s.min = s.preferred = size;
  }
  s.preferred = std::max(s.preferred, s.min);
  if (Expands(l, axis)) s.flexible = std::max(s.flexible, 1.f);
  return s;
}

}  // namespace

AxisSize LinearLayoutSize(const LinearLayout& l, const std::vector<LayoutEntry>& children,
                          int axis) {
  const Padding& p = l.padding;
  float pad = axis == 0 ? p.left + p.right : p.top + p.bottom;
  // True when the axis is the one children are lined up on: y for a vertical group, x for a
  // horizontal one.
  bool main = (axis == 1) == l.vertical;
  AxisSize total;
  for (const auto& c : children) {
    AxisSize s = EntryAxis(l, c, axis);
    if (main) {
      total.min += s.min;
      total.preferred += s.preferred;
      total.flexible += s.flexible;
    } else {
      total.min = std::max(total.min, s.min);
      total.preferred = std::max(total.preferred, s.preferred);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  if (main && children.size() > 1) {
    // Gaps lie between children only: three children preferring 100 with spacing 10 and padding 5
    // + 5 total 300 + 20 + 10 = 330.
    float gaps = l.spacing * static_cast<float>(children.size() - 1);
    total.min += gaps;
    total.preferred += gaps;
  }
  total.min += pad;
  total.preferred += pad;
  return total;
}

std::vector<LayoutSlot> ArrangeLinear(const LinearLayout& l,
                                      const std::vector<LayoutEntry>& children, Vec2 container) {
  std::vector<LayoutSlot> slots(children.size());
  for (int axis = 0; axis < 2; ++axis) {
    AxisFrame f = Frame(l.padding, axis, Along(container, axis));
    bool main = (axis == 1) == l.vertical;
    float align = AlignFactor(l.alignment, axis);
    if (!main) {
      for (size_t i = 0; i < children.size(); ++i) {
        AxisSize s = EntryAxis(l, children[i], axis);
        // A flexible child fills the inner size, others stop at their preferred size, and neither
        // goes below its minimum. With inner 300, minimum 50 and preferred 120 that is 300 or 120.
        // Raising the upper bound to the minimum keeps clamp's bounds in order.
        float size = Controls(l, axis)
                         ? std::clamp(f.inner, s.min,
                                      s.flexible > 0 ? std::max(f.inner, s.min) : s.preferred)
                         : Along(children[i].current, axis);
        float offset = f.before + (f.inner - size) * align;
        (axis == 0 ? slots[i].offset.x : slots[i].offset.y) = offset;
        (axis == 0 ? slots[i].size.x : slots[i].size.y) = size;
      }
      continue;
    }
    AxisSize total = LinearLayoutSize(l, children, axis);
    float pad = f.before + f.after;
    // The totals include padding but the inner size does not, so it is taken off before comparing.
    // Gaps stay in both totals.
    float totalMin = total.min - pad, totalPref = total.preferred - pad;
    float lerp = 1, flexMul = 0;
    // Too little room moves each child from preferred towards minimum by the same fraction:
    // minimum 100, preferred 300 and inner 200 give 0.5. Spare room is split by flexible weight:
    // inner 400 with a total weight of 2 gives 50 per unit.
    if (f.inner < totalPref)
      lerp = totalPref > totalMin
                 ? std::clamp((f.inner - totalMin) / (totalPref - totalMin), 0.f, 1.f)
                 : 1.f;
    else if (total.flexible > 0)
      flexMul = (f.inner - totalPref) / total.flexible;
    float used = 0;
    std::vector<float> sizes(children.size()), extents(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
      AxisSize s = EntryAxis(l, children[i], axis);
      float extent = s.min + (s.preferred - s.min) * lerp + s.flexible * flexMul;
      extents[i] = extent;
      sizes[i] = Controls(l, axis) ? extent : Along(children[i].current, axis);
      used += extent;
    }
    if (children.size() > 1) used += l.spacing * static_cast<float>(children.size() - 1);
    // Alignment places leftover space only when no child is flexible. Children that overflow start
    // at the leading padding.
    float pos = f.before + std::max(0.f, f.inner - used) * (total.flexible > 0 ? 0.f : align);
    for (size_t i = 0; i < children.size(); ++i) {
      // A child whose size is not controlled sits at the start of its extent.
      (axis == 0 ? slots[i].offset.x : slots[i].offset.y) = pos;
      (axis == 0 ? slots[i].size.x : slots[i].size.y) = sizes[i];
      // Advances by the extent, not the size, so an uncontrolled child still keeps its whole share
      // of the space.
      pos += extents[i] + l.spacing;
    }
  }
  return slots;
}

int GridColumns(const GridLayout& g, float width, int count) {
  float inner = width - g.padding.left - g.padding.right;
  // Columns need one gap fewer than their number, so adding one spacing makes the division exact:
  // inner 320, cell 100 and spacing 10 give 330 / 110 = 3. The small term keeps float rounding
  // from losing a column that just fits.
  int cols =
      static_cast<int>(std::floor((inner + g.spacing.x + 0.001f) / (g.cellSize.x + g.spacing.x)));
  cols = std::max(cols, 1);
  if (count > 0) cols = std::min(cols, count);
  return cols;
}

Vec2 GridPreferredSize(const GridLayout& g, int count, float width) {
  int cols = GridColumns(g, width, count);
  // Rounds up, so 5 children in 2 columns take (5 + 1) / 2 = 3 rows.
  int rows = count == 0 ? 0 : (count + cols - 1) / cols;
  float w =
      g.padding.left + g.padding.right + cols * g.cellSize.x + std::max(0, cols - 1) * g.spacing.x;
  float h =
      g.padding.top + g.padding.bottom + rows * g.cellSize.y + std::max(0, rows - 1) * g.spacing.y;
  return {w, h};
}

std::vector<LayoutSlot> ArrangeGrid(const GridLayout& g, int count, Vec2 container) {
  std::vector<LayoutSlot> slots;
  if (count <= 0) return slots;
  int cols = GridColumns(g, container.x, count);
  int rows = (count + cols - 1) / cols;
  float usedW = cols * g.cellSize.x + (cols - 1) * g.spacing.x;
  float usedH = rows * g.cellSize.y + (rows - 1) * g.spacing.y;
  float innerW = container.x - g.padding.left - g.padding.right;
  float innerH = container.y - g.padding.top - g.padding.bottom;
  float startX = g.padding.left + (innerW - usedW) * AlignFactor(g.alignment, 0);
  // Cells taller than the container start at the top padding whatever the alignment, and run over
  // downwards.
  float startY = g.padding.top + std::max(0.f, innerH - usedH) * AlignFactor(g.alignment, 1);
  slots.reserve(count);
  for (int i = 0; i < count; ++i) {
    // Cells fill row by row from the left; with 3 columns, index 4 lands in column 1 of row 1.
    int c = i % cols, r = i / cols;
    slots.push_back(
        {{startX + c * (g.cellSize.x + g.spacing.x), startY + r * (g.cellSize.y + g.spacing.y)},
         g.cellSize});
  }
  return slots;
}

}  // namespace engine
