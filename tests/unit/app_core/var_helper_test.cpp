/*
 * Pins down the small conversions used across the app with tables of input and expected output:
 * short and grouped numbers, null and zero checks, list clean-up, first-letter changes, colours by
 * percentage and hex colours. The number texts depend on the current culture, which is global
 * state, so the fixture sets it before and after each test. Bad input is part of the contract:
 * some helpers fall back to a neutral value and others throw.
 */
#include "app_core/utilities/var_helper.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/platform/culture.h"

namespace {

using core::exceptions::InvalidConversionException;
using core::exceptions::MissingValueException;
using core::utilities::ColorHelper;
using core::utilities::VarHelper;
using engine::platform::Culture;

class VarHelperTest : public ::testing::Test {
 protected:
  // A test that switches to Spanish would otherwise change the separators for whichever test runs
  // next.
  void SetUp() override { Culture::SetCurrent(Culture::EnUs()); }
  void TearDown() override { Culture::SetCurrent(Culture::EnUs()); }
};

TEST_F(VarHelperTest, ShortNumberTable) {
  // Three digits are kept and the rest is cut, then trailing zeros are dropped: 45,678,901 is
  // 45.678901M and gives 45.6M, while 1,005,000 is 1.005M, cut to 1.00 and written 1M. Negative
  // numbers are not shortened at all, only grouped.
  const std::pair<std::int64_t, const char*> rows[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1'000, "1K"},
      {1'234, "1.23K"},
      {1'999, "1.99K"},  // truncated, never rounded up
      {12'345, "12.3K"},
      {100'999, "100K"},
      {999'999, "999K"},
      {1'000'000, "1M"},
      {1'005'000, "1M"},
      {45'678'901, "45.6M"},
      {1'234'567'890, "1.23B"},
      {987'654'321'000, "987B"},
      {-1'234'567, "-1,234,567"},
      {-5, "-5"},
  };
  for (const auto& [n, text] : rows) EXPECT_EQ(VarHelper::ShortNumber(n), text) << n;
  Culture::SetCurrent(Culture::EsEs());
  EXPECT_EQ(VarHelper::ShortNumber(1'234), "1,23K");
  EXPECT_EQ(VarHelper::ShortNumber(-1'234'567), "-1.234.567");
}

TEST_F(VarHelperTest, NumberTextsTable) {
  // Both comma and dot count as grouping marks whatever the culture, so "12.5" reads as 125. A
  // closing ",00" is dropped, otherwise the first row would give 123400. Text without a number
  // gives 0, and so does 9,999,999,999, which is beyond the int limit of 2,147,483,647.
  const std::pair<const char*, int> rows[] = {
      {"1.234,00 ", 1234}, {"1,234,567", 1234567}, {"12.5", 125}, {"0", 0}, {"abc", 0}, {"", 0},
      {"-1,000", -1000},   {"9.999.999.999", 0},
  };
  for (const auto& [text, n] : rows) EXPECT_EQ(VarHelper::ToIntFormatNumber(text), n) << text;
  EXPECT_EQ(VarHelper::ToFormatNumber(1234567), "1,234,567");
  EXPECT_EQ(VarHelper::ToFormatNumber(-999), "-999");
  Culture::SetCurrent(Culture::EsEs());
  EXPECT_EQ(VarHelper::ToFormatNumber(1234567), "1.234.567");
}

TEST_F(VarHelperTest, NullChecks) {
  EXPECT_FALSE(VarHelper::IsNull(0));
  EXPECT_TRUE(VarHelper::IsNull(std::optional<int>()));
  // An optional holding 0 has a value, so it is not null; only IsNullOrZero treats the number as
  // missing.
  EXPECT_FALSE(VarHelper::IsNull(std::optional<int>(0)));
  EXPECT_TRUE(VarHelper::IsNull(engine::json::Node()));
  EXPECT_TRUE(VarHelper::IsNull(static_cast<const char*>(nullptr)));
  // Negative numbers count as zero here, in text form as well, so this check cannot tell -1 from
  // 0.
  for (int n : {0, -1}) EXPECT_TRUE(VarHelper::IsNullOrZero(n));
  EXPECT_FALSE(VarHelper::IsNullOrZero(1));
  EXPECT_TRUE(VarHelper::IsNullOrZero(std::string_view("-1")));
  EXPECT_TRUE(VarHelper::IsNullOrZero(std::optional<int>()));
  EXPECT_TRUE(VarHelper::IsNullOrZero(engine::json::NewInt(0)));
  EXPECT_FALSE(VarHelper::IsNullOrZero(engine::json::NewText("2")));
  EXPECT_TRUE(VarHelper::CheckNullOrEmpty(std::optional<std::string>()));
  EXPECT_TRUE(VarHelper::CheckNullOrEmpty(std::string_view("")));
  EXPECT_TRUE(VarHelper::isEven(-2));
  // In C++ -3 % 2 is -1, so comparing the remainder with 1 would take -3 for even.
  EXPECT_FALSE(VarHelper::isEven(-3));
}

TEST_F(VarHelperTest, ListsAndPairs) {
  EXPECT_THROW(VarHelper::CheckList(std::vector<int>{}), core::exceptions::EmptyListException);
  EXPECT_NO_THROW(VarHelper::CheckList(std::vector<int>{1}));
  std::vector<std::shared_ptr<int>> items{std::make_shared<int>(1), nullptr,
                                          std::make_shared<int>(2), nullptr};
  // Works in place and returns the list it was given, so the caller's own list shrinks. The
  // remaining items keep their order.
  auto& same = VarHelper::RemoveNullSFromList(items);
  EXPECT_EQ(&same, &items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(*items[1], 2);
  const std::array<configs::TextPair, 3> pairs{{{"a", "1"}, {"b", "2"}, {"a", "3"}}};
  // With a duplicate key the first pair wins. An unknown key gives empty text instead of throwing,
  // and case matters.
  EXPECT_EQ(VarHelper::FindTextValue("a", pairs), "1");
  EXPECT_EQ(VarHelper::FindTextValue("A", pairs), "");
}

TEST_F(VarHelperTest, FirstLetterTexts) {
  EXPECT_EQ(VarHelper::FirstCharToUpper("hello world"), "Hello world");
  // The letter takes two bytes in UTF-8, so the change has to work on the whole character and not
  // on the first byte.
  EXPECT_EQ(VarHelper::FirstCharToUpper("ñu"), "Ñu");
  EXPECT_EQ(VarHelper::FirstCharToLower("ABC"), "aBC");
  EXPECT_THROW(VarHelper::FirstCharToUpper(""), MissingValueException);
  EXPECT_EQ(VarHelper::SplitClassName("Tab_Stats"), "stats");
  // Only the piece between the first and second underscore is used, in lower case; "Score" is
  // dropped. Without an underscore there is no piece, hence the exception.
  EXPECT_EQ(VarHelper::SplitClassName("Tab_Box_Score"), "box");
  EXPECT_THROW(VarHelper::SplitClassName("TabStats"), InvalidConversionException);
}

TEST_F(VarHelperTest, ColorFromPercentage) {
  const configs::Rgba8 red{255, 0, 0, 255};
  const configs::Rgba8 yellow{255, 255, 0, 255};
  const std::array<configs::ColorThreshold, 2> list{{{50, red}, {80, yellow}}};
  // The last entry whose threshold is above the percentage wins. For 30 both 50 and 80 are above,
  // so yellow replaces red; for 80 none is above, so the default green stays.
  const std::pair<std::int64_t, configs::Rgba8> rows[] = {
      {30, yellow}, {60, yellow}, {80, configs::Colors::GreenBtn}, {90, configs::Colors::GreenBtn}};
  for (const auto& [p, c] : rows) EXPECT_EQ(VarHelper::GetColorFromPercentage(list, p), c) << p;
  // The same entries from high to low give red for 30, because 50 now comes last. The order of a
  // list is therefore part of its meaning.
  const std::array<configs::ColorThreshold, 2> highToLow{{{80, yellow}, {50, red}}};
  EXPECT_EQ(VarHelper::GetColorFromPercentage(highToLow, 30), red);
  EXPECT_EQ(VarHelper::GetColorFromPercentage({}, 0), configs::Colors::GreenBtn);

  // The condition bars' list, read as the player card and badge read it.
  using Bar = configs::Colors::ProgressBarsPercent;
  // The rows stand on both sides of each colour change: 30/31, 70/71, 99/100 and 100/101. Above
  // 100 no entry applies and the default is used.
  const std::pair<std::int64_t, configs::Rgba8> condition[] = {{30, Bar::RedBar},
                                                               {31, Bar::YellowBar},
                                                               {70, Bar::YellowBar},
                                                               {71, Bar::GreenLight},
                                                               {99, Bar::GreenLight},
                                                               {100, Bar::GreenBar},
                                                               {101, configs::Colors::GreenBtn},
                                                               {120, configs::Colors::GreenBtn}};
  for (const auto& [p, c] : condition) {
    EXPECT_EQ(VarHelper::GetColorFromPercentage(
                  configs::Colors::ProgressBarsColors::ConditionBarColors, p),
              c)
        << p;
  }
}

TEST_F(VarHelperTest, HexColours) {
  // Alpha is not written, so the 10 is lost; reading the text back gives 255.
  EXPECT_EQ(ColorHelper::ColorToHex({233, 78, 27, 10}), "E94E1B");
  EXPECT_EQ(ColorHelper::ColorToHex({0, 1, 255, 255}), "0001FF");
  EXPECT_EQ(ColorHelper::HexToColor("e94e1b"), (configs::Rgba8{233, 78, 27, 255}));
  // Only the first six characters are read, and whatever follows them is ignored.
  EXPECT_EQ(ColorHelper::HexToColor("0001FFxyz"), (configs::Rgba8{0, 1, 255, 255}));
  // Five digits, a leading hash sign that takes up a digit's place, a letter outside A to F, and
  // nothing at all.
  for (const char* bad : {"E94E1", "#E94E1B", "E94G1B", ""}) {
    EXPECT_THROW(ColorHelper::HexToColor(bad), InvalidConversionException) << bad;
  }
}

}  // namespace
