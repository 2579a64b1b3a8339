#pragma once

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app_core/utilities/type_traits.h"
#include "engine/behaviour/fields.h"
#include "engine/json/json.h"

// Plain data records. A record lists its public fields once; ObjBase turns it into (name, text)
// pairs for tables and into a one-field-per-line listing for the debug log.
//
//   struct ObjPostBuyAlarms : core::ObjBase {
//     std::string AlarmIdField = "challengeAlarmConfigId";
//     int AlarmId = 0;
//     OBJ_FIELDS(core::ObjBase, AlarmIdField, AlarmId)
//   };
//
// Fields are visited in the order listed, then the base class's. Secrets (passwords, tokens) are
// held as core::SecretText: a listing or a table pair shows them masked; GetFromList (what the
// request forms read) gives the real text.
namespace core {

// A text that never prints.
class SecretText {
 public:
  SecretText() = default;
  SecretText(std::string text) : text_(std::move(text)) {}  // NOLINT: assigned from texts
  SecretText(const char* text) : text_(text) {}             // NOLINT
  const std::string& Reveal() const { return text_; }
  bool Empty() const { return text_.empty(); }
  bool operator==(const SecretText&) const = default;

 private:
  std::string text_;
};

inline constexpr std::string_view kMaskedText = "****";

using KeyText = std::pair<std::string, std::optional<std::string>>;

namespace detail {
template <class T>
struct IsSmartPtr : std::false_type {};
template <class T>
struct IsSmartPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsSmartPtr<std::unique_ptr<T>> : std::true_type {};

// Shortest text that reads back the same, with the current culture's decimal separator.
std::string RealText(double value, bool single);
// "yyyy-MM-dd HH:mm:ss" and friends plug in by giving their type a free ObjText(value).
template <class T>
concept HasObjText = requires(const T& v) {
  { ObjText(v) } -> std::convertible_to<std::string>;
};
}  // namespace detail

class ObjBase {
 public:
  virtual ~ObjBase() = default;

  // The listing, shift "|-".
  virtual std::string ToString() const = 0;
  // One pair per field: the field's name, and GetFromList of its name with every "Field"
  // removed (so "AlarmIdField" pairs with the value of "AlarmId"); secrets masked.
  virtual std::vector<KeyText> ToKeyString() const = 0;
  // ToString() to the debug log.
  void ToLog() const;

  // None of its own; records list theirs with OBJ_FIELDS.
  template <class V>
  void VisitFields(V&&) const {}
  template <class V>
  void VisitFields(V&&) {}

  template <engine::HasFields T>
  static std::vector<KeyText> ObjToKeyString(const T& record) {
    std::vector<KeyText> pairs;
    record.VisitFields([&](std::string_view name, const auto&) {
      pairs.emplace_back(std::string(name), Lookup(record, WithoutField(name), true));
    });
    return pairs;
  }

  // The text of the value of the field named exactly `name` (the last such field when a class
  // repeats a base's name), empty when that value is absent; none when no field has the name.
  template <engine::HasFields T>
  static std::optional<std::string> GetFromList(const T& record, std::string_view name) {
    return Lookup(record, name, false);
  }

  // A line break, then per field: shift, name, ":", CastValue(value, shift), line break.
  template <engine::HasFields T>
  static std::string ObjToString(const T& record, std::string_view shift) {
    std::string out = "\n";
    record.VisitFields([&](std::string_view name, const auto& value) {
      out += shift;
      out += name;
      out += ':';
      out += CastValue(value, shift);
      out += '\n';
    });
    return out;
  }

  // One field value in the listing: plain text for numbers, texts and booleans ("True",
  // "False"); a list of integers one element per line under shift + "-----"; a nested record
  // listed one level deeper; "null" for an absent value; secrets masked.
  template <class V>
  static std::string CastValue(const V& value, std::string_view shift) {
    if constexpr (detail::IsOptional<V>::value || detail::IsSmartPtr<V>::value) {
      return value ? CastValue(*value, shift) : std::string("null");
    } else if constexpr (std::is_pointer_v<V>) {
      return value != nullptr ? CastValue(*value, shift) : std::string("null");
    } else if constexpr (std::is_same_v<V, std::vector<std::int32_t>>) {
      std::string separator = "\n";  // appended: GCC 12 -Wrestrict false positive on "\n" + ...
      separator += shift;
      separator += "-----";
      std::string out = separator;
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out += separator;
        out += std::to_string(value[i]);
      }
      return out;
    } else if constexpr (engine::IsVector<V>::value) {
      return "List";
    } else if constexpr (engine::HasFields<V>) {
      return ObjToString(value, std::string(shift) + "-----");
    } else {
      return ValueText(value, true);
    }
  }

  // The text of one value as a table cell or a form value reads it; secrets in the clear unless
  // masked. An absent value gives an empty text.
  template <class V>
  static std::string ValueText(const V& value, bool mask) {
    if constexpr (detail::IsOptional<V>::value || detail::IsSmartPtr<V>::value) {
      return value ? ValueText(*value, mask) : std::string();
    } else if constexpr (std::is_same_v<V, std::string>) {
      return value;
    } else if constexpr (std::is_same_v<V, SecretText>) {
      return mask ? std::string(kMaskedText) : value.Reveal();
    } else if constexpr (std::is_same_v<V, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_enum_v<V>) {
      return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_integral_v<V>) {
      return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<V>) {
      return detail::RealText(static_cast<double>(value), std::is_same_v<V, float>);
    } else if constexpr (std::is_same_v<V, engine::json::Node>) {
      return value ? engine::json::Write(value) : std::string();
    } else if constexpr (detail::HasObjText<V>) {
      return std::string(ObjText(value));
    } else if constexpr (engine::IsVector<V>::value) {
      return "List";
    } else {
      return "Record";
    }
  }

  // `name` with every "Field" removed.
  static std::string WithoutField(std::string_view name);

 private:
  template <class T>
  static std::optional<std::string> Lookup(const T& record, std::string_view name, bool mask) {
    std::optional<std::string> found;
    record.VisitFields([&](std::string_view field, const auto& value) {
      if (field == name) found = ValueText(value, mask);
    });
    return found;
  }
};

}  // namespace core

// Lists a record's fields (after its own, the base's) and gives it ToString and ToKeyString.
#define OBJ_FIELDS(Base, ...)                                 \
  ENGINE_FIELDS_WITH_BASE(Base, __VA_ARGS__)                  \
  std::string ToString() const override {                     \
    return ::core::ObjBase::ObjToString(*this, "|-");         \
  }                                                           \
  std::vector<::core::KeyText> ToKeyString() const override { \
    return ::core::ObjBase::ObjToKeyString(*this);            \
  }
