/*
 * Draws a list of items through a painter, changing the clip only when an item needs another one,
 * and reuses that path to render a screenshot into an image in memory.
 */
#include "engine/render/ui_renderer.h"

#include "engine/core/log.h"
#include "engine/render/painter.h"
#include "engine/ui/ui_system.h"

namespace engine {

void DrawUi(Painter& painter, const std::vector<DrawItem>& items, Color background) {
  painter.Clear(background);
  DrawItems(painter, items);
}

void DrawItems(Painter& painter, const std::vector<DrawItem>& items, const Rect* area,
               const std::vector<Rect>* reach) {
  if (area) painter.PushClip(*area);
  bool clipping = false;
  Rect current;
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    // Both lists share one index, and a reach list needs an area. Items skipped here leave the
    // clip alone, so the next one is compared with the clip really in force.
    if (reach && !(*reach)[i].Overlaps(*area)) continue;
    if (item.clipped != clipping || (item.clipped && !(item.clip == current))) {
      if (clipping) painter.PopClip();
      clipping = item.clipped;
      current = item.clip;
      if (clipping) painter.PushClip(current);
    }
    if (clipping && !item.state.rect.Overlaps(current)) continue;
    item.graphic->Draw(painter, item.state);
  }
  // Clips are popped in reverse order of pushing: the last item's clip first, then the area around
  // it.
  if (clipping) painter.PopClip();
  if (area) painter.PopClip();
}

bool TakeScreenshot(const std::string& path) {
  Canvas* canvas = Canvas::Main();
  if (!canvas) LogWarning("screenshot: no canvas on screen, drawing the background only");
  Vec2 size = canvas ? canvas->PixelSize() : Canvas::DefaultPixelSize;
  SoftwareCanvas image(static_cast<int>(size.x), static_cast<int>(size.y));
  if (!image.Ok()) return false;
  DrawUi(image.painter(), Ui::Prepare());
  if (!image.SavePng(path)) return false;
  LogInfo("screenshot written: " + path);
  return true;
}

}  // namespace engine
