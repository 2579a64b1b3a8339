/*
 * Checks how JSON members and plain texts turn into strings, ints, floats and bools. Readers that
 * take a default, strict Require readers and the Parse functions are each run over good, absent,
 * null and unsuitable input. Two tables state the outcome per reader, and a cell holds either the
 * value to return or a marker that the read must throw. Real numbers in texts depend on the
 * process-wide culture, so the fixture sets it before and after each test.
 */
#include "app_core/utilities/json_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app_core/exceptions/exceptions.h"
#include "engine/platform/culture.h"

namespace {

using core::exceptions::InvalidConversionException;
using core::utilities::JsonHelper;
using core::utilities::Parse;
using engine::json::ParseOrThrow;
using engine::platform::Culture;

// Marks a table cell whose read must throw InvalidConversionException.
struct Raises {};
template <class T>
using Cell = std::variant<T, Raises>;

class JsonHelperTest : public ::testing::Test {
 protected:
  // Set on both sides of a test, as one test switches to Spanish and the expected floats such as
  // "12.5" need the decimal point.
  void SetUp() override { Culture::SetCurrent(Culture::EnUs()); }
  void TearDown() override { Culture::SetCurrent(Culture::EnUs()); }
};

// The read comes in as a callable so that it runs inside the EXPECT macro, where a throw can be
// caught and checked. The last argument names the reader and row in a failure.
template <class T, class F>
void ExpectCell(const Cell<T>& cell, F read, const std::string& what) {
  if (std::holds_alternative<Raises>(cell)) {
    EXPECT_THROW(read(), InvalidConversionException) << what;
  } else {
    EXPECT_EQ(read(), std::get<T>(cell)) << what;
  }
}

// Every by-key reader against every kind; defaults are "D", -9, -9.0 and true.
TEST_F(JsonHelperTest, ConversionMatrixByKey) {
  const auto object = ParseOrThrow(R"({
    "null": null, "int": 5, "zero": 0, "two": 2, "long": 5000000000, "real": 12.5,
    "true": true, "false": false, "obj": {"a": 1}, "list": [1],
    "t12": "12", "t12pad": " 12 ", "t-3": "-3", "t12.5": "12.5", "t0": "0", "t1": "1",
    "tabc": "abc", "ttrue": "true", "tempty": "", "tbig": "3000000000"
  })");
  struct Row {
    const char* key;
    Cell<std::string> str;
    Cell<int> integer;
    Cell<float> real;
    Cell<bool> flag;
  };
  const Raises R;
  // The default is used for a missing or null member and not for a bad one. An unreadable text
  // gives 0 from GetInt, not -9, while GetFloat and GetBool throw. Numbers are stricter than
  // texts: 5000000000 makes GetInt throw, but the text "3000000000", also above the int limit,
  // gives 0.
  const Row rows[] = {
      {"missing", "D", -9, -9.0f, true},
      {"null", "D", -9, -9.0f, true},
      {"int", "5", 5, 5.0f, true},
      {"zero", "0", 0, 0.0f, false},
      {"two", "2", 2, 2.0f, true},
      {"long", R, R, 5e9f, R},
      {"real", R, R, 12.5f, R},
      {"true", R, R, R, true},
      {"false", R, R, R, false},
      {"obj", R, R, R, R},
      {"list", R, R, R, R},
      {"t12", "12", 12, 12.0f, true},
      {"t12pad", " 12 ", 12, 12.0f, true},
      {"t-3", "-3", -3, -3.0f, true},
      {"t12.5", "12.5", 0, 12.5f, R},
      {"t0", "0", 0, 0.0f, false},
      {"t1", "1", 1, 1.0f, true},
      {"tabc", "abc", 0, R, R},
      {"ttrue", "true", 0, R, R},
      {"tempty", "", 0, R, R},
      {"tbig", "3000000000", 0, 3e9f, R},
  };
  for (const Row& r : rows) {
    const std::string k = r.key;
    ExpectCell(
        r.str, [&] { return JsonHelper::GetStrings(object, k, "D"); }, "GetStrings " + k);
    ExpectCell(
        r.integer, [&] { return JsonHelper::GetInt(object, k, -9); }, "GetInt " + k);
    ExpectCell(
        r.real, [&] { return JsonHelper::GetFloat(object, k, -9.0f); }, "GetFloat " + k);
    ExpectCell(
        r.flag, [&] { return JsonHelper::GetBool(object, k, true); }, "GetBool " + k);
  }
}

TEST_F(JsonHelperTest, AbsentOrNonObjectContainersGiveDefaults) {
  const JsonHelper::Node none;
  const auto list = ParseOrThrow("[1, 2]");
  const auto text = ParseOrThrow(R"("abc")");
  // A null node, an array and a text all act as an object without members: no data, the given
  // default, and no key found.
  for (const auto& container : {none, list, text}) {
    EXPECT_EQ(JsonHelper::GetData(container, "a"), nullptr);
    EXPECT_EQ(JsonHelper::GetInt(container, "a", 4), 4);
    EXPECT_FALSE(JsonHelper::JsonDataContainsKey(container, "a"));
  }
  // GetKeys has no default to fall back on, so it throws, with different types for a container of
  // the wrong kind and for none at all.
  EXPECT_THROW(JsonHelper::GetKeys(list), InvalidConversionException);
  EXPECT_THROW(JsonHelper::GetKeys(none), core::exceptions::MissingValueException);
}

TEST_F(JsonHelperTest, NullKeyIsContainedButGivesNoData) {
  const auto object = ParseOrThrow(R"({"b": null, "a": 1})");
  EXPECT_TRUE(JsonHelper::JsonDataContainsKey(object, "b"));
  EXPECT_EQ(JsonHelper::GetData(object, "b"), nullptr);
  EXPECT_FALSE(JsonHelper::JsonDataContainsKey(object, "c"));
  // Keys come in document order. Sorted keys would give a before b.
  EXPECT_EQ(JsonHelper::GetKeys(object), (std::vector<std::string>{"b", "a"}));
}

TEST_F(JsonHelperTest, RealTextsFollowTheCurrentCulture) {
  const auto object = ParseOrThrow(R"({"a": "2,5", "b": "2.5"})");
  EXPECT_FLOAT_EQ(JsonHelper::GetFloat(object, "b", 0), 2.5f);
  Culture::SetCurrent(Culture::EsEs());
  EXPECT_FLOAT_EQ(JsonHelper::GetFloat(object, "a", 0), 2.5f);
  // In Spanish format the point separates groups of digits and the comma marks decimals, so "2.5"
  // is read as 25.
  EXPECT_FLOAT_EQ(JsonHelper::GetFloat(object, "b", 0), 25.0f);
}

TEST_F(JsonHelperTest, StrictReadsRaiseTheGameExceptionForMissingMembers) {
  const auto object = ParseOrThrow(R"({"name": "Ana", "n": null, "id": "7", "flag": 1.5})");
  EXPECT_EQ(JsonHelper::RequireString(object, "name"), "Ana");
  // Strict readers still convert: the text "7" is accepted as the int 7. Strictness concerns
  // absent values.
  EXPECT_EQ(JsonHelper::RequireInt(object, "id"), 7);
  // A null member counts as missing here, just like an absent key.
  for (const char* key : {"n", "missing"}) {
    EXPECT_THROW(JsonHelper::RequireString(object, key), core::exceptions::MissingValueException)
        << key;
  }
  EXPECT_THROW(JsonHelper::RequireInt(JsonHelper::Node(), "id"),
               core::exceptions::MissingValueException);
  // The member exists but 1.5 is no bool, so this is a conversion error and not a missing value.
  EXPECT_THROW(JsonHelper::RequireBool(object, "flag"), InvalidConversionException);
  try {
    JsonHelper::RequireFloat(object, "missing");
  } catch (const core::exceptions::ExceptionBase& e) {
    // The text of the exception is its own class name.
    EXPECT_STREQ(e.what(), "MissingValueException");
  }
}

TEST_F(JsonHelperTest, ParseTable) {
  struct Row {
    const char* text;
    int fast;
    Cell<int> strict;
    Cell<bool> flag;
  };
  const Raises R;
  // IntParseFast answers 0 where StringToInt throws, so a 0 from it may mean "0" or a failure.
  // Outer blanks and a sign are accepted, while fractions and exponents are not. 2147483647 is the
  // largest int, and one more fails instead of wrapping to a negative number.
  const Row rows[] = {
      {"42", 42, 42, true},    {" -7 ", -7, -7, true},
      {"0", 0, 0, false},      {"+3", 3, 3, true},
      {"12.5", 0, R, R},       {"", 0, R, R},
      {"true", 0, R, R},       {"2147483647", 2147483647, 2147483647, true},
      {"2147483648", 0, R, R}, {"1e3", 0, R, R},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Parse::IntParseFast(r.text), r.fast) << r.text;
    ExpectCell(
        r.strict, [&] { return Parse::StringToInt(r.text); }, std::string("StringToInt ") + r.text);
    ExpectCell(
        r.flag, [&] { return Parse::StringToBool(r.text); }, std::string("StringToBool ") + r.text);
  }
}

}  // namespace
