/*
 * Finds which objects with a visibility handler are in view and tells them when that changes. Each
 * step gathers the watched objects under the active root canvases, tests their rectangles, and
 * compares the result with the list kept from the step before. Handlers run only after the new
 * list is stored, so they may change the tree.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/ui/ui_parts.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {

// Holds handles rather than pointers, since objects may be destroyed between steps.
std::vector<Handle<Object>>& Visible() {
  static std::vector<Handle<Object>> visible;
  return visible;
}

// The objects under `o` with an active and enabled visibility handler, in tree order.
void CollectWatched(Object& o, std::vector<Object*>& out) {
  if (!o.ActiveInHierarchy()) return;
  for (int i = 0; i < o.BehaviourCount(); ++i) {
    Behaviour* b = o.GetBehaviourAt(i);
    if (b->IsActiveAndEnabled() && BehaviourAs<VisibilityHandler>(b) != nullptr) {
      out.push_back(&o);
      // One entry per object is enough, as ForEachHandler later reaches its other handlers.
      break;
    }
  }
  for (int i = 0; i < o.ChildCount(); ++i) CollectWatched(*o.GetChild(i), out);
}

}  // namespace

void Ui::VisibilityStep() {
  // Visible: the object's rectangle meets the screen and every enclosing viewport.
  std::vector<Handle<Object>> nowVisible;
  std::vector<std::pair<Handle<Object>, bool>> changes;
  static std::vector<Object*> watched;  // no handler runs while it is in use
  for (Object* root : Roots()) {
    Canvas* canvas = root->GetBehaviour<Canvas>();
    if (!canvas || !root->ActiveInHierarchy()) continue;
    Vec2 px = canvas->PixelSize();
    watched.clear();
    CollectWatched(*root, watched);
    for (Object* object : watched) {
      Object& o = *object;
      if (!o.transform.rect) continue;
      Rect r = RectTransform::Of(o).WorldRect();
      // Starts as the whole canvas and shrinks with each enabled mask above the object. Two masks
      // that do not meet leave an empty area, in which nothing counts as visible.
      Rect area{0, 0, px.x, px.y};
      for (Object* a = o.Parent(); a; a = a->Parent()) {
        auto* m = a->GetBehaviour<Mask>();
        if (m && m->IsActiveAndEnabled()) area = area.Intersect(RectTransform::Of(*a).WorldRect());
      }
      bool vis = area.w > 0 && area.h > 0 && r.Overlaps(area);
      if (vis && std::none_of(nowVisible.begin(), nowVisible.end(),
                              [&](auto& v) { return v.Get() == &o; }))
        nowVisible.push_back(o.GetHandle());
    }
  }
  auto contains = [](const std::vector<Handle<Object>>& list, Object* o) {
    return std::any_of(list.begin(), list.end(), [&](auto& v) { return v.Get() == o; });
  };
  for (auto& h : nowVisible)
    if (!contains(Visible(), h.Get())) changes.push_back({h, true});
  // An object that was destroyed or deactivated is dropped from the list without a call. If it is
  // activated again in view, it is told that it became visible.
  for (auto& h : Visible())
    if (h && !contains(nowVisible, h.Get()) && h->ActiveInHierarchy())
      changes.push_back({h, false});
  Visible() = std::move(nowVisible);
  for (auto& [handle, vis] : changes) {
    Object* o = handle.Get();
    if (!o) continue;  // gone in an earlier notification
    ForEachHandler<VisibilityHandler>(*o, [&](VisibilityHandler& h) {
      if (vis)
        h.OnBecameVisible();
      else
        h.OnBecameInvisible();
    });
  }
}

namespace detail {
// With the list empty, the next step reports whatever is in view as newly visible.
void ResetVisibility() {
  Visible().clear();
}
}  // namespace detail

}  // namespace engine
