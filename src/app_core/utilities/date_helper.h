#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app_core/objects/obj_remaining_time.h"

// Server dates, dates shown to the player, elapsed seconds and remaining-time texts.
//
// The server writes UTC date-times as "yyyy-MM-dd HH:mm:ss"; the game shows local time. The
// current time comes from the engine's wall clock (engine::Time::Wall, fixed in tests); the
// offset of the local zone at a given instant, daylight saving included, from DateHelper's time
// zone (the system's unless a test sets another). All seconds are 64-bit.
namespace core::utilities {

enum class DateTimeKind { Unspecified, Utc, Local };

// A clock reading: milliseconds from 1970-01-01 00:00:00 of its own clock (negative before),
// and which clock it is. Comparisons and differences use the reading alone.
struct DateTime {
  std::int64_t Millis = 0;
  DateTimeKind Kind = DateTimeKind::Unspecified;

  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  // 0001-01-01 00:00:00, the earliest reading.
  static DateTime MinValue();

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  // Midnight of the same day, same kind.
  DateTime Date() const;
  DateTime AddSeconds(std::int64_t seconds) const { return {Millis + seconds * 1000, Kind}; }
  DateTime AddDays(std::int64_t days) const { return AddSeconds(days * 86'400); }

  auto operator<=>(const DateTime& o) const { return Millis <=> o.Millis; }
  bool operator==(const DateTime& o) const { return Millis == o.Millis; }
};

// "yyyy-MM-dd HH:mm:ss", for listings of records holding dates.
std::string ObjText(const DateTime& value);

// The local zone's offset from UTC at an instant.
class TimeZone {
 public:
  virtual ~TimeZone() = default;
  virtual std::int64_t OffsetSecondsAt(std::int64_t utcSeconds) const = 0;
};

class DateHelper {
 public:
  static DateTime Now();             // local
  static std::string NowDate();      // "yyyy-MM-dd"
  static std::string NowDateTime();  // "yyyy-MM-dd HH:mm:ss"

  // Exactly "yyyy-MM-dd HH:mm:ss" (a real date and time), kind unspecified; the server's
  // "0000-00-00 00:00:00" reads as 1971-01-01 01:01:01. Anything else raises
  // core::exceptions::InvalidConversionException.
  static DateTime ParseDateTime(std::string_view text);
  // Exactly "yyyy-MM-dd"; raises otherwise.
  static DateTime ParseDate(std::string_view text);
  // ParseDateTime, taken as UTC and converted to local time.
  static DateTime ParseServerDateTime(std::string_view text);

  // In the user's culture ("es-ES" when the user language is "es", else "en-US"):
  // "March 05 2019" / "Marzo 05 2019".
  static std::string ParseDateToMonthFirst(const DateTime& value);
  // "5 March, 18:30" / "5 Marzo, 18:30".
  static std::string MonthDayHourHuman(const DateTime& value);
  // The same with the month's short name, for a narrow column: "26 Dec, 08:05" / "26 Dic, 08:05".
  static std::string DayShortMonthHour(const DateTime& value);
  // "9:05", "18:30", "0:07".
  static std::string GetHourMinutes(const DateTime& value);

  static bool IsToday(const DateTime& value);
  static bool IsTomorrow(const DateTime& value);
  static bool IsYesterday(const DateTime& value);

  // Whole seconds from `second` to `first`, cut toward zero.
  static std::int64_t DiffInSeconds(const DateTime& first, const DateTime& second);
  // Seconds from 1970-01-01 of the value's own reading (not converted).
  static std::int64_t ToUnixTime(const DateTime& value);
  // Milliseconds from 1970-01-01 UTC after converting the value to UTC (local and unspecified
  // readings count as local).
  static std::int64_t ToMilliseconds(const DateTime& value);

  static objects::ObjRemainingTime SecsToHuman(std::int64_t seconds);
  // "1d, 2h", "24h", "2m, 5s", "45s".
  static std::string SecsToHumanText(std::int64_t seconds);
  // Empty for 0 or less, else ", " + number + unit.
  static std::string NoZero(std::int64_t number, std::string_view unit);
  // The replay's match clock: 754 -> "12.34", 5 -> "00.05", negative -> "00.00".
  static std::string CalcMinsDotSecs(std::int64_t clockSeconds);

  // UTC to local and back with the current zone.
  static DateTime ToLocal(const DateTime& utc);
  static DateTime ToUtc(const DateTime& local);
  // nullptr goes back to the system's zone.
  static void SetTimeZone(std::shared_ptr<const TimeZone> zone);
};

}  // namespace core::utilities
