/*
 * Provides calendar arithmetic, time-zone conversion, strict parsing and display text for dates
 * and durations. A DateTime is a count of milliseconds from 1970-01-01 00:00 on its own clock,
 * plus a kind that says which clock that is; the calendar parts are computed from the count
 * whenever they are asked for. Parsers check the text and build the count through FromParts, and
 * formatters read the parts back. Conversions between local time and UTC share one replaceable
 * time zone, and month names follow the user's language in App.
 */
#include "app_core/utilities/date_helper.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/platform/culture.h"
#include "engine/time/time.h"

namespace core::utilities {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Rounds down where plain division rounds towards zero, which matters before 1970: -1 ms divided
// by a day gives -1, the day before, and not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days from 1970-01-01 to a Gregorian date, negative before it. Years are counted from March, so
// the leap day falls at the end and January and February belong to the year before. 1970-01-01
// becomes year 1969 with day-of-year 306: era 4, day 135080 of the era, and 4 * 146097 + 135080 -
// 719468 = 0.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

// The inverse of DaysFromCivil, working through the same 400-year eras of 146097 days. Day 0
// becomes 719468, era 4, day 135080, March-based year 1969 and day-of-year 306; month index 10
// maps to January, which moves the year on to 1970.
Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

class SystemTimeZone : public TimeZone {
 public:
  std::int64_t OffsetSecondsAt(std::int64_t utcSeconds) const override {
    const auto t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    // The offset is the one in force at that instant, daylight saving included. If the system
    // cannot convert the time, it counts as UTC.
    if (localtime_r(&t, &local) == nullptr) return 0;
    return local.tm_gmtoff;
  }
};

std::shared_ptr<const TimeZone>& Zone() {
  static std::shared_ptr<const TimeZone> zone = std::make_shared<SystemTimeZone>();
  return zone;
}

// Padded by construction: GCC 12 wrongly sees `"0" + std::to_string(n)` as an overlapping copy
// (-Wrestrict) in optimised builds.
std::string Padded(int n, std::size_t width) {
  // A number wider than the width is kept whole: 7 at width 2 gives "07", 123 stays "123". The
  // size test keeps the unsigned subtraction from wrapping round.
  std::string s = std::to_string(n);
  return std::string(s.size() < width ? width - s.size() : 0, '0') + s;
}

std::string Two(int n) {
  return Padded(n, 2);
}

std::string Four(int n) {
  return Padded(n, 4);
}

std::string DateText(const DateTime& v) {
  return Four(v.Year()) + "-" + Two(v.Month()) + "-" + Two(v.Day());
}

[[noreturn]] void Reject(const char* format, std::string_view text) {
  throw exceptions::InvalidConversionException(std::string("\"") + std::string(text) +
                                               "\" is not " + format);
}

// Digits at [at, at + count).
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

// "yyyy-MM-dd" at the start of the text.
bool ReadDate(std::string_view text, int& y, int& m, int& d) {
  // The order matters: the length is tested before any index is read, and the month before
  // DaysInMonth uses it. 2023-02-29 is refused, 2024-02-29 is taken.
  return text.size() >= 10 && Digits(text, 0, 4, y) && text[4] == '-' && Digits(text, 5, 2, m) &&
         text[7] == '-' && Digits(text, 8, 2, d) && y >= 1 && m >= 1 && m <= 12 && d >= 1 &&
         d <= DaysInMonth(y, m);
}

const engine::platform::Culture& UserCulture() {
  return App::UserLanguage == "es" ? engine::platform::Culture::EsEs()
                                   : engine::platform::Culture::EnUs();
}

}  // namespace

// The parts are not checked here; the parsers do that before they call. The 60LL makes the time of
// day 64-bit before it is multiplied up.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
  const std::int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return {days * kMsPerDay + ((hour * 60LL + minute) * 60 + second) * 1000, kind};
}

DateTime DateTime::MinValue() {
  return FromParts(1, 1, 1);
}

int DateTime::Year() const {
  return CivilFromDays(FloorDiv(Millis, kMsPerDay)).year;
}
int DateTime::Month() const {
  return CivilFromDays(FloorDiv(Millis, kMsPerDay)).month;
}
int DateTime::Day() const {
  return CivilFromDays(FloorDiv(Millis, kMsPerDay)).day;
}
int DateTime::Hour() const {
  // Takes the time since the floored midnight, so it stays positive before 1970. Millis = -1 reads
  // as 23:59:59 on 1969-12-31, with Minute and Second working the same way on the hour and the
  // minute.
  return static_cast<int>((Millis - FloorDiv(Millis, kMsPerDay) * kMsPerDay) / 3'600'000);
}
int DateTime::Minute() const {
  return static_cast<int>((Millis - FloorDiv(Millis, 3'600'000) * 3'600'000) / 60'000);
}
int DateTime::Second() const {
  return static_cast<int>((Millis - FloorDiv(Millis, 60'000) * 60'000) / 1000);
}
DateTime DateTime::Date() const {
  return {FloorDiv(Millis, kMsPerDay) * kMsPerDay, Kind};
}

std::string ObjText(const DateTime& v) {
  return DateText(v) + " " + Two(v.Hour()) + ":" + Two(v.Minute()) + ":" + Two(v.Second());
}

void DateHelper::SetTimeZone(std::shared_ptr<const TimeZone> zone) {
  // A null zone brings back the system's own, so Zone() is never empty for the conversions.
  Zone() = zone ? std::move(zone) : std::make_shared<SystemTimeZone>();
}

DateTime DateHelper::ToLocal(const DateTime& utc) {
  const std::int64_t offset = Zone()->OffsetSecondsAt(FloorDiv(utc.Millis, 1000));
  return {utc.Millis + offset * 1000, DateTimeKind::Local};
}

DateTime DateHelper::ToUtc(const DateTime& local) {
  // The offset that applies at the instant this reading names: guess with the offset at the
  // reading taken as UTC, then correct once (exact except in the hour a clock change repeats).
  const std::int64_t seconds = FloorDiv(local.Millis, 1000);
  const std::int64_t guess = Zone()->OffsetSecondsAt(seconds);
  // The second look-up matters near a clock change. Suppose the offset goes from -5 h to -4 h at
  // 07:00 UTC: local 03:30 read as UTC gives the guess -5 h, which points to 08:30 UTC, where -4 h
  // applies, so the result is 07:30 UTC.
  const std::int64_t offset = Zone()->OffsetSecondsAt(seconds - guess);
  return {local.Millis - offset * 1000, DateTimeKind::Utc};
}

DateTime DateHelper::Now() {
  const engine::WallTime wall = engine::Time::Wall();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(wall.Local().time_since_epoch())
          .count();
  return {ms, DateTimeKind::Local};
}

std::string DateHelper::NowDate() {
  return DateText(Now());
}
std::string DateHelper::NowDateTime() {
  return ObjText(Now());
}

DateTime DateHelper::ParseDateTime(std::string_view text) {
  // The all-zero date is tested first because ReadDate refuses year 0. It becomes a fixed moment,
  // 1971-01-01 01:01:01, instead of an error.
  if (text == "0000-00-00 00:00:00") return DateTime::FromParts(1971, 1, 1, 1, 1, 1);
  int y, mo, d, h, mi, s;
  // The exact length keeps the fixed positions in range, and the short-circuit order means h, mi
  // and s are compared only after they were read.
  if (text.size() != 19 || !ReadDate(text, y, mo, d) || text[10] != ' ' ||
      !Digits(text, 11, 2, h) || text[13] != ':' || !Digits(text, 14, 2, mi) || text[16] != ':' ||
      !Digits(text, 17, 2, s) || h > 23 || mi > 59 || s > 59) {
    Reject("yyyy-MM-dd HH:mm:ss", text);
  }
  return DateTime::FromParts(y, mo, d, h, mi, s);
}

DateTime DateHelper::ParseDate(std::string_view text) {
  int y, m, d;
  if (text.size() != 10 || !ReadDate(text, y, m, d)) Reject("yyyy-MM-dd", text);
  return DateTime::FromParts(y, m, d);
}

// Takes the text as UTC and returns the local reading: "2024-01-01 23:30:00" at an offset of one
// hour becomes 00:30 on 2 January. The all-zero date is shifted like any other.
DateTime DateHelper::ParseServerDateTime(std::string_view text) {
  DateTime utc = ParseDateTime(text);
  utc.Kind = DateTimeKind::Utc;
  return ToLocal(utc);
}

std::string DateHelper::ParseDateToMonthFirst(const DateTime& value) {
  const auto& culture = UserCulture();
  return culture.UpperFirst(culture.MonthName(value.Month())) + " " + Two(value.Day()) + " " +
         Four(value.Year());
}

std::string DateHelper::MonthDayHourHuman(const DateTime& value) {
  const auto& culture = UserCulture();
  return culture.TitleCase(std::to_string(value.Day()) + " " + culture.MonthName(value.Month()) +
                           ", " + Two(value.Hour()) + ":" + Two(value.Minute()));
}

std::string DateHelper::DayShortMonthHour(const DateTime& value) {
  const auto& culture = UserCulture();
  return culture.TitleCase(std::to_string(value.Day()) + " " +
                           culture.ShortMonthName(value.Month()) + ", " + Two(value.Hour()) + ":" +
                           Two(value.Minute()));
}

// The hour is not padded, unlike in the other formatters: 9:05, not 09:05.
std::string DateHelper::GetHourMinutes(const DateTime& value) {
  return std::to_string(value.Hour()) + ":" + Two(value.Minute());
}

// Compares calendar days, not a 24-hour span. The value must already be local, since it is set
// against Now() without conversion.
bool DateHelper::IsToday(const DateTime& value) {
  return value.Date() == Now().Date();
}
bool DateHelper::IsTomorrow(const DateTime& value) {
  return value.Date() == Now().Date().AddDays(1);
}
bool DateHelper::IsYesterday(const DateTime& value) {
  return value.Date() == Now().Date().AddDays(-1);
}

std::int64_t DateHelper::DiffInSeconds(const DateTime& first, const DateTime& second) {
  // Positive when the first is later. Part seconds are cut towards zero, and the kinds are not
  // looked at, so both values should be on the same clock.
  return (first.Millis - second.Millis) / 1000;
}

std::int64_t DateHelper::ToUnixTime(const DateTime& value) {
  return value.Millis / 1000;
}

std::int64_t DateHelper::ToMilliseconds(const DateTime& value) {
  // Any kind other than Utc is taken as a local reading and converted first.
  return value.Kind == DateTimeKind::Utc ? value.Millis : ToUtc(value).Millis;
}

// Splits seconds into days, hours, minutes and seconds, each without the larger units: 90,061
// gives 1, 1, 1 and 1. The bounds are strict, so exactly 86,400 stays 24 hours and exactly 3,600
// stays 60 minutes. Below 60, negative numbers included, the input is returned as the seconds.
objects::ObjRemainingTime DateHelper::SecsToHuman(std::int64_t s) {
  objects::ObjRemainingTime t;
  t.RemainingTime = s;
  t.Secs = s;
  if (s > 86'400) {
    t.Days = s / 86'400;
    t.Hours = s / 3'600 - t.Days * 24;
  } else if (s > 3'600) {
    t.Hours = s / 3'600;
  } else if (s < 60) {
    return t;
  }
  t.Mins = s / 60 - t.Days * 1'440 - t.Hours * 60;
  t.Secs = s % 60;
  return t;
}

// Shows the largest unit above zero and the one right below it, which is left out when zero:
// 90,061 gives "1d, 1h", and 86,405 gives just "1d".
std::string DateHelper::SecsToHumanText(std::int64_t seconds) {
  const objects::ObjRemainingTime t = SecsToHuman(seconds);
  if (t.Days > 0) return std::to_string(t.Days) + "d" + NoZero(t.Hours, "h");
  if (t.Hours > 0) return std::to_string(t.Hours) + "h" + NoZero(t.Mins, "m");
  if (t.Mins > 0) return std::to_string(t.Mins) + "m" + NoZero(t.Secs, "s");
  return std::to_string(t.Secs) + "s";
}

std::string DateHelper::NoZero(std::int64_t number, std::string_view unit) {
  if (number <= 0) return {};
  return ", " + std::to_string(number) + std::string(unit);
}

// Zero and negative input give "00.00", and 125 gives "02.05". Minutes are not folded into hours,
// so 6,000 gives "100.00".
std::string DateHelper::CalcMinsDotSecs(std::int64_t c) {
  const std::int64_t minutes = c > 0 ? c / 60 : 0;
  const std::int64_t seconds = c > 0 ? c % 60 : 0;
  auto pad = [](std::int64_t n) {
    std::string s = std::to_string(n);
    return s.size() == 1 ? "0" + s : s;
  };
  return pad(minutes) + "." + pad(seconds);
}

}  // namespace core::utilities
