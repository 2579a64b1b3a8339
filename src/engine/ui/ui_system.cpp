#include "engine/ui/ui_system.h"

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

#include "engine/time/time.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {

constexpr float kDragThreshold = 10;

struct State {
  std::vector<DrawItem> items;
  std::deque<InputEvent> queue;
  int64_t backFrame = -1;
  Vec2 pointer;
  bool held = false;
  bool dragging = false;
  Vec2 pressPosition;
  Handle<Object> pressed, clickTarget, dragTarget, hovered;
  bool eligibleForClick = false;
  Handle<InputField> focused;
  std::set<std::pair<SlotId, SlotId>, bool (*)(const std::pair<SlotId, SlotId>&, const std::pair<SlotId, SlotId>&)> pairs{
      [](const std::pair<SlotId, SlotId>& a, const std::pair<SlotId, SlotId>& b) {
        auto key = [](const std::pair<SlotId, SlotId>& p) {
          return std::make_tuple(p.first.index, p.first.generation, p.second.index, p.second.generation);
        };
        return key(a) < key(b);
      }};
  std::vector<Handle<Object>> visible;
};

State& S() {
  static State state;
  return state;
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

template <class H, class F>
void Send(Object* target, F&& call) {
  if (target) ForEachHandler<H>(*target, call);
}

PointerEvent MakeEvent(Vec2 pos, Vec2 delta) {
  State& s = S();
  PointerEvent e;
  e.position = pos;
  e.delta = delta;
  e.pressPosition = s.pressPosition;
  e.pressed = s.pressed.Get();
  e.dragged = s.dragging ? s.dragTarget.Get() : nullptr;
  return e;
}

void UpdateHover(Vec2 pos) {
  State& s = S();
  Object* hit = Ui::Raycast(pos);
  Object* enter = FindHandlerObject<PointerEnterHandler>(hit);
  Object* exitTarget = FindHandlerObject<PointerExitHandler>(hit);
  Object* now = enter ? enter : exitTarget;
  if (now == s.hovered.Get()) return;
  PointerEvent e = MakeEvent(pos, {0, 0});
  Send<PointerExitHandler>(s.hovered.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(e); });
  s.hovered = now;
  Send<PointerEnterHandler>(now, [&](PointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void PointerDown(Vec2 pos) {
  State& s = S();
  s.pointer = pos;
  s.held = true;
  s.dragging = false;
  s.pressPosition = pos;
  Object* hit = Ui::Raycast(pos);
  // A press anywhere else ends the edit of the focused field.
  if (InputField* f = s.focused.Get()) {
    Object* fieldObject = FindHandlerObject<PointerClickHandler>(hit);
    if (fieldObject != &f->GetObject()) f->EndEdit();
  }
  Object* down = FindHandlerObject<PointerDownHandler>(hit);
  s.clickTarget = FindHandlerObject<PointerClickHandler>(hit);
  s.pressed = down ? down : s.clickTarget.Get();
  Object* drag = FindHandlerObject<BeginDragHandler>(hit);
  if (!drag) drag = FindHandlerObject<PointerDragHandler>(hit);
  s.dragTarget = drag;
  s.eligibleForClick = true;
  PointerEvent e = MakeEvent(pos, {0, 0});
  Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void PointerMove(Vec2 pos) {
  State& s = S();
  Vec2 delta = pos - s.pointer;
  s.pointer = pos;
  UpdateHover(pos);
  if (!s.held) return;
  if (!s.dragging && s.dragTarget) {
    Vec2 d = pos - s.pressPosition;
    if (d.x * d.x + d.y * d.y >= kDragThreshold * kDragThreshold) {
      s.dragging = true;
      s.eligibleForClick = false;
      PointerEvent e = MakeEvent(pos, delta);
      Send<BeginDragHandler>(s.dragTarget.Get(), [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
    }
  }
  if (s.dragging) {
    PointerEvent e = MakeEvent(pos, delta);
    Send<PointerDragHandler>(s.dragTarget.Get(), [&](PointerDragHandler& h) { h.OnDrag(e); });
  }
}

void PointerUp(Vec2 pos) {
  State& s = S();
  if (pos.x != s.pointer.x || pos.y != s.pointer.y) PointerMove(pos);
  s.pointer = pos;
  PointerEvent e = MakeEvent(pos, {0, 0});
  Send<PointerUpHandler>(s.pressed.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
  Object* hit = Ui::Raycast(pos);
  if (s.eligibleForClick && s.clickTarget && FindHandlerObject<PointerClickHandler>(hit) == s.clickTarget.Get())
    Send<PointerClickHandler>(s.clickTarget.Get(), [&](PointerClickHandler& h) { h.OnPointerClick(e); });
  if (s.dragging) {
    // The drop target hears of the drop before the dragged object hears the drag ended.
    Send<DropHandler>(FindHandlerObject<DropHandler>(hit), [&](DropHandler& h) { h.OnDrop(e); });
    Send<EndDragHandler>(s.dragTarget.Get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
  }
  s.held = false;
  s.dragging = false;
  s.pressed.Reset();
  s.clickTarget.Reset();
  s.dragTarget.Reset();
}

}  // namespace

const std::vector<DrawItem>& Ui::Prepare() {
  RunLayoutPass();
  Builder().Build(S().items);
  return S().items;
}

const std::vector<DrawItem>& Ui::LastDrawList() { return S().items; }

Object* Ui::Raycast(Vec2 p) {
  const auto& items = S().items;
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

void Ui::Queue(const InputEvent& e) { S().queue.push_back(e); }

void Ui::ProcessInput() {
  State& s = S();
  if (s.queue.empty()) return;
  Prepare();
  while (!s.queue.empty()) {
    InputEvent e = std::move(s.queue.front());
    s.queue.pop_front();
    switch (e.kind) {
      case InputEvent::Kind::PointerDown:
        PointerDown(e.position);
        break;
      case InputEvent::Kind::PointerMove:
        PointerMove(e.position);
        break;
      case InputEvent::Kind::PointerUp:
        PointerUp(e.position);
        break;
      case InputEvent::Kind::Scroll: {
        s.pointer = e.position;
        PointerEvent pe = MakeEvent(e.position, {0, 0});
        pe.scroll = e.scroll;
        Send<ScrollHandler>(FindHandlerObject<ScrollHandler>(Raycast(e.position)),
                            [&](ScrollHandler& h) { h.OnScroll(pe); });
        break;
      }
      case InputEvent::Kind::Back:
        s.backFrame = Time::Frame();
        break;
      case InputEvent::Kind::Text:
        if (InputField* f = s.focused.Get()) f->Type(e.text);
        break;
      case InputEvent::Kind::Backspace:
        if (InputField* f = s.focused.Get()) f->Backspace();
        break;
      case InputEvent::Kind::Submit:
        if (InputField* f = s.focused.Get()) f->EndEdit();
        break;
      case InputEvent::Kind::Quit:
        break;
    }
    // Handlers may have changed the tree; hit tests of later events see it.
    if (!s.queue.empty()) Builder().Build(s.items);
  }
}

bool Ui::BackDown() { return S().backFrame == Time::Frame(); }
Vec2 Ui::PointerPosition() { return S().pointer; }
bool Ui::PointerHeld() { return S().held; }
InputField* Ui::Focused() { return S().focused.Get(); }
void Ui::Focus(InputField* field) { S().focused = field; }

void Ui::Reset() {
  State& s = S();
  s.queue.clear();
  s.items.clear();
  s.backFrame = -1;
  s.held = s.dragging = false;
  s.pressed.Reset();
  s.clickTarget.Reset();
  s.dragTarget.Reset();
  s.hovered.Reset();
  s.focused.Reset();
  s.pairs.clear();
  s.visible.clear();
}

namespace {

std::vector<TriggerArea*> LiveAreas() {
  std::vector<TriggerArea*> areas;
  for (Object* root : Roots())
    for (TriggerArea* a : root->GetBehavioursInChildren<TriggerArea>(false))
      if (a->IsActiveAndEnabled()) areas.push_back(a);
  return areas;
}

TriggerArea* AreaOf(SlotId id) { return static_cast<TriggerArea*>(detail::BehaviourSlots().Get(id)); }

void TellPair(TriggerArea* a, TriggerArea* b, int what) {
  Handle<TriggerArea> ha(a), hb(b);
  auto tell = [&](TriggerArea* self, TriggerArea* other) {
    if (!self || !other) return;
    ForEachHandler<TriggerHandler>(self->GetObject(), [&](TriggerHandler& h) {
      if (!ha || !hb) return;
      if (what == 0) h.OnTriggerEnter(*other);
      else if (what == 1) h.OnTriggerStay(*other);
      else h.OnTriggerExit(*other);
    });
  };
  tell(a, b);
  tell(hb.Get(), ha.Get());
}

}  // namespace

void Ui::TriggerStep() {
  State& s = S();
  std::vector<TriggerArea*> areas = LiveAreas();
  std::vector<Rect> rects;
  rects.reserve(areas.size());
  for (TriggerArea* a : areas) rects.push_back(RectTransform::Of(a->GetObject()).WorldRect());
  std::vector<std::pair<SlotId, SlotId>> now;
  for (size_t i = 0; i < areas.size(); ++i)
    for (size_t j = i + 1; j < areas.size(); ++j)
      if (rects[i].Overlaps(rects[j])) now.emplace_back(areas[i]->Id(), areas[j]->Id());
  auto old = std::move(s.pairs);
  s.pairs.clear();
  for (auto& p : now) {
    bool known = old.count(p) > 0 || old.count({p.second, p.first}) > 0;
    s.pairs.insert(p);
    if (!known) TellPair(AreaOf(p.first), AreaOf(p.second), 0);
    TellPair(AreaOf(p.first), AreaOf(p.second), 1);
  }
  for (auto& p : old) {
    if (s.pairs.count(p) || s.pairs.count({p.second, p.first})) continue;
    TellPair(AreaOf(p.first), AreaOf(p.second), 2);
  }
}

void Ui::EndTriggerPairs(TriggerArea& area) {
  State& s = S();
  std::vector<std::pair<SlotId, SlotId>> ended;
  for (auto& p : s.pairs)
    if (p.first == area.Id() || p.second == area.Id()) ended.push_back(p);
  for (auto& p : ended) {
    s.pairs.erase(p);
    TellPair(AreaOf(p.first), AreaOf(p.second), 2);
  }
}

void Ui::VisibilityStep() {
  State& s = S();
  // Visible: the object's rectangle meets the screen and every enclosing viewport.
  std::vector<Handle<Object>> nowVisible;
  std::vector<std::pair<Handle<Object>, bool>> changes;
  for (Object* root : Roots()) {
    Canvas* canvas = root->GetBehaviour<Canvas>();
    if (!canvas || !root->ActiveInHierarchy()) continue;
    Vec2 px = canvas->PixelSize();
    for (VisibilityHandler* h : root->GetBehavioursInChildren<VisibilityHandler>(false)) {
      auto* b = dynamic_cast<Behaviour*>(h);
      if (!b || !b->IsActiveAndEnabled()) continue;
      Object& o = b->GetObject();
      if (!o.transform.rect) continue;
      Rect r = RectTransform::Of(o).WorldRect();
      Rect area{0, 0, px.x, px.y};
      for (Object* a = o.Parent(); a; a = a->Parent()) {
        auto* m = a->GetBehaviour<Mask>();
        if (m && m->IsActiveAndEnabled()) area = area.Intersect(RectTransform::Of(*a).WorldRect());
      }
      bool vis = area.w > 0 && area.h > 0 && r.Overlaps(area);
      if (vis && std::none_of(nowVisible.begin(), nowVisible.end(), [&](auto& v) { return v.Get() == &o; }))
        nowVisible.push_back(o.GetHandle());
    }
  }
  auto contains = [](const std::vector<Handle<Object>>& list, Object* o) {
    return std::any_of(list.begin(), list.end(), [&](auto& v) { return v.Get() == o; });
  };
  for (auto& h : nowVisible)
    if (!contains(s.visible, h.Get())) changes.push_back({h, true});
  for (auto& h : s.visible)
    if (h && !contains(nowVisible, h.Get()) && h->ActiveInHierarchy()) changes.push_back({h, false});
  s.visible = std::move(nowVisible);
  for (auto& [handle, vis] : changes) {
    Object* o = handle.Get();
    if (!o) continue;  // gone in an earlier notification
    ForEachHandler<VisibilityHandler>(*o, [&](VisibilityHandler& h) {
      if (vis) h.OnBecameVisible();
      else h.OnBecameInvisible();
    });
  }
}

bool GroupsAllowInteraction(const Object& object) {
  for (const Object* o = &object; o; o = o->Parent()) {
    for (CanvasGroup* g : o->GetBehaviours<CanvasGroup>())
      if (g->IsActiveAndEnabled() && !g->interactable) return false;
  }
  return true;
}

}  // namespace engine
