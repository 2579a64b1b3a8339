#pragma once

#include <string>
#include <string_view>

#include "app_core/configs/config_types.h"
#include "engine/ui/geometry.h"

namespace core::utilities {

class ColorHelper {
 public:
  // "RRGGBB", upper-case; alpha is dropped (the colour tags of text tokens).
  static std::string ColorToHex(configs::Rgba8 color);
  // Characters 1-2, 3-4 and 5-6 as red, green and blue, alpha 255; further characters are
  // ignored. Raises core::exceptions::InvalidConversionException on a shorter text, a leading
  // "#" or a pair that is not hexadecimal.
  static configs::Rgba8 HexToColor(std::string_view text);
  // The drawing colour of a configured one.
  static engine::Color ToColor(configs::Rgba8 c) {
    return engine::Color::Rgba8(c.R, c.G, c.B, c.A);
  }
};

}  // namespace core::utilities
