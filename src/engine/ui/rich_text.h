#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/geometry.h"

// Rich-text markup of labels: <color=#RRGGBB[AA]>, <#RRGGBB[AA]>, </color>, <sup>, </sup>.
// Colour tags nest. Anything else that looks like a tag is shown as written. In rich text
// "&lt;" and "&amp;" stand for '<' and '&', which is how EscapeRichText neutralises tags.
namespace engine {

struct TextRun {
  std::string text;
  std::optional<Color> color;  // none: the label's own colour
  bool superscript = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

std::vector<TextRun> ParseRichText(std::string_view markup);

// Makes any text (a player-chosen name) safe to place inside rich text: it shows verbatim.
std::string EscapeRichText(std::string_view text);

// What a rich label shows, without markup.
std::string RichTextPlain(std::string_view markup);

}  // namespace engine
