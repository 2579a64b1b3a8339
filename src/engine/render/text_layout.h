#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/geometry.h"
#include "engine/ui/layout_math.h"
#include "engine/ui/rich_text.h"

// Lays out the runs of a label into lines of measured pieces.
namespace engine {

struct TextStyle {
  int fontSize = 36;
  bool bold = false;
  bool wrap = true;
  Alignment alignment = Alignment::UpperLeft;
  // Auto-size: shrink from fontSize down to minFontSize until the text fits the box.
  bool autoSize = false;
  int minFontSize = 10;
  float lineSpacing = 1.0f;
};

struct TextPiece {
  std::string text;
  std::optional<Color> color;
  int fontSize = 0;
  bool superscript = false;
  float x = 0, y = 0;  // top-left of the piece, from the box's top-left, y downwards
  float w = 0, h = 0;
};

struct TextBlock {
  std::vector<TextPiece> pieces;
  float width = 0, height = 0;  // extent of the laid-out text
  int fontSize = 0;             // the size used (after auto-size)
  bool bold = false;
};

// boxWidth/boxHeight below 0 mean unbounded (no wrapping / no fitting on that axis).
TextBlock LayoutText(const std::vector<TextRun>& runs, const TextStyle& style, float boxWidth,
                     float boxHeight);

// The text's natural size: width unwrapped; height for the given width (< 0: unwrapped).
Vec2 PreferredTextSize(const std::vector<TextRun>& runs, const TextStyle& style, float width);

}  // namespace engine
