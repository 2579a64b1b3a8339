/*
 * Null-or-zero checks on JSON nodes, letter case and number texts, and look-ups of sprites and
 * colours. Case changes and numbers go through the current Culture, so the same input can give
 * another text when it changes. No state is kept here between calls.
 */
#include "app_core/utilities/var_helper.h"

#include "app_core/configs/colors.h"
#include "engine/platform/culture.h"
#include "engine/render/sprites.h"
#include "engine/scene/object.h"

namespace core::utilities {

using engine::platform::Culture;

bool VarHelper::IsNullOrZero(const engine::json::Node& value) {
  if (!value) return true;
  // Integers and texts go to the overloads for their type; other kinds, such as a boolean false,
  // count as present.
  if (value->IsInteger()) return IsNullOrZero(value->AsInt64());
  if (value->IsText()) return IsNullOrZero(value->AsText());
  return false;
}

std::string VarHelper::FirstCharToUpper(std::string_view text) {
  if (text.empty()) throw exceptions::MissingValueException("FirstCharToUpper: empty text");
  return Culture::Current().UpperFirst(text);
}

std::string VarHelper::FirstCharToLower(std::string_view text) {
  if (text.empty()) throw exceptions::MissingValueException("FirstCharToLower: empty text");
  return Culture::Current().LowerFirst(text);
}

std::string VarHelper::SplitClassName(std::string_view name) {
  const std::size_t cut = name.find('_');
  if (cut == std::string_view::npos) {
    throw exceptions::InvalidConversionException("SplitClassName: no \"_\" in \"" +
                                                 std::string(name) + "\"");
  }
  std::string_view second = name.substr(cut + 1);
  // Without a second "_" the rest is kept whole: "Tab_Stats_Big" and "Tab_Stats" both give
  // "stats". "Tab_" leaves an empty piece, on which FirstCharToLower raises.
  second = second.substr(0, second.find('_'));
  return FirstCharToLower(second);
}

std::string VarHelper::ToFormatNumber(std::int64_t number) {
  return Culture::Current().FormatInteger(number);
}

std::int32_t VarHelper::ToIntFormatNumber(std::string_view text) {
  std::string s(text);
  // Must run before the separators go, or "1.234,00 " would keep its decimals as digits and become
  // 123400.
  for (std::size_t at; (at = s.find(",00 ")) != std::string::npos;) s.erase(at, 4);
  std::erase_if(s, [](char c) { return c == ',' || c == '.'; });
  return Culture::Current().ParseInt32(s).value_or(0);
}

std::string VarHelper::ShortNumber(std::int64_t number) {
  // Keep the three leading digits: p = 10^max(0, digits - 3).
  std::int64_t n = number;
  // 1234567 has 7 digits, so p is 10,000 and n becomes 1,230,000, shown as "1.23M". Cutting first
  // keeps the formatting from rounding 999,999 up to 1,000K.
  if (n > 0) {
    int digits = 0;
    for (std::int64_t m = n; m > 0; m /= 10) ++digits;
    std::int64_t p = 1;
    for (int i = 3; i < digits; ++i) p *= 10;
    n -= n % p;
  }
  const Culture& c = Culture::Current();
  if (n >= 1'000'000'000) return c.FormatReal(static_cast<double>(n) / 1e9, 2) + "B";
  if (n >= 1'000'000) return c.FormatReal(static_cast<double>(n) / 1e6, 2) + "M";
  if (n >= 1'000) return c.FormatReal(static_cast<double>(n) / 1e3, 2) + "K";
  return c.FormatInteger(n);
}

const engine::Sprite* VarHelper::GetSpriteImage(std::string_view sheetPath, std::string_view name) {
  for (const engine::Sprite* s : engine::SpriteLibrary::Instance().Sheet(sheetPath)) {
    if (s->name == name) return s;
  }
  return nullptr;
}

configs::Rgba8 VarHelper::GetColorFromPercentage(std::span<const configs::ColorThreshold> list,
                                                 std::int64_t percentage) {
  configs::Rgba8 color = configs::Colors::GreenBtn;
  // No early exit, so the last match wins: with thresholds 50 then 20, a percentage of 10 takes
  // the colour of 20, and 30 that of 50. An equal threshold does not match.
  for (const auto& entry : list) {
    if (entry.Threshold > percentage) color = entry.Color;
  }
  return color;
}

void VarHelper::DisableEnableSceneNode(engine::Object* object) {
  if (object == nullptr) return;
  // The object ends active even if it was inactive before.
  object->SetActive(false);
  object->SetActive(true);
}

}  // namespace core::utilities
