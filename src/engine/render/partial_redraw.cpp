#include "engine/render/partial_redraw.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "engine/render/painter.h"
#include "engine/ui/components.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Beyond these the damage is drawn as the whole screen: more items arriving, leaving or changing
// place in the order than a quarter of the list (a new screen), or damage over half the screen.
constexpr size_t kMinStructuralBound = 32;
constexpr float kMaxDamageShare = 0.5f;
// Rectangles nearer than this much wasted area are drawn as one; at most this many passes.
constexpr float kMergeSlack = 8192;
constexpr size_t kMaxRects = 8;
constexpr size_t kMaxRawRects = 64;
// Pixels an item may touch outside its rectangle: rounding to whole pixels, a text texture a
// pixel wider than measured, a triangle's edge.
constexpr float kPad = 4;

float Area(const Rect& r) {
  return r.w * r.h;
}

Rect Union(const Rect& a, const Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.XMax(), b.XMax()) - x, std::max(a.YMax(), b.YMax()) - y};
}

Rect WholePixels(const Rect& r) {
  const float x = std::floor(r.x), y = std::floor(r.y);
  return {x, y, std::ceil(r.XMax()) - x, std::ceil(r.YMax()) - y};
}

// Every pixel the item's Draw can touch.
Rect Reach(const DrawItem& item, const Rect& screen) {
  Rect r = item.state.rect;
  if (item.graphic->Roles() & kRoleLabel) {
    // A text can overflow its rectangle.
    auto* label = static_cast<Label*>(item.graphic);
    if (!label->text->empty()) {
      const Rect box = r;
      for (const TextPiece& p : label->Layout({box.w, box.h}).pieces)
        r = Union(r, {box.x + p.x, box.YMax() - p.y - p.h, p.w, p.h});
    }
  } else if (item.state.rotation != 0) {
    // Turned about its centre; a box cut by its fill turns about the centre of what is left,
    // which can reach up to half the width further left.
    const float rad = item.state.rotation * std::numbers::pi_v<float> / 180.f;
    const float c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
    const float w = r.w * c + r.h * s, h = r.w * s + r.h * c;
    const Vec2 centre = r.Center();
    r = {centre.x - w / 2 - r.w / 2, centre.y - h / 2, w + r.w / 2, h};
  }
  r = {r.x - kPad, r.y - kPad, r.w + 2 * kPad, r.h + 2 * kPad};
  if (item.clipped) r = r.Intersect(WholePixels(item.clip));
  return WholePixels(r.Intersect(screen));
}

// Indices (into `seq`) of a longest increasing run of values, in order.
std::vector<int> LongestIncreasing(const std::vector<int>& seq) {
  std::vector<int> tails, prev(seq.size(), -1);
  for (int i = 0; i < static_cast<int>(seq.size()); ++i) {
    auto it = std::lower_bound(tails.begin(), tails.end(), seq[i],
                               [&](int index, int value) { return seq[index] < value; });
    if (it != tails.begin()) prev[i] = *(it - 1);
    if (it == tails.end())
      tails.push_back(i);
    else
      *it = i;
  }
  std::vector<int> run(tails.size());
  for (int k = static_cast<int>(tails.size()) - 1, i = tails.empty() ? -1 : tails.back(); k >= 0;
       --k, i = prev[i])
    run[k] = i;
  return run;
}

// Joins rectangles whose union wastes little, and any while there are too many passes.
void Merge(std::vector<Rect>& rects) {
  if (rects.size() > kMaxRawRects) {
    Rect all;
    for (const Rect& r : rects) all = Union(all, r);
    rects.assign(1, all);
    return;
  }
  while (rects.size() > 1) {
    size_t bi = 0, bj = 1;
    float best = -1;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const float waste = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]) +
                            Area(rects[i].Intersect(rects[j]));
        if (best < 0 || waste < best) best = waste, bi = i, bj = j;
      }
    if (best > kMergeSlack && rects.size() <= kMaxRects) return;
    rects[bi] = Union(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

}  // namespace

bool PartialRedraw::FindDamage(const Rect& screen) {
  std::vector<Rect> raw;
  auto both = [&](size_t was, size_t is) {
    raw.push_back(lastReach_[was]);
    raw.push_back(reach_[is]);
  };
  size_t structural = 0;
  const bool sameOrder =
      last_.size() == current_.size() &&
      std::equal(last_.begin(), last_.end(), current_.begin(),
                 [](const Record& a, const Record& b) { return a.graphic == b.graphic; });
  if (sameOrder) {
    for (size_t i = 0; i < current_.size(); ++i)
      if (!current_[i].SameLook(last_[i])) both(i, i);
  } else {
    std::unordered_map<const Graphic*, int> was;
    was.reserve(last_.size());
    for (size_t i = 0; i < last_.size(); ++i) was.emplace(last_[i].graphic, static_cast<int>(i));
    std::vector<int> match(current_.size(), -1), matched, at;
    std::vector<char> kept(last_.size(), 0);
    for (size_t i = 0; i < current_.size(); ++i) {
      auto it = was.find(current_[i].graphic);
      if (it == was.end() || kept[it->second]) continue;
      kept[it->second] = 1;
      match[i] = it->second;
      matched.push_back(it->second);
      at.push_back(static_cast<int>(i));
    }
    // Items kept in the same relative order draw as before where nothing else changed; the
    // others moved in the order, which changes what covers what wherever they are.
    std::vector<char> inOrder(current_.size(), 0);
    for (int k : LongestIncreasing(matched)) inOrder[at[k]] = 1;
    for (size_t i = 0; i < current_.size(); ++i) {
      if (match[i] < 0) {
        raw.push_back(reach_[i]);
        ++structural;
      } else if (!inOrder[i]) {
        both(match[i], i);
        ++structural;
      } else if (!current_[i].SameLook(last_[match[i]])) {
        both(match[i], i);
      }
    }
    for (size_t i = 0; i < last_.size(); ++i)
      if (!kept[i]) {
        raw.push_back(lastReach_[i]);
        ++structural;
      }
  }
  if (structural > std::max(kMinStructuralBound, current_.size() / 4)) return false;
  std::erase_if(raw, [](const Rect& r) { return r.w <= 0 || r.h <= 0; });
  Merge(raw);
  float area = 0;
  for (const Rect& r : raw) area += Area(r);
  if (area > kMaxDamageShare * Area(screen)) return false;
  damage_ = std::move(raw);
  return true;
}

PartialRedraw::Drawn PartialRedraw::Draw(Painter& painter, const std::vector<DrawItem>& items,
                                         Color background, bool wholeOnly) {
  const Rect screen{0, 0, static_cast<float>(painter.Width()),
                    static_cast<float>(painter.Height())};
  current_.clear();
  for (const DrawItem& item : items)
    current_.push_back({item.graphic, item.graphic->ContentHash(), item.state.rect, item.clip,
                        item.state.alpha, item.state.rotation, item.clipped});
  const bool sameTarget = valid_ && painter.Width() == width_ && painter.Height() == height_ &&
                          background == background_;
  damage_.clear();
  // An unchanged screen (the common frame) keeps the last records and reaches as they are.
  if (sameTarget && std::equal(current_.begin(), current_.end(), last_.begin(), last_.end(),
                               [](const Record& a, const Record& b) {
                                 return a.graphic == b.graphic && a.SameLook(b);
                               }))
    return Drawn::Nothing;
  reach_.clear();
  // Drawn whole, the reach only needs to tell that something changed.
  for (const DrawItem& item : items) reach_.push_back(wholeOnly ? screen : Reach(item, screen));
  const bool partly = sameTarget && FindDamage(screen);
  Drawn drawn = Drawn::Damage;
  if (partly && damage_.empty()) {
    drawn = Drawn::Nothing;
  } else if (partly && !wholeOnly) {
    for (const Rect& area : damage_) {
      painter.ClearRect(area, background);
      DrawItems(painter, items, &area, &reach_);
    }
  } else {
    DrawUi(painter, items, background);
    damage_.assign(1, screen);
    drawn = Drawn::Whole;
  }
  std::swap(last_, current_);
  std::swap(lastReach_, reach_);
  width_ = painter.Width();
  height_ = painter.Height();
  background_ = background;
  valid_ = true;
  return drawn;
}

}  // namespace engine
