#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number and text conventions of the two cultures the game knows, "en-US" and "es-ES", and the
// process's current formatting culture. Tables rather than the C locale: the C library's
// locales are process-global, may not be installed, and would change every printf.
namespace engine::platform {

class Culture {
 public:
  static const Culture& EnUs();
  static const Culture& EsEs();
  // "en-US" or "es-ES" (compared ignoring case); nullptr for any other name.
  static const Culture* Find(std::string_view name);
  // es-ES for a Spanish locale name ("es_ES.UTF-8", "es_AR", "es"), en-US for any other.
  static const Culture& ForLocale(std::string_view locale);

  // The current formatting culture: the platform's (the locale of LC_ALL, LC_NUMERIC or LANG)
  // until set. Main thread only.
  static const Culture& Current();
  static void SetCurrent(const Culture& culture);

  const std::string& Name() const { return name_; }
  char GroupSeparator() const { return group_; }
  char DecimalSeparator() const { return decimal_; }
  // Full month name, month 1 to 12 ("March", "marzo"); empty outside that range.
  const std::string& MonthName(int month) const;
  // The month's short name, its first three letters in both cultures ("Mar", "mar").
  std::string ShortMonthName(int month) const;

  // Case mapping over UTF-8; letters of ASCII and the Latin-1 and Latin Extended-A blocks are
  // mapped, everything else passes unchanged.
  std::string ToUpper(std::string_view text) const;
  std::string ToLower(std::string_view text) const;
  // Each word's first letter upper and the rest lower; a word all in upper case stays so.
  std::string TitleCase(std::string_view text) const;
  // Only the first character changed; the empty text stays empty.
  std::string UpperFirst(std::string_view text) const;
  std::string LowerFirst(std::string_view text) const;

  // Digits with group separators and no decimals: 1234567 -> "1,234,567" / "1.234.567".
  std::string FormatInteger(std::int64_t number) const;
  // At most max_decimals decimals, rounded, trailing zeros and a trailing separator dropped
  // ("0.##" with 2); grouped adds group separators to the whole part. Non-finite values give
  // "NaN", "Infinity" or "-Infinity".
  std::string FormatReal(double number, int max_decimals, bool grouped = false) const;

  // A decimal integer with optional leading sign and surrounding white space, in range.
  std::optional<std::int32_t> ParseInt32(std::string_view text) const;
  std::optional<std::int64_t> ParseInt64(std::string_view text) const;
  // Optional sign, digits that may hold group separators, the culture's decimal separator,
  // an exponent, and surrounding white space ("2.5" is 25 in es-ES).
  std::optional<double> ParseReal(std::string_view text) const;

 private:
  Culture(std::string name, char group, char decimal, std::array<std::string, 12> months);

  std::string name_;
  char group_;
  char decimal_;
  std::array<std::string, 12> months_;
};

}  // namespace engine::platform
