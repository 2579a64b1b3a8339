#pragma once

#include "engine/ui/components.h"
#include "engine/ui/layout_math.h"

// Layout components and the layout pass. The pass runs before input and drawing each frame and
// on Canvas::ForceUpdateCanvases: widths first (preferred sizes bottom-up, then sizes and
// positions top-down), then heights, so wrapped text knows its width before its height.
namespace engine {

// Overrides what an object reports to its layout group; a negative value leaves it alone.
class LayoutElement : public UiBehaviour {
 public:
  Watched<bool> ignoreLayout = false;
  Watched<float> minWidth = -1, minHeight = -1;
  Watched<float> preferredWidth = -1, preferredHeight = -1;
  Watched<float> flexibleWidth = -1, flexibleHeight = -1;
  ENGINE_FIELDS(ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth,
                flexibleHeight)
  uint32_t Roles() const override { return kRoleLayoutElement; }
  void RecordState(StateRecord& h) const override {
    h.Word(ignoreLayout).Floats(minWidth, minHeight).Floats(preferredWidth, preferredHeight);
    h.Floats(flexibleWidth, flexibleHeight);
  }
};

class LayoutGroup : public UiBehaviour {
 public:
  Watched<Padding> padding;
  Watched<Alignment> childAlignment = Alignment::UpperLeft;
  ENGINE_FIELDS(padding, childAlignment)
  uint32_t Roles() const override { return kRoleLayoutGroup; }
  void RecordState(StateRecord& h) const override { h.Pod(*padding).Pod(*childAlignment); }
  // The group's own sizes on an axis (0 = width, 1 = height) from its children's.
  virtual AxisSize Measure(int axis, const std::vector<LayoutEntry>& children, Vec2 size) const = 0;
  virtual std::vector<LayoutSlot> Arrange(const std::vector<LayoutEntry>& children,
                                          Vec2 size) const = 0;
  // Whether the group sets its children's size on an axis.
  virtual bool ControlsSize(int axis) const = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  Watched<float> spacing = 0;
  Watched<bool> childControlWidth = true, childControlHeight = true;
  Watched<bool> childForceExpandWidth = true, childForceExpandHeight = true;
  ENGINE_FIELDS_WITH_BASE(LayoutGroup, spacing, childControlWidth, childControlHeight,
                          childForceExpandWidth, childForceExpandHeight)
  AxisSize Measure(int axis, const std::vector<LayoutEntry>& children, Vec2 size) const override;
  std::vector<LayoutSlot> Arrange(const std::vector<LayoutEntry>& children,
                                  Vec2 size) const override;
  bool ControlsSize(int axis) const override {
    return axis == 0 ? childControlWidth : childControlHeight;
  }
  void RecordState(StateRecord& h) const override {
    LayoutGroup::RecordState(h);
    h.Float(spacing).Word(childControlWidth).Word(childControlHeight);
    h.Word(childForceExpandWidth).Word(childForceExpandHeight).Word(vertical_);
  }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  LinearLayout Params() const;

 private:
  bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  Watched<Vec2> cellSize{Vec2{100, 100}};
  Watched<Vec2> spacing{Vec2{0, 0}};
  ENGINE_FIELDS_WITH_BASE(LayoutGroup, cellSize, spacing)
  AxisSize Measure(int axis, const std::vector<LayoutEntry>& children, Vec2 size) const override;
  std::vector<LayoutSlot> Arrange(const std::vector<LayoutEntry>& children,
                                  Vec2 size) const override;
  bool ControlsSize(int) const override { return true; }
  void RecordState(StateRecord& h) const override {
    LayoutGroup::RecordState(h);
    h.Pod(*cellSize).Pod(*spacing);
  }

 private:
  GridLayout Params() const;
};

// Sizes its own object to its preferred (or minimum) size on each axis it is set for.
class ContentSizeFitter : public UiBehaviour {
 public:
  enum class Fit { Unconstrained, MinSize, PreferredSize };
  Watched<Fit> horizontalFit = Fit::Unconstrained;
  Watched<Fit> verticalFit = Fit::Unconstrained;
  ENGINE_FIELDS(horizontalFit, verticalFit)
  uint32_t Roles() const override { return kRoleSizeFitter; }
  void RecordState(StateRecord& h) const override { h.Pod(*horizontalFit).Pod(*verticalFit); }
};

// The pass over every active root canvas (or over one subtree).
void RunLayoutPass();
void RunLayoutPass(Object& root);

// The sizes an object reports to a layout group on an axis, as the last pass measured them
// (computed now when it has no group of its own).
AxisSize LayoutSizeOf(Object& object, int axis);

}  // namespace engine
