/*
 * Parses a hex colour by reading digit pairs, rejecting wrong lengths and non-hex characters.
 */
#include "engine/ui/geometry.h"

#include "engine/core/text.h"

namespace engine {

std::optional<Color> ParseHexColor(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha stays 255 when six digits are given.
  int channels[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // The pair "80" gives 8 * 16 + 0 = 128.
    channels[i / 2] = hi * 16 + lo;
  }
  return Color::Rgba8(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace engine
