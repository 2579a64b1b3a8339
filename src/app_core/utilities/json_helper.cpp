/*
 * Turns JSON nodes into C++ values, giving the caller's default for an absent node and raising for
 * a kind that does not convert. The keyed readers fetch the node through GetData and hand it to
 * the one-value reader, so each conversion rule stands in one place. The strict forms go through
 * Require first, which raises before a default could apply. Integer texts pass through ReadInt and
 * so follow the current culture. LogLeftOut alone keeps state between calls: the set of elements
 * already logged.
 */
#include "app_core/utilities/json_helper.h"

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app_core/exceptions/exceptions.h"
#include "engine/core/log.h"
#include "engine/platform/culture.h"

namespace core::utilities {

namespace {

using engine::json::Kind;
using engine::platform::Culture;
using exceptions::InvalidConversionException;

// Being [[noreturn]], it can end a switch branch of a reader that must return a value. It
// dereferences the node for its kind, so callers test for an absent node first.
[[noreturn]] void Raise(const char* reader, const engine::json::Value& v) {
  throw InvalidConversionException(std::string(reader) + ": cannot read a " +
                                   engine::json::KindName(v.GetKind()));
}

// Empty when the text cannot be read, which leaves each caller to choose between 0 and raising.
std::optional<std::int32_t> ReadInt(std::string_view text) {
  return Culture::Current().ParseInt32(text);
}

}  // namespace

std::string JsonHelper::GetString(const Node& value, std::string defaultValue) {
  if (!value) return defaultValue;
  switch (value->GetKind()) {
    case Kind::Text:
      return value->AsText();
    case Kind::Int32:
      return std::to_string(value->AsInt32());
    default:
      Raise("GetString", *value);
  }
}

std::int32_t JsonHelper::GetInt(const Node& value, std::int32_t defaultValue) {
  if (!value) return defaultValue;
  switch (value->GetKind()) {
    case Kind::Text:
      // An unreadable text gives 0, not the default: "abc" with a default of 7 reads 0, and 7
      // comes back only for an absent node.
      return ReadInt(value->AsText()).value_or(0);
    case Kind::Int32:
      return value->AsInt32();
    default:
      Raise("GetInt", *value);
  }
}

float JsonHelper::GetFloat(const Node& value, float defaultValue) {
  if (!value) return defaultValue;
  switch (value->GetKind()) {
    case Kind::Text: {
      std::optional<double> d = Culture::Current().ParseReal(value->AsText());
      if (!d)
        throw InvalidConversionException("GetFloat: \"" + value->AsText() + "\" is not a number");
      return static_cast<float>(*d);
    }
    // A float holds integers exactly only up to 16,777,216; larger ones may be rounded, as
    // 16,777,217 is to 16,777,216.
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Real:
      return static_cast<float>(value->AsReal());
    default:
      Raise("GetFloat", *value);
  }
}

bool JsonHelper::GetBool(const Node& value, bool defaultValue) {
  if (!value) return defaultValue;
  switch (value->GetKind()) {
    case Kind::Text: {
      // The text must be an integer: "2" reads true and "0" false, while "true" raises.
      std::optional<std::int32_t> n = ReadInt(value->AsText());
      if (!n)
        throw InvalidConversionException("GetBool: \"" + value->AsText() + "\" is not an integer");
      return *n != 0;
    }
    case Kind::Int32:
      return value->AsInt32() != 0;
    case Kind::Bool:
      return value->AsBool();
    default:
      Raise("GetBool", *value);
  }
}

JsonHelper::Node JsonHelper::GetData(const Node& object, std::string_view key) {
  // This test lets the keyed readers take any node, an array or nothing included, and still end at
  // their default.
  if (!object || !object->IsObject()) return nullptr;
  return object->Get(key);
}

std::int32_t JsonHelper::GetInt(const Node& object, std::string_view key,
                                std::int32_t defaultValue) {
  return GetInt(GetData(object, key), defaultValue);
}

std::string JsonHelper::GetStrings(const Node& object, std::string_view key,
                                   std::string defaultValue) {
  return GetString(GetData(object, key), std::move(defaultValue));
}

float JsonHelper::GetFloat(const Node& object, std::string_view key, float defaultValue) {
  return GetFloat(GetData(object, key), defaultValue);
}

bool JsonHelper::GetBool(const Node& object, std::string_view key, bool defaultValue) {
  return GetBool(GetData(object, key), defaultValue);
}

JsonHelper::Node JsonHelper::Require(const Node& object, std::string_view key) {
  Node value = GetData(object, key);
  // A JSON null raises just like a missing key, since GetData gives an empty node for both.
  if (!value) throw exceptions::MissingValueException("no value for \"" + std::string(key) + "\"");
  return value;
}

std::string JsonHelper::RequireString(const Node& object, std::string_view key) {
  // Require has returned a node or raised by now, so the default passed here, and in the three
  // readers below, is never the result.
  return GetString(Require(object, key), {});
}
std::int32_t JsonHelper::RequireInt(const Node& object, std::string_view key) {
  return GetInt(Require(object, key), 0);
}
float JsonHelper::RequireFloat(const Node& object, std::string_view key) {
  return GetFloat(Require(object, key), 0);
}
bool JsonHelper::RequireBool(const Node& object, std::string_view key) {
  return GetBool(Require(object, key), false);
}

std::int32_t JsonHelper::GetIntTruncated(const Node& value, std::int32_t defaultValue) {
  if (!value) return defaultValue;
  constexpr double low = std::numeric_limits<std::int32_t>::min();
  constexpr double high = std::numeric_limits<std::int32_t>::max();
  switch (value->GetKind()) {
    case Kind::Int64: {
      const std::int64_t n = value->AsInt64();
      // The comparison is made in double. Rounding of n starts only beyond 2^53, far outside both
      // bounds, so it cannot let a value slip into range.
      if (n < low || n > high) Raise("GetIntTruncated", *value);
      return static_cast<std::int32_t>(n);
    }
    case Kind::Real: {
      // Truncating before the range test lets 2147483647.9 read as 2147483647.
      const double d = std::trunc(value->AsReal());
      // Must precede the cast, which is undefined for a value that does not fit. NaN needs
      // isfinite because both of its comparisons are false.
      if (!std::isfinite(d) || d < low || d > high) Raise("GetIntTruncated", *value);
      return static_cast<std::int32_t>(d);
    }
    default:
      // Only real nodes are truncated; a text still goes through ReadInt and gives 0 when
      // unreadable.
      return GetInt(value, defaultValue);
  }
}

std::int32_t JsonHelper::GetIntTruncated(const Node& object, std::string_view key,
                                         std::int32_t defaultValue) {
  return GetIntTruncated(GetData(object, key), defaultValue);
}

void JsonHelper::LogLeftOut(std::string_view what, const Node& element, std::string_view idKey,
                            std::size_t position, const std::exception& reason) {
  const Node id = element && element->IsObject() ? GetData(element, idKey) : Node();
  std::string name;
  // Only a text or a number serves as a name. With the key "id", an element is named "id 42";
  // without a usable id, the fourth one is "at 3".
  if (id && (id->IsText() || id->IsNumber()))
    name = std::string(idKey) + " " + (id->IsText() ? id->AsText() : engine::json::Write(id));
  else
    name = "at " + std::to_string(position);
  // Lists are read again on every call; each bad element is worth one line. A server that
  // sends ever new bad ids is not remembered past a bound.
  static std::set<std::string> logged;
  // The bound is shared by all lists: after 512 entries no further element is logged until the
  // program ends.
  constexpr std::size_t kRemembered = 512;
  // The list's name is part of the key, so the same id in two lists is logged for each.
  const std::string key = std::string(what) + "\n" + name;
  if (logged.contains(key) || logged.size() >= kRemembered) return;
  logged.insert(key);
  engine::LogWarning(std::string(what) + ": element " + name + " left out: " + reason.what());
}

bool JsonHelper::JsonDataContainsKey(const Node& object, std::string_view key) {
  // Asks the object itself, because GetData could not tell a null value from a missing key.
  return object && object->IsObject() && object->Contains(key);
}

std::vector<std::string> JsonHelper::GetKeys(const Node& object) {
  if (!object) throw exceptions::MissingValueException("GetKeys: no value");
  if (!object->IsObject()) Raise("GetKeys", *object);
  return object->Keys();
}

std::int32_t Parse::IntParseFast(std::string_view text) {
  // A result of 0 may mean "0" or an unreadable text; StringToInt tells them apart.
  return ReadInt(text).value_or(0);
}

std::int32_t Parse::StringToInt(std::string_view text) {
  std::optional<std::int32_t> n = ReadInt(text);
  if (!n)
    throw InvalidConversionException("StringToInt: \"" + std::string(text) +
                                     "\" is not an integer");
  return *n;
}

bool Parse::StringToBool(std::string_view text) {
  return StringToInt(text) != 0;
}

}  // namespace core::utilities
