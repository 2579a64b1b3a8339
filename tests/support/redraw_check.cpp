/*
 * Compares a partial redraw with a full one: the same items are drawn through `redraw` onto the
 * kept canvas and whole onto a new canvas of equal size, then compared row by row until the first
 * difference.
 */
#include "support/redraw_check.h"

#include <cstdio>
#include <cstring>

#include "engine/ui/ui_system.h"

::testing::AssertionResult RedrawsAsWhole(engine::PartialRedraw& redraw,
                                          engine::SoftwareCanvas& kept,
                                          const std::vector<engine::DrawItem>& items,
                                          const std::string& name,
                                          engine::PartialRedraw::Drawn* drawn) {
  const engine::PartialRedraw::Drawn what = redraw.Draw(kept.painter(), items);
  // Filled in before the comparison, so the caller has it on failure too.
  if (drawn) *drawn = what;
  const int w = kept.painter().Width(), h = kept.painter().Height();
  engine::SoftwareCanvas whole(w, h);
  engine::DrawUi(whole.painter(), items);
  for (int y = 0; y < h; ++y) {
    const uint32_t *a = kept.Row(y), *b = whole.Row(y);
    if (std::memcmp(a, b, sizeof(uint32_t) * static_cast<size_t>(w)) == 0) continue;
    // Needs no bound: memcmp has just shown that this row holds a differing pixel.
    int x = 0;
    while (a[x] == b[x]) ++x;
    const std::string dir = ::testing::TempDir();
    kept.SavePng(dir + name + "-kept.png");
    whole.SavePng(dir + name + "-whole.png");
    char pixel[64];
    std::snprintf(pixel, sizeof pixel, "%08X instead of %08X", a[x], b[x]);
    return ::testing::AssertionFailure()
           << name << ": pixel (" << x << ", " << y << ") from the top is " << pixel
           << " (images in " << dir << ")";
  }
  return ::testing::AssertionSuccess();
}
