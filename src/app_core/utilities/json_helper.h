#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json.h"

// Reads values out of server answers and built-in tables with the game's tolerance rules: a
// missing key, a JSON null or an absent object gives the caller's default; a value of the wrong
// kind raises core::exceptions::InvalidConversionException (a game exception, so the frame's
// guard catches it). Which kinds convert:
//
//              no value  text                integer   long int  real      bool      obj/list
//   GetString  default   the text            decimal   raises    raises    raises    raises
//   GetInt     default   parsed, 0 if bad    itself    raises    raises    raises    raises
//   GetFloat   default   parsed, raises bad  converted converted converted raises    raises
//   GetBool    default   int != 0, raises    != 0      raises    raises    itself    raises
//   GetIntTruncated      as GetInt           itself    in range  truncated raises    raises
//
// Number texts are read in the current formatting culture.
namespace core::utilities {

class JsonHelper {
 public:
  using Node = engine::json::Node;

  // One value (may be empty).
  static std::string GetString(const Node& value, std::string defaultValue);
  static std::int32_t GetInt(const Node& value, std::int32_t defaultValue);
  static float GetFloat(const Node& value, float defaultValue);
  static bool GetBool(const Node& value, bool defaultValue);

  // The key's value; empty when the object is absent or not an object, the key is missing or
  // its value is a JSON null. Never raises.
  static Node GetData(const Node& object, std::string_view key);
  // By key: the default when GetData gives nothing, else the one-value reader.
  static std::int32_t GetInt(const Node& object, std::string_view key, std::int32_t defaultValue);
  static std::string GetStrings(const Node& object, std::string_view key, std::string defaultValue);
  static float GetFloat(const Node& object, std::string_view key, float defaultValue);
  static bool GetBool(const Node& object, std::string_view key, bool defaultValue);

  // Strict reads for the records whose reading "fails" on a missing member: the key's value, or
  // core::exceptions::MissingValueException when the object is absent or not an object, or
  // the key is missing or null. The typed forms then convert as the matrix says.
  static Node Require(const Node& object, std::string_view key);
  static std::string RequireString(const Node& object, std::string_view key);
  static std::int32_t RequireInt(const Node& object, std::string_view key);
  static float RequireFloat(const Node& object, std::string_view key);
  static bool RequireBool(const Node& object, std::string_view key);

  // For the members of server list elements: as GetInt, and a real number reads truncated
  // toward zero (119.5 reads 119; -2.7 reads -2); one outside the 32-bit range, or not finite,
  // raises InvalidConversionException.
  static std::int32_t GetIntTruncated(const Node& value, std::int32_t defaultValue);
  static std::int32_t GetIntTruncated(const Node& object, std::string_view key,
                                      std::int32_t defaultValue);

  // The elements of a server list read one by one, in order: one that `read` cannot read (it
  // raises) is left out and logged once, under `what` with its `idKey` value (its position
  // when it has none), while the others are read. No list, or a value that is not a list,
  // gives none: a caller for which that is a broken answer tests it first.
  template <class T, class Read>
  static std::vector<T> ReadElements(const Node& list, std::string_view what,
                                     std::string_view idKey, Read&& read) {
    std::vector<T> out;
    if (!list || !list->IsArray()) return out;
    std::size_t position = 0;
    for (const Node& element : list->Elements()) {
      try {
        out.push_back(read(element));
      } catch (const std::exception& e) {
        LogLeftOut(what, element, idKey, position, e);
      }
      ++position;
    }
    return out;
  }
  // The log line of one element left out, written once per list and element id.
  static void LogLeftOut(std::string_view what, const Node& element, std::string_view idKey,
                         std::size_t position, const std::exception& reason);

  // Whether an object has the key, true also when its value is a JSON null; false for an
  // absent value or one that is not an object.
  static bool JsonDataContainsKey(const Node& object, std::string_view key);
  // The object's keys in order; raises InvalidConversionException when the value is not an
  // object (MissingValueException when there is none).
  static std::vector<std::string> GetKeys(const Node& object);
};

// Integer and boolean texts.
class Parse {
 public:
  // The integer in the text; 0 when it is not one or out of the 32-bit range.
  static std::int32_t IntParseFast(std::string_view text);
  // The integer in the text; raises InvalidConversionException when it is not one.
  static std::int32_t StringToInt(std::string_view text);
  // Any integer but 0 is true; raises when the text is not an integer ("true" included).
  static bool StringToBool(std::string_view text);
};

}  // namespace core::utilities
