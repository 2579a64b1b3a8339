#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/ui_renderer.h"

namespace engine {

class Graphic;

// Draws each frame's draw list onto a target that still holds the frame it drew before, redrawing
// only the damage: the rectangles where an item appeared, went, moved in the drawing order or
// changed (place, clip, alpha, rotation or content). The damage is cleared and everything that
// touches it is drawn again in order, clipped to it, so the target ends exactly as a whole redraw
// would leave it. The whole screen is drawn on the first frame, after Invalidate, when the target
// changes size, and when the damage or the list's change is too large to be worth the bookkeeping.
class PartialRedraw {
 public:
  enum class Drawn { Nothing, Damage, Whole };

  // wholeOnly: the target does not keep its pixels (a window's back buffer), so any change
  // redraws all of it; an unchanged list still draws nothing.
  Drawn Draw(Painter& painter, const std::vector<DrawItem>& items, Color background = kBackground,
             bool wholeOnly = false);
  // The target lost what it showed: the next Draw redraws all of it.
  void Invalidate() { valid_ = false; }
  // The rectangles the last Draw redrew, in UI space (whole pixels); the screen when it was whole.
  const std::vector<Rect>& Damage() const { return damage_; }

 private:
  struct Record {
    const Graphic* graphic = nullptr;  // only compared, never followed: it may be gone
    uint64_t content = 0;
    Rect rect, clip;
    float alpha = 1, rotation = 0;
    bool clipped = false;
    bool SameLook(const Record& o) const {
      return content == o.content && rect == o.rect && alpha == o.alpha && rotation == o.rotation &&
             clipped == o.clipped && (!clipped || clip == o.clip);
    }
  };
  // False when the damage is not worth drawing in parts.
  bool FindDamage(const Rect& screen);

  std::vector<Record> last_, current_;
  // Every pixel each item can touch, within its clip and the screen (whole pixels).
  std::vector<Rect> lastReach_, reach_;
  std::vector<Rect> damage_;
  int width_ = 0, height_ = 0;
  Color background_;
  bool valid_ = false;
};

}  // namespace engine
