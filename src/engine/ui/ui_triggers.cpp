#include <algorithm>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/scene/watched.h"
#include "engine/ui/ui_parts.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {

using Pair = std::pair<SlotId, SlotId>;

struct PairLess {
  bool operator()(const Pair& a, const Pair& b) const {
    auto key = [](const Pair& p) {
      return std::make_tuple(p.first.index, p.first.generation, p.second.index,
                             p.second.generation);
    };
    return key(a) < key(b);
  }
};

// The live areas in the order they were enabled. A removed area leaves an empty entry, swept
// before the next step, so that hooks may add and remove areas while a step tells its pairs.
struct State {
  std::vector<Handle<TriggerArea>> areas;
  bool holes = false;
  std::set<Pair, PairLess> pairs;
  // The last step's areas and world rectangles (kept, so a step allocates nothing): when they
  // are the same and no pair was overlapping, no pair can start.
  std::vector<TriggerArea*> stepAreas;
  std::vector<SlotId> stepIds;
  std::vector<Rect> stepRects;
  std::vector<Rect> lastRects;
  std::vector<SlotId> lastIds;
  std::vector<Pair> now;
  // UiWriteCount() when the last step read the areas, and whether an area joined or left since:
  // with neither, and no pair overlapping, the areas are where they were.
  uint64_t writes = 0;
  bool known = false;
  bool listChanged = false;
};

State& S() {
  static State state;
  return state;
}

TriggerArea* AreaOf(SlotId id) {
  return static_cast<TriggerArea*>(detail::BehaviourSlots().Get(id));
}

void TellPair(TriggerArea* a, TriggerArea* b, int what) {
  Handle<TriggerArea> ha(a), hb(b);
  auto tell = [&](TriggerArea* self, TriggerArea* other) {
    if (!self || !other) return;
    ForEachHandler<TriggerHandler>(self->GetObject(), [&](TriggerHandler& h) {
      if (!ha || !hb) return;
      if (what == 0)
        h.OnTriggerEnter(*other);
      else if (what == 1)
        h.OnTriggerStay(*other);
      else
        h.OnTriggerExit(*other);
    });
  };
  tell(a, b);
  tell(hb.Get(), ha.Get());
}

bool Known(const std::set<Pair, PairLess>& pairs, const Pair& p) {
  return pairs.count(p) > 0 || pairs.count({p.second, p.first}) > 0;
}

// Tells exit to both sides of every pair of this area now.
void EndPairs(TriggerArea& area) {
  State& s = S();
  std::vector<Pair> ended;
  for (auto& p : s.pairs)
    if (p.first == area.Id() || p.second == area.Id()) ended.push_back(p);
  for (auto& p : ended) {
    s.pairs.erase(p);
    TellPair(AreaOf(p.first), AreaOf(p.second), 2);
  }
}

}  // namespace

void Ui::AddTriggerArea(TriggerArea& area) {
  State& s = S();
  if (area.listIndex_ >= 0) return;
  area.listIndex_ = static_cast<int>(s.areas.size());
  s.areas.emplace_back(&area);
  s.listChanged = true;
}

void Ui::RemoveTriggerArea(TriggerArea& area) {
  State& s = S();
  const int i = area.listIndex_;
  area.listIndex_ = -1;
  if (i < 0 || i >= static_cast<int>(s.areas.size())) return;
  s.areas[i].Reset();
  s.holes = true;
  s.listChanged = true;
  EndPairs(area);
}

void Ui::TriggerStep() {
  State& s = S();
  // No input and no change of what the UI shows since the last step: it reads no area.
  if (s.known && !s.listChanged && s.pairs.empty() && UiWriteCount() == s.writes) return;
  s.known = true;
  s.listChanged = false;
  s.writes = UiWriteCount();
  if (s.holes) {
    std::erase_if(s.areas, [](const Handle<TriggerArea>& h) { return !h; });
    for (size_t i = 0; i < s.areas.size(); ++i) s.areas[i]->listIndex_ = static_cast<int>(i);
    s.holes = false;
  }
  std::vector<TriggerArea*>& areas = s.stepAreas;
  std::vector<Rect>& rects = s.stepRects;
  areas.clear();
  rects.clear();
  s.stepIds.clear();
  for (const Handle<TriggerArea>& h : s.areas) {
    TriggerArea* a = h.Get();
    if (a == nullptr) {
      s.holes = true;
      continue;
    }
    areas.push_back(a);
    s.stepIds.push_back(a->Id());
    rects.push_back(RectTransform::Of(a->GetObject()).WorldRect());
  }
  const bool unchanged = s.pairs.empty() && s.stepIds == s.lastIds && rects == s.lastRects;
  std::swap(s.lastIds, s.stepIds);
  s.lastRects = rects;
  if (unchanged) return;
  // Handlers told below may add or remove areas: the pairs are worked from a copy.
  std::vector<Pair> now = std::move(s.now);
  now.clear();
  for (size_t i = 0; i < areas.size(); ++i)
    for (size_t j = i + 1; j < areas.size(); ++j)
      if (rects[i].Overlaps(rects[j])) now.emplace_back(areas[i]->Id(), areas[j]->Id());
  if (now.empty() && s.pairs.empty()) {
    s.now = std::move(now);
    return;
  }
  auto old = std::move(s.pairs);
  s.pairs.clear();
  for (auto& p : now) {
    const bool known = Known(old, p);
    s.pairs.insert(p);
    if (!known) TellPair(AreaOf(p.first), AreaOf(p.second), 0);
    TellPair(AreaOf(p.first), AreaOf(p.second), 1);
  }
  for (auto& p : old) {
    if (Known(s.pairs, p)) continue;
    TellPair(AreaOf(p.first), AreaOf(p.second), 2);
  }
  s.now = std::move(now);
}

namespace detail {
void ResetTriggers() {
  S() = State();
}
}  // namespace detail

}  // namespace engine
