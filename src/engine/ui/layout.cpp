/*
 * Sizes and places UI objects from their layout groups, size fitters, labels and images. A pass
 * flattens the active rectangles under a root into a node list, then for each axis measures from
 * the leaves up and applies from the root down. Applying writes anchors, size deltas and anchored
 * positions straight into the rectangle data, and a final SyncRect from the root turns them into
 * local positions. The groups only translate their settings into the plain structs of the layout
 * arithmetic. LayoutSizeOf answers a single size question by recursion, outside the pass.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

AxisSize HorizontalOrVerticalLayoutGroup::Measure(int axis,
                                                  const std::vector<LayoutEntry>& children,
                                                  Vec2) const {
  return LinearLayoutSize(Params(), children, axis);
}

std::vector<LayoutSlot> HorizontalOrVerticalLayoutGroup::Arrange(
    const std::vector<LayoutEntry>& children, Vec2 size) const {
  return ArrangeLinear(Params(), children, size);
}

LinearLayout HorizontalOrVerticalLayoutGroup::Params() const {
  LinearLayout l;
  l.vertical = vertical_;
  l.padding = padding;
  l.spacing = spacing;
  l.alignment = childAlignment;
  l.controlWidth = childControlWidth;
  l.controlHeight = childControlHeight;
  l.expandWidth = childForceExpandWidth;
  l.expandHeight = childForceExpandHeight;
  return l;
}

GridLayout GridLayoutGroup::Params() const {
  GridLayout g;
  g.padding = padding;
  g.cellSize = cellSize;
  g.spacing = spacing;
  g.alignment = childAlignment;
  return g;
}

AxisSize GridLayoutGroup::Measure(int axis, const std::vector<LayoutEntry>& children,
                                  Vec2 size) const {
  GridLayout g = Params();
  int n = static_cast<int>(children.size());
  AxisSize s;
  if (axis == 0) {
    // Like a flexible grid: at least one column, preferably all in one row.
    s.min = g.padding.left + g.padding.right + (n > 0 ? g.cellSize.x : 0);
    s.preferred = GridPreferredSize(g, n, 1e9f).x;
  } else {
    // Height follows from the width the group already has: without padding or spacing, five 100 x
    // 100 cells in a width of 250 make 2 columns and 3 rows, so 300.
    s.min = s.preferred = GridPreferredSize(g, n, size.x).y;
  }
  return s;
}

std::vector<LayoutSlot> GridLayoutGroup::Arrange(const std::vector<LayoutEntry>& children,
                                                 Vec2 size) const {
  return ArrangeGrid(Params(), static_cast<int>(children.size()), size);
}

namespace {

// One active object of the pass. Nodes refer to each other by index because the vector holding
// them grows while it is being filled.
struct Node {
  Object* object = nullptr;
  int parent = -1;
  LayoutGroup* group = nullptr;
  LayoutElement* element = nullptr;
  ContentSizeFitter* fitter = nullptr;
  Label* label = nullptr;
  Image* image = nullptr;
  std::vector<int> children;  // layout children of a group
  // Indexed by axis (0 = width, 1 = height) and filled by Measure; heights are still zero while
  // widths are being worked out.
  AxisSize size[2];
};

struct Parts {
  LayoutGroup* group = nullptr;
  LayoutElement* element = nullptr;
  ContentSizeFitter* fitter = nullptr;
  Label* label = nullptr;
  Image* image = nullptr;
};

// Gathers the behaviours that matter to layout in one walk. When several enabled ones share a
// role, the last on the object wins.
Parts Scan(const Object& o) {
  Parts p;
  for (int i = 0; i < o.BehaviourCount(); ++i) {
    auto* ui = BehaviourAs<UiBehaviour>(o.GetBehaviourAt(i));
    // A disabled part counts as missing, so switching off a group or fitter takes it out of
    // layout.
    if (!ui || !ui->IsActiveAndEnabled()) continue;
    uint32_t roles = ui->Roles();
    // The static casts depend on Roles(): a class may report a role bit only if it derives from
    // the matching type.
    if (roles & kRoleLayoutGroup) p.group = static_cast<LayoutGroup*>(ui);
    if (roles & kRoleLayoutElement) p.element = static_cast<LayoutElement*>(ui);
    if (roles & kRoleSizeFitter) p.fitter = static_cast<ContentSizeFitter*>(ui);
    if (roles & kRoleLabel) p.label = static_cast<Label*>(ui);
    if (roles & kRoleImage) p.image = static_cast<Image*>(ui);
  }
  return p;
}

bool Ignored(const Node& n) {
  return n.element && n.element->ignoreLayout;
}

// One run over a subtree, using a node buffer owned by the caller. The constructor collects the
// nodes and Run does the work; the root must be active and have a rectangle, or nodes_[0] would
// not exist.
class Pass {
 public:
  Pass(Object& root, std::vector<Node>& nodes) : nodes_(nodes) {
    nodes_.clear();
    Collect(root, -1);
  }

  void Run() {
    // With no group or fitter in the subtree nothing can change a size, so both axes are skipped
    // and just the positions are refreshed.
    if (!any_) {
      SyncRect(*nodes_[0].object, true);
      return;
    }
    for (int axis = 0; axis < 2; ++axis) {
      // Collect stores a parent before its descendants, so walking backwards measures children
      // before the group that sums them.
      for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) Measure(i, axis);
      // Walking forwards settles a parent's size before its children are arranged inside it. The
      // width axis is fully applied before any height is measured.
      for (size_t i = 0; i < nodes_.size(); ++i) Apply(static_cast<int>(i), axis);
    }
    SyncRect(*nodes_[0].object, true);
  }

 private:
  void Collect(Object& o, int parent) {
    // Returning here leaves out the whole subtree, including descendants that have rectangles of
    // their own.
    if (!o.ActiveInHierarchy() || !o.transform.rect) return;
    int index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    {
      // This reference is confined to the block because the recursive calls below may reallocate
      // the vector and leave it dangling.
      Node& n = nodes_.back();
      n.object = &o;
      n.parent = parent;
      Parts p = Scan(o);
      n.group = p.group;
      n.element = p.element;
      n.fitter = p.fitter;
      n.label = p.label;
      n.image = p.image;
      if (n.group || n.fitter) any_ = true;
    }
    // An ignored child gets no slot in its parent's group, but its node stays in the list, so its
    // own group or fitter still works.
    if (parent >= 0 && nodes_[parent].group && !Ignored(nodes_[index]))
      nodes_[parent].children.push_back(index);
    for (int i = 0; i < o.ChildCount(); ++i) Collect(*o.GetChild(i), index);
  }

  RectData& Data(int i) { return *nodes_[i].object->transform.rect; }

  // Computed from the current rectangle data up the parent chain, so it reflects sizes that Apply
  // has written earlier in the same pass.
  Vec2 SizeOf(int i) {
    const Object& o = *nodes_[i].object;
    const RectData& d = *o.transform.rect;
    Vec2 p = ParentRectSize(o);
    return {p.x * (d.anchorMax->x - d.anchorMin->x) + d.sizeDelta->x,
            p.y * (d.anchorMax->y - d.anchorMin->y) + d.sizeDelta->y};
  }

  std::vector<LayoutEntry> Entries(const Node& n) {
    std::vector<LayoutEntry> entries;
    entries.reserve(n.children.size());
    for (int c : n.children) {
      LayoutEntry e;
      e.width = nodes_[c].size[0];
      e.height = nodes_[c].size[1];
      e.current = SizeOf(c);
      entries.push_back(e);
    }
    return entries;
  }

  // The content source is chosen in order: group, then label, then image with a sprite. A
  // LayoutElement then overrides single values of that result.
  void Measure(int i, int axis) {
    Node& n = nodes_[i];
    AxisSize s;
    if (n.group) {
      s = n.group->Measure(axis, Entries(n), SizeOf(i));
    } else if (n.label) {
      // The height is asked for at the width the label already received on axis 0.
      Vec2 pref = n.label->PreferredSize(axis == 0 ? -1.f : SizeOf(i).x);
      s.preferred = axis == 0 ? pref.x : pref.y;
    } else if (n.image && n.image->GetSprite()) {
      s.preferred = axis == 0 ? n.image->NativeSize().x : n.image->NativeSize().y;
    }
    if (const LayoutElement* e = n.element) {
      float mn = axis == 0 ? e->minWidth : e->minHeight;
      float pr = axis == 0 ? e->preferredWidth : e->preferredHeight;
      float fl = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
      if (mn >= 0) s.min = mn;
      if (pr >= 0) s.preferred = pr;
      if (fl >= 0) s.flexible = fl;
    }
    // A minimum above the preferred size lifts it: minimum 50 with preferred 30 reports 50.
    s.preferred = std::max(s.preferred, s.min);
    n.size[axis] = s;
  }

  // The inverse of SizeOf on one axis. With a parent 400 wide and anchors at 0 and 1, a target of
  // 300 stores a delta of 300 - 400 = -100.
  void SetAxisSize(int i, int axis, float size) {
    RectData& d = Data(i);
    Vec2 p = ParentRectSize(*nodes_[i].object);
    if (axis == 0)
      d.sizeDelta.Set(&Vec2::x, size - p.x * (d.anchorMax->x - d.anchorMin->x));
    else
      d.sizeDelta.Set(&Vec2::y, size - p.y * (d.anchorMax->y - d.anchorMin->y));
  }

  void Apply(int i, int axis) {
    Node& n = nodes_[i];
    // The fitter goes first because Arrange below divides up the size it leaves behind.
    if (n.fitter) {
      auto fit = axis == 0 ? n.fitter->horizontalFit : n.fitter->verticalFit;
      if (fit != ContentSizeFitter::Fit::Unconstrained) {
        const AxisSize& s = n.size[axis];
        SetAxisSize(i, axis, fit == ContentSizeFitter::Fit::MinSize ? s.min : s.preferred);
      }
    }
    if (!n.group || n.children.empty()) return;
    std::vector<LayoutEntry> entries = Entries(n);
    // Slots cover both axes, but only the values of the current axis are used; the other axis is
    // handled in its own round.
    std::vector<LayoutSlot> slots = n.group->Arrange(entries, SizeOf(i));
    bool control = n.group->ControlsSize(axis);
    for (size_t k = 0; k < n.children.size(); ++k) {
      int c = n.children[k];
      RectData& d = Data(c);
      // Children of a group hang from its top-left corner.
      if (axis == 0) {
        d.anchorMin.Set(&Vec2::x, 0);
        d.anchorMax.Set(&Vec2::x, 0);
      } else {
        d.anchorMin.Set(&Vec2::y, 1);
        d.anchorMax.Set(&Vec2::y, 1);
      }
      // Both anchors now coincide on this axis, so the stored delta is the size itself. Setting
      // the size before the anchors would subtract the old anchor span.
      if (control) SetAxisSize(c, axis, axis == 0 ? slots[k].size.x : slots[k].size.y);
      // An anchored position locates the pivot, while a slot gives the top-left corner with y
      // downwards. With pivot 0.5, offset 10 and width 100 give x = 60; offset 20 and height 40
      // give y = -20 - 20 = -40.
      Vec2 size = SizeOf(c);
      if (axis == 0)
        d.anchoredPosition.Set(&Vec2::x, slots[k].offset.x + size.x * d.pivot->x);
      else
        d.anchoredPosition.Set(&Vec2::y, -slots[k].offset.y - size.y * (1 - d.pivot->y));
    }
  }

  std::vector<Node>& nodes_;
  bool any_ = false;
};

}  // namespace

void RunLayoutPass(Object& root) {
  if (!root.transform.rect || !root.ActiveInHierarchy()) return;
  // Every frame lays out every screen: keep the node buffer rather than grow a new one.
  static std::vector<Node> kept;
  static bool inUse = false;
  // A pass started while another is running gets its own buffer, since clearing the shared one
  // would destroy nodes the outer pass still uses.
  if (inUse) {
    std::vector<Node> own;
    Pass(root, own).Run();
    return;
  }
  inUse = true;
  Pass(root, kept).Run();
  inUse = false;
}

void RunLayoutPass() {
  for (Object* root : Roots()) RunLayoutPass(*root);
}

// Measures afresh on each call, recursing through nested groups, and writes no sizes or positions
// to the children.
AxisSize LayoutSizeOf(Object& object, int axis) {
  Parts p = Scan(object);
  AxisSize s;
  if (p.group) {
    std::vector<LayoutEntry> entries;
    for (int i = 0; i < object.ChildCount(); ++i) {
      Object* c = object.GetChild(i);
      if (!c->ActiveInHierarchy() || !c->transform.rect) continue;
      Parts cp = Scan(*c);
      // Leaves out the same children that Collect keeps from a group: inactive, without a
      // rectangle, or ignored.
      if (cp.element && cp.element->ignoreLayout) continue;
      LayoutEntry e;
      e.width = LayoutSizeOf(*c, 0);
      e.height = LayoutSizeOf(*c, 1);
      e.current = RectTransform::Of(*c).Size();
      entries.push_back(e);
    }
    return p.group->Measure(axis, entries, RectTransform::Of(object).Size());
  }
  if (p.label) {
    Vec2 pref = p.label->PreferredSize(axis == 0 ? -1.f : RectTransform::Of(object).Size().x);
    s.preferred = axis == 0 ? pref.x : pref.y;
  } else if (p.image && p.image->GetSprite()) {
    s.preferred = axis == 0 ? p.image->NativeSize().x : p.image->NativeSize().y;
  }
  if (p.element) {
    float pr = axis == 0 ? p.element->preferredWidth : p.element->preferredHeight;
    float mn = axis == 0 ? p.element->minWidth : p.element->minHeight;
    if (mn >= 0) s.min = mn;
    if (pr >= 0) s.preferred = pr;
  }
  return s;
}

}  // namespace engine
