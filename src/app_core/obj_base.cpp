/*
 * Holds the parts of the record base that need no template: number formatting, the debug listing
 * and field-name trimming.
 */
#include "app_core/obj_base.h"

#include <array>

#include "engine/core/log.h"
#include "engine/platform/culture.h"

namespace core {

namespace detail {

std::string RealText(double value, bool single) {
  // 64 characters hold any shortest form of a double, so the result's error code is not read.
  std::array<char, 64> buffer{};
  // Narrowing first matters: 0.1f prints as "0.1", but as a double it would print
  // "0.10000000149011612".
  const auto result = single ? std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                             static_cast<float>(value))
                             : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  std::string text(buffer.data(), result.ptr);
  const char decimal = engine::platform::Culture::Current().DecimalSeparator();
  for (char& c : text) {
    if (c == '.') c = decimal;
  }
  return text;
}

}  // namespace detail

void ObjBase::ToLog() const {
  engine::LogDebug(ToString());
}

std::string ObjBase::WithoutField(std::string_view name) {
  std::string out(name);
  // Each search restarts at the beginning, so a "Field" formed by a removal goes too: "FiFieldeld"
  // ends up empty.
  for (std::size_t at; (at = out.find("Field")) != std::string::npos;) out.erase(at, 5);
  return out;
}

}  // namespace core
