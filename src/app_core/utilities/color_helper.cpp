/*
 * Converts configured colours to six hexadecimal digits and back, one byte per pair of digits.
 * Alpha is not carried through the text, so a round trip returns it as 255.
 */
#include "app_core/utilities/color_helper.h"

#include "app_core/exceptions/exceptions.h"
#include "engine/core/text.h"

namespace core::utilities {

namespace {

// The caller must make sure that at + 1 is inside the text. "7F" gives 7 * 16 + 15 = 127.
std::uint8_t HexByte(std::string_view text, std::size_t at) {
  const int hi = engine::HexDigit(text[at]);
  const int lo = engine::HexDigit(text[at + 1]);
  if (hi < 0 || lo < 0) {
    throw exceptions::InvalidConversionException("HexToColor: \"" + std::string(text) +
                                                 "\" is not hexadecimal");
  }
  return static_cast<std::uint8_t>(hi * 16 + lo);
}

}  // namespace

std::string ColorHelper::ColorToHex(configs::Rgba8 color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t c : {color.R, color.G, color.B}) {
    out += kDigits[c >> 4];
    out += kDigits[c & 0xF];
  }
  return out;
}

configs::Rgba8 ColorHelper::HexToColor(std::string_view text) {
  // Checked first because the pairs below read up to index 5.
  if (text.size() < 6) {
    throw exceptions::InvalidConversionException("HexToColor: \"" + std::string(text) +
                                                 "\" is too short");
  }
  return {HexByte(text, 0), HexByte(text, 2), HexByte(text, 4), 255};
}

}  // namespace core::utilities
