/*
 * Checks number formatting, number parsing, names and letter case for English and Spanish side by
 * side, mostly from tables whose rows hold one input and the result expected from either culture.
 * Two small helpers hand out references to shared Culture objects, so lookups can be checked by
 * address and not just by name. The last test also switches the process-wide current culture and
 * must put the former one back, because later tests run in the same process.
 */
#include "engine/platform/culture.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::platform::Culture;

namespace {
const Culture& En() {
  return Culture::EnUs();
}
const Culture& Es() {
  return Culture::EsEs();
}
}  // namespace

TEST(Culture, FormatsNumbers) {
  struct Case {
    std::int64_t n;
    const char* en;
    const char* es;
  };
  // INT64_MIN has no positive counterpart in 64 bits, so a formatter that simply negates the
  // number before grouping its digits would break on the last row.
  for (const Case& c :
       {Case{0, "0", "0"}, Case{999, "999", "999"}, Case{1234, "1,234", "1.234"},
        Case{1234567, "1,234,567", "1.234.567"}, Case{-1234567, "-1,234,567", "-1.234.567"},
        Case{INT64_MIN, "-9,223,372,036,854,775,808", "-9.223.372.036.854.775.808"}}) {
    EXPECT_EQ(En().FormatInteger(c.n), c.en);
    EXPECT_EQ(Es().FormatInteger(c.n), c.es);
  }
  struct Real {
    double d;
    int decimals;
    bool grouped;
    const char* en;
    const char* es;
  };
  // The decimals are an upper limit: 1.0 with two of them gives "1", without zeros or separator. A
  // value that rounds to zero loses its sign, so -0.001 gives "0", and -2.5 with no decimals gives
  // "-2", not "-3".
  for (const Real& r : {Real{1.23, 2, false, "1.23", "1,23"}, Real{1.0, 2, false, "1", "1"},
                        Real{12.3, 2, false, "12.3", "12,3"}, Real{999.0, 2, false, "999", "999"},
                        Real{2.005, 1, false, "2", "2"}, Real{1.999, 2, false, "2", "2"},
                        Real{-0.001, 2, false, "0", "0"}, Real{-2.5, 0, false, "-2", "-2"},
                        Real{1234567.891, 2, true, "1,234,567.89", "1.234.567,89"}}) {
    EXPECT_EQ(En().FormatReal(r.d, r.decimals, r.grouped), r.en) << r.d;
    EXPECT_EQ(Es().FormatReal(r.d, r.decimals, r.grouped), r.es) << r.d;
  }
}

TEST(Culture, ParsesIntegersWithSignAndWhiteSpace) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // White space is accepted around the number but not inside it or after the sign. 2147483648 is
  // one above INT32_MAX and gives no value instead of wrapping round.
  for (const Case& c :
       {Case{"12", 12}, Case{" 12\t", 12}, Case{"+7", 7}, Case{"-2147483648", INT32_MIN},
        Case{"2147483648", std::nullopt}, Case{"12.5", std::nullopt}, Case{"1,234", std::nullopt},
        Case{"", std::nullopt}, Case{"-", std::nullopt}, Case{"1 2", std::nullopt},
        Case{"- 1", std::nullopt}, Case{"0x10", std::nullopt}}) {
    EXPECT_EQ(En().ParseInt32(c.text), c.value) << c.text;
    EXPECT_EQ(Es().ParseInt32(c.text), c.value) << c.text;
  }
  EXPECT_EQ(En().ParseInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(En().ParseInt64("9223372036854775808"), std::nullopt);
}

TEST(Culture, ParsesRealsInTheCulture) {
  struct Case {
    const char* text;
    std::optional<double> en;
    std::optional<double> es;
  };
  // Group separators are skipped without checking for groups of three, so "2,5" is 25 in English.
  // They are refused in front of the first digit and after the decimal separator, as "1.234,5"
  // shows in English.
  for (const Case& c :
       {Case{"2.5", 2.5, 25.0}, Case{"2,5", 25.0, 2.5}, Case{" -1,234.5 ", -1234.5, std::nullopt},
        Case{"1.234,5", std::nullopt, 1234.5}, Case{"3", 3.0, 3.0}, Case{"1e3", 1000.0, 1000.0},
        Case{".5", 0.5, std::nullopt}, Case{"abc", std::nullopt, std::nullopt},
        Case{"", std::nullopt, std::nullopt}, Case{"1e", std::nullopt, std::nullopt},
        Case{",5", std::nullopt, 0.5}}) {
    EXPECT_EQ(En().ParseReal(c.text), c.en) << c.text;
    EXPECT_EQ(Es().ParseReal(c.text), c.es) << c.text;
  }
  // An exponent too large for a double gives infinity, not an empty result.
  EXPECT_TRUE(std::isinf(*En().ParseReal("1e999")));
}

TEST(Culture, NamesAndCase) {
  EXPECT_EQ(En().MonthName(3), "March");
  EXPECT_EQ(Es().MonthName(3), "marzo");
  EXPECT_EQ(Es().MonthName(13), "");
  EXPECT_EQ(Es().TitleCase("5 marzo, 18:30"), "5 Marzo, 18:30");
  // A word wholly in capitals such as NBA is kept, while the mixed "wORLD" becomes "World".
  EXPECT_EQ(En().TitleCase("hello wORLD of NBA ábaco"), "Hello World Of NBA Ábaco");
  EXPECT_EQ(Es().UpperFirst("ñandú"), "Ñandú");
  EXPECT_EQ(Es().ToUpper("canción ü ß"), "CANCIÓN Ü ß");
  EXPECT_EQ(En().LowerFirst("Level"), "level");
  EXPECT_EQ(En().UpperFirst(""), "");
  EXPECT_EQ(En().UpperFirst("\xFFz"), "\xFFz");  // broken UTF-8 passes through
  EXPECT_EQ(Culture::Find("es-es"), &Es());
  EXPECT_EQ(Culture::Find("de-DE"), nullptr);
  EXPECT_EQ(&Culture::ForLocale("es_AR.UTF-8"), &Es());
  EXPECT_EQ(&Culture::ForLocale("et_EE"), &En());
  EXPECT_EQ(&Culture::ForLocale("C"), &En());
  const Culture& before = Culture::Current();
  Culture::SetCurrent(Es());
  EXPECT_EQ(Culture::Current().Name(), "es-ES");
  Culture::SetCurrent(before);
}
