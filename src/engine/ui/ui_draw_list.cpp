#include "engine/ui/ui_system.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/ui/layout.h"
#include "engine/ui/ui_parts.h"

namespace engine {

namespace {

std::vector<DrawItem>& Items() {
  static std::vector<DrawItem> items;
  return items;
}

struct Group {
  Object* root;
  int order;
  int seq;
  Rect clip;
  bool clipped;
  float alpha;
  bool blocks;
  bool clickable;
};

class Builder {
 public:
  void Build(std::vector<DrawItem>& out) {
    out.clear();
    for (Object* root : Roots()) {
      if (!root->ActiveInHierarchy() || !root->transform.rect) continue;
      Canvas* canvas = root->GetBehaviour<Canvas>();
      if (!canvas || !canvas->IsActiveAndEnabled()) continue;
      groups_.push_back({root, canvas->sortingOrder, seq_++, {}, false, 1, true, HasReceiver(*root)});
    }
    for (size_t g = 0; g < groups_.size(); ++g) {
      Group group = groups_[g];  // copy: the list grows while walking
      std::vector<DrawItem> items;
      Walk(*group.root, group, group.root, items);
      lists_.push_back({g, std::move(items)});
    }
    std::vector<size_t> order(groups_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      if (groups_[a].order != groups_[b].order) return groups_[a].order < groups_[b].order;
      return groups_[a].seq < groups_[b].seq;
    });
    for (size_t g : order)
      for (auto& item : lists_[g].second) out.push_back(item);
  }

 private:
  static bool HasReceiver(const Object& o) {
    auto* r = o.GetBehaviour<ClickReceiver>();
    return r && r->IsActiveAndEnabled();
  }

  void Walk(Object& o, Group state, Object* groupRoot, std::vector<DrawItem>& items) {
    if (!o.ActiveInHierarchy() || !o.transform.rect) return;
    Graphic* graphics[8];
    int graphicCount = 0;
    Mask* mask = nullptr;
    for (int i = 0; i < o.BehaviourCount(); ++i) {
      auto* ui = dynamic_cast<UiBehaviour*>(o.GetBehaviourAt(i));
      if (!ui || !ui->IsActiveAndEnabled()) continue;
      uint32_t roles = ui->Roles();
      if ((roles & kRoleCanvas) && &o != groupRoot) {
        auto* c = static_cast<Canvas*>(ui);
        if (c->overrideSorting) {
          Group nested = state;
          nested.root = &o;
          nested.order = c->sortingOrder;
          nested.seq = seq_++;
          nested.clickable = HasReceiver(o);
          groups_.push_back(nested);
          return;
        }
      }
      if (roles & kRoleCanvasGroup) {
        auto* cg = static_cast<CanvasGroup*>(ui);
        state.alpha *= cg->alpha;
        state.blocks = state.blocks && cg->blocksClicks;
      }
      if ((roles & kRoleGraphic) && graphicCount < 8) graphics[graphicCount++] = static_cast<Graphic*>(ui);
      if (roles & kRoleMask) mask = static_cast<Mask*>(ui);
    }
    Rect rect;
    float rotation = 0;
    if (graphicCount > 0 || mask) {
      rect = RectTransform::Of(o).WorldRect();
      rotation = WorldRotationZ(&o);
    }
    for (int i = 0; i < graphicCount; ++i) {
      DrawItem item;
      item.object = &o;
      item.graphic = graphics[i];
      item.handle = graphics[i];
      item.state = {state.alpha, rect, rotation};
      item.clip = state.clip;
      item.clipped = state.clipped;
      item.clickable = graphics[i]->raycastTarget && state.blocks && state.clickable;
      items.push_back(item);
    }
    if (mask) {
      state.clip = state.clipped ? state.clip.Intersect(rect) : rect;
      state.clipped = true;
    }
    for (int i = 0; i < o.ChildCount(); ++i) Walk(*o.GetChild(i), state, groupRoot, items);
  }

  std::vector<Group> groups_;
  std::vector<std::pair<size_t, std::vector<DrawItem>>> lists_;
  int seq_ = 0;
};

}  // namespace

const std::vector<DrawItem>& Ui::Prepare() {
  RunLayoutPass();
  Builder().Build(Items());
  return Items();
}

const std::vector<DrawItem>& Ui::LastDrawList() { return Items(); }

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
void RebuildDrawList() { Builder().Build(Items()); }
void ResetDrawList() { Items().clear(); }
}  // namespace detail

}  // namespace engine
