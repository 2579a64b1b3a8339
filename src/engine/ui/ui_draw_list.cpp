#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_parts.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

std::vector<DrawItem>& Items() {
  static std::vector<DrawItem> items;
  return items;
}

// Where an object sits in the world: p' = [a b; c d] p + t, and the sum of the rotations above
// it. Carried down the walk, so that each object costs one step instead of a walk to the root.
struct Placement {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;
  float rotation = 0;

  // The placement of a child whose local transform is `t` (as Transform::ToParent).
  Placement Child(const Transform& t) const {
    float la = t.localScale->x, lb = 0, lc = 0, ld = t.localScale->y;
    if (t.localRotationZ != 0) {
      const float r = t.localRotationZ * std::numbers::pi_v<float> / 180.0f;
      const float cs = std::cos(r), sn = std::sin(r);
      la = cs * t.localScale->x;
      lb = -sn * t.localScale->y;
      lc = sn * t.localScale->x;
      ld = cs * t.localScale->y;
    }
    Placement w;
    w.a = a * la + b * lc;
    w.b = a * lb + b * ld;
    w.c = c * la + d * lc;
    w.d = c * lb + d * ld;
    w.tx = a * t.localPosition->x + b * t.localPosition->y + tx;
    w.ty = c * t.localPosition->x + d * t.localPosition->y + ty;
    w.rotation = rotation + t.localRotationZ;
    return w;
  }

  // Axis-aligned bounds of a local rectangle's corners.
  Rect Bounds(const Rect& r) const {
    const Vec2 local[4] = {{r.x, r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}};
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
      const float x = a * local[i].x + b * local[i].y + tx;
      const float y = c * local[i].x + d * local[i].y + ty;
      if (i == 0 || x < x0) x0 = x;
      if (i == 0 || x > x1) x1 = x;
      if (i == 0 || y < y0) y0 = y;
      if (i == 0 || y > y1) y1 = y;
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

// What an object takes from the objects above it in its group.
struct Inherited {
  Rect clip;             // world clip of the enclosing masks
  bool clipped = false;  // whether `clip` applies
  float alpha = 1;
  bool blocks = true;
  bool clickable = true;
};

struct Group {
  Object* root;
  Placement above;  // of the root's parent
  Inherited inherited;
  int order;
  int seq;
};

class Builder {
 public:
  // Runs no user code, so one builder, keeping its buffers from frame to frame, serves all.
  void Build(std::vector<DrawItem>& out) {
    out.clear();
    groups_.clear();
    seq_ = 0;
    for (Object* root : Roots()) {
      if (!root->ActiveInHierarchy() || !root->transform.rect) continue;
      Canvas* canvas = root->GetBehaviour<Canvas>();
      if (!canvas || !canvas->IsActiveAndEnabled()) continue;
      Inherited top;
      top.clickable = HasReceiver(*root);
      groups_.push_back({root, {}, top, canvas->sortingOrder, seq_++});
    }
    for (size_t g = 0; g < groups_.size(); ++g) {
      const Group group = groups_[g];  // a copy: the list grows while walking
      if (lists_.size() <= g) lists_.emplace_back();
      lists_[g].clear();
      Walk(*group.root, group.inherited, group.root, lists_[g], group.above);
    }
    order_.resize(groups_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
      if (groups_[a].order != groups_[b].order) return groups_[a].order < groups_[b].order;
      return groups_[a].seq < groups_[b].seq;
    });
    for (size_t g : order_) out.insert(out.end(), lists_[g].begin(), lists_[g].end());
  }

 private:
  static bool HasReceiver(const Object& o) {
    auto* r = o.GetBehaviour<ClickReceiver>();
    return r && r->IsActiveAndEnabled();
  }

  void Walk(Object& o, const Inherited& from, Object* groupRoot, std::vector<DrawItem>& items,
            const Placement& above) {
    if (!o.ActiveInHierarchy() || !o.transform.rect) return;
    Inherited state = from;
    Graphic* graphics[8];
    int graphicCount = 0;
    Mask* mask = nullptr;
    for (int i = 0; i < o.BehaviourCount(); ++i) {
      auto* ui = BehaviourAs<UiBehaviour>(o.GetBehaviourAt(i));
      if (!ui || !ui->IsActiveAndEnabled()) continue;
      uint32_t roles = ui->Roles();
      if ((roles & kRoleCanvas) && &o != groupRoot) {
        auto* c = static_cast<Canvas*>(ui);
        if (c->overrideSorting) {
          Inherited nested = from;
          nested.clickable = HasReceiver(o);
          groups_.push_back({&o, above, nested, c->sortingOrder, seq_++});
          return;
        }
      }
      if (roles & kRoleCanvasGroup) {
        auto* cg = static_cast<CanvasGroup*>(ui);
        state.alpha *= cg->alpha;
        state.blocks = state.blocks && cg->blocksClicks;
      }
      if ((roles & kRoleGraphic) && graphicCount < 8)
        graphics[graphicCount++] = static_cast<Graphic*>(ui);
      if (roles & kRoleMask) mask = static_cast<Mask*>(ui);
    }
    // As WorldRect would, pick up direct writes of the local position first.
    SyncRect(o, false);
    const Placement here = above.Child(o.transform);
    Rect rect;
    if (graphicCount > 0 || mask) rect = here.Bounds(RectTransform::Of(o).LocalRect());
    for (int i = 0; i < graphicCount; ++i) {
      DrawItem item;
      item.object = &o;
      item.graphic = graphics[i];
      item.handle = graphics[i];
      item.state = {state.alpha, rect, here.rotation};
      item.clip = state.clip;
      item.clipped = state.clipped;
      item.clickable = graphics[i]->raycastTarget && state.blocks && state.clickable;
      items.push_back(item);
    }
    if (mask) {
      state.clip = state.clipped ? state.clip.Intersect(rect) : rect;
      state.clipped = true;
    }
    for (int i = 0; i < o.ChildCount(); ++i) Walk(*o.GetChild(i), state, groupRoot, items, here);
  }

  std::vector<Group> groups_;
  std::vector<std::vector<DrawItem>> lists_;  // one per group, in the order of groups_
  std::vector<size_t> order_;
  int seq_ = 0;
};

Builder& TheBuilder() {
  static Builder builder;
  return builder;
}

// Everything the layout pass and the draw list read, in tree order: which objects there are,
// their activity, transforms and rectangles, their behaviours, and each UI behaviour's values.
// Inactive subtrees and those off the UI count by their root alone, as both passes skip them.
// Every one of these values changes only through code that counts a UI write (watched.h), so
// the frame needs the record only to check that count, in builds with assertions.
struct RecordMark {
  size_t at;  // first word of the object's or the behaviour's part
  const Object* object;
  const Behaviour* behaviour;  // none: the object's own part
};

void RecordObject(const Object& o, StateRecord& h, std::vector<RecordMark>* marks) {
  if (marks) marks->push_back({h.Words().size(), &o, nullptr});
  const SlotId id = o.Id();
  h.Word((uint64_t{id.index} << 32) | id.generation);
  const bool walked = o.ActiveInHierarchy() && o.transform.rect;
  h.Word(walked);
  if (!walked) return;
  const Transform& t = o.transform;
  h.Floats(t.localPosition->x, t.localPosition->y).Floats(t.localPosition->z, t.localRotationZ);
  h.Floats(t.localScale->x, t.localScale->y).Float(t.localScale->z);
  const RectData& d = *t.rect;
  h.Floats(d.anchorMin->x, d.anchorMin->y).Floats(d.anchorMax->x, d.anchorMax->y);
  h.Floats(d.pivot->x, d.pivot->y).Floats(d.anchoredPosition->x, d.anchoredPosition->y);
  h.Floats(d.sizeDelta->x, d.sizeDelta->y).Floats(d.syncedLocal->x, d.syncedLocal->y);
  const int behaviours = o.BehaviourCount();
  h.Word(static_cast<uint64_t>(behaviours));
  for (int i = 0; i < behaviours; ++i) {
    Behaviour* b = o.GetBehaviourAt(i);
    if (marks) marks->push_back({h.Words().size(), &o, b});
    const SlotId bid = b->Id();
    h.Word((uint64_t{bid.index} << 32) | bid.generation);
    const bool on = b->IsActiveAndEnabled();
    h.Word(on);
    if (!on) continue;
    if (const auto* ui = BehaviourAs<UiBehaviour>(b)) ui->RecordState(h);
  }
  const int children = o.ChildCount();
  if (marks) marks->push_back({h.Words().size(), &o, nullptr});
  h.Word(static_cast<uint64_t>(children));
  for (int i = 0; i < children; ++i) RecordObject(*o.GetChild(i), h, marks);
}

// Read by the debug builds' check for uncounted UI writes.
[[maybe_unused]] void RecordTree(StateRecord& h, std::vector<RecordMark>* marks = nullptr) {
  h.Clear();
  if (marks) marks->clear();
  for (Object* root : Roots()) RecordObject(*root, h, marks);
}

// What the last Prepare found: the UI write count after its passes, and whether the passes
// counted no write of their own (so that the same state gives the same result again).
struct Quiet {
  bool known = false;
  bool settled = false;
  bool skipped = false;
  uint64_t writes = 0;      // UiWriteCount() after the last passes
  uint64_t generation = 0;  // counted up whenever the passes run
  bool visibilityKnown = false;
  uint64_t visibilityGeneration = 0;  // the state the last visibility step ran on
  Ui::PrepareCounts counts;
#ifndef NDEBUG
  StateRecord state;     // after the last passes
  StateRecord incoming;  // as the last Prepare found it
#endif
};

Quiet& Q() {
  static Quiet q;
  return q;
}

#ifndef NDEBUG
// A value the passes read changed without counting a UI write: the frame would show a stale
// screen. Names the first part of the tree that differs from `was`, and stops the process.
[[noreturn]] void FailUncountedWrite(const StateRecord& was, const char* when) {
  StateRecord now;
  std::vector<RecordMark> marks;
  RecordTree(now, &marks);
  const auto& a = was.Words();
  const auto& b = now.Words();
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  std::string where = "the list of roots";
  for (const RecordMark& m : marks) {
    if (m.at > at) break;
    where = m.object->Path();
    if (m.behaviour) {
      const BehaviourType* type = TypeRegistry::Find(typeid(*m.behaviour));
      where += std::string(" [") + (type ? type->shortName : typeid(*m.behaviour).name()) + "]";
    }
  }
  const std::string message = std::string("UI write not counted ") + when + ": " + where +
                              " changed (record word " + std::to_string(at) +
                              "); change it through its setter or a Watched value";
  LogError(message);
  std::fprintf(stderr, "%s\n", message.c_str());  // whatever the log's sink, before the abort
  std::abort();
}
#endif

}  // namespace

const std::vector<DrawItem>& Ui::Prepare() {
  Quiet& q = Q();
  if (q.known && q.settled && UiWriteCount() == q.writes) {
#ifndef NDEBUG
    RecordTree(q.incoming);
    if (!(q.incoming == q.state)) FailUncountedWrite(q.state, "between frames");
#endif
    q.skipped = true;
    ++q.counts.skipped;
    return Items();
  }
  ++q.counts.passes;
  const uint64_t before = UiWriteCount();
#ifndef NDEBUG
  RecordTree(q.incoming);
#endif
  RunLayoutPass();
  TheBuilder().Build(Items());
  q.writes = UiWriteCount();
  q.known = true;
  q.settled = q.writes == before;
  q.skipped = false;
  ++q.generation;
#ifndef NDEBUG
  RecordTree(q.state);
  if (q.settled && !(q.incoming == q.state)) FailUncountedWrite(q.incoming, "by the UI passes");
#endif
  return Items();
}

Ui::PrepareCounts Ui::Counts() {
  return Q().counts;
}

void Ui::VisibilityStepIfChanged() {
  Quiet& q = Q();
  if (q.skipped && q.visibilityKnown && q.visibilityGeneration == q.generation) return;
  VisibilityStep();
  q.visibilityKnown = true;
  q.visibilityGeneration = q.generation;
}

const std::vector<DrawItem>& Ui::LastDrawList() {
  return Items();
}

Object* Ui::Raycast(Vec2 p) {
  const auto& items = Items();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->clickable || !it->state.rect.Contains(p)) continue;
    if (it->clipped && !it->clip.Contains(p)) continue;
    // The list may be older than the tree: skip what has gone since.
    Graphic* g = it->handle.Get();
    if (!g || !g->GetObject().ActiveInHierarchy() || !g->IsActiveAndEnabled()) continue;
    return it->object;
  }
  return nullptr;
}

namespace detail {
void RebuildDrawList() {
  TheBuilder().Build(Items());
}
void ResetDrawList() {
  Items().clear();
  Q() = Quiet();
}
}  // namespace detail

}  // namespace engine
