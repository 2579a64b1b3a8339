#pragma once

#include <string>
#include <vector>

#include "engine/ui/geometry.h"

// Draws the UI's draw list. Which renderer runs is chosen at start-up: none (headless: the
// default for tests and CI), software (into an image, for screenshots) or a desktop window.
namespace engine {

class Painter;
struct DrawItem;

enum class RendererKind { Headless, Software, Window };

inline const Color kBackground = Color::Rgba8(0x1B, 0x22, 0x30);

void DrawUi(Painter& painter, const std::vector<DrawItem>& items, Color background = kBackground);
// Draws the items in order over what the target holds. With an area, only into it: `reach` then
// holds each item's reach (see PartialRedraw) so that those outside are skipped.
void DrawItems(Painter& painter, const std::vector<DrawItem>& items, const Rect* area = nullptr,
               const std::vector<Rect>* reach = nullptr);

// Lays out and draws the current UI with the software renderer, at the main canvas's pixel size
// (the default size when there is no canvas), and writes it as PNG. False (logged) when the file
// cannot be written.
bool TakeScreenshot(const std::string& path);

}  // namespace engine
