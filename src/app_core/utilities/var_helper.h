#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app_core/configs/config_types.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/type_traits.h"
#include "engine/json/json.h"
#include "engine/scene/handle.h"

namespace engine {
class Object;
struct Sprite;
}  // namespace engine

// Null and list checks, first-letter case, the number texts shown to the player, look-ups in
// text-pair lists, sprites by name and colours by percentage. Number texts follow the current
// formatting culture (engine::platform::Culture::Current()).
namespace core::utilities {

namespace detail {
using core::detail::IsOptional;
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<engine::Handle<T>> : std::true_type {};
template <class T>
concept Nullable = std::is_pointer_v<T> || IsOptional<T>::value || requires(const T& v) {
  v == nullptr;
};
}  // namespace detail

class VarHelper {
 public:
  // True only for an absent reference: a null pointer, an empty optional or shared pointer, an
  // empty JSON node. A plain value (a number) is never absent.
  template <class T>
  static bool IsNull(const T& value) {
    if constexpr (detail::IsOptional<T>::value) {
      return !value.has_value();
    } else if constexpr (detail::IsHandle<T>::value) {
      return value == T();
    } else if constexpr (detail::Nullable<T>) {
      return value == nullptr;
    } else {
      return false;
    }
  }

  // Also true for a handle whose object or behaviour has been destroyed.
  template <class T>
  static bool IsNullImmediate(const T& value) {
    if constexpr (detail::IsHandle<T>::value) {
      return !value;
    } else {
      return IsNull(value);
    }
  }

  // Absent, or a value whose text is "0" or "-1".
  static bool IsNullOrZero(std::int64_t value) { return value == 0 || value == -1; }
  static bool IsNullOrZero(std::string_view text) { return text == "0" || text == "-1"; }
  static bool IsNullOrZero(const engine::json::Node& value);
  template <class T>
  static bool IsNullOrZero(const std::optional<T>& value) {
    return !value.has_value() || IsNullOrZero(*value);
  }

  // A text: empty; an optional text: absent or empty; anything else: IsNullImmediate.
  static bool CheckNullOrEmpty(std::string_view text) { return text.empty(); }
  static bool CheckNullOrEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
  }
  template <class T>
  static bool CheckNullOrEmpty(const T& value) {
    return IsNullImmediate(value);
  }

  // Raises core::exceptions::EmptyListException when the list holds nothing.
  template <class List>
  static void CheckList(const List& list) {
    if (std::empty(list)) throw core::exceptions::EmptyListException();
  }

  // Removes every absent item in place and returns the same list.
  template <class List>
  static List& RemoveNullSFromList(List& list) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const auto& item) { return IsNull(item); }),
        list.end());
    return list;
  }

  static bool isEven(std::int64_t n) { return n % 2 == 0; }

  // First character upper- or lower-cased in the current culture, the rest unchanged; raises
  // core::exceptions::MissingValueException on an empty text.
  static std::string FirstCharToUpper(std::string_view text);
  static std::string CapitalizeFirstCharacter(std::string_view text) {
    return FirstCharToUpper(text);
  }
  static std::string FirstCharToLower(std::string_view text);
  // "Tab_Stats" -> "stats": the piece after the first "_", first letter lower-cased. Raises
  // InvalidConversionException when there is no "_".
  static std::string SplitClassName(std::string_view name);

  // 1234567 -> "1,234,567" (group separators, no decimals).
  static std::string ToFormatNumber(std::int64_t number);
  // Inverse: drops every ",00 ", then every "," and ".", then reads an integer; 0 when that
  // fails ("1.234,00 " -> 1234, "12.5" -> 125).
  static std::int32_t ToIntFormatNumber(std::string_view text);
  // The compact amount: three leading digits, truncated, as K, M or B with up to two decimals
  // (1234 -> "1.23K", 999999 -> "999K"); below 1,000 (and negative) with group separators.
  static std::string ShortNumber(std::int64_t number);

  // The value of the first pair whose key equals `key` exactly; empty when none does.
  template <class Pairs>
  static std::string FindTextValue(std::string_view key, const Pairs& pairs) {
    for (const auto& [k, v] : pairs) {
      if (std::string_view(k) == key) return std::string(v);
    }
    return {};
  }

  // The first sprite of the sheet at `sheetPath` whose name equals `name` exactly; nullptr when
  // none does.
  static const engine::Sprite* GetSpriteImage(std::string_view sheetPath, std::string_view name);

  // GreenBtn unless a threshold is above the percentage; then the colour of the last entry (in
  // list order) whose threshold is above it.
  static configs::Rgba8 GetColorFromPercentage(std::span<const configs::ColorThreshold> list,
                                               std::int64_t percentage);

  // Deactivates and at once reactivates the object, so its disable and enable steps run once.
  static void DisableEnableSceneNode(engine::Object* object);
};

}  // namespace core::utilities
