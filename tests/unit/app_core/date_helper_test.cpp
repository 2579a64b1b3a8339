/*
 * Checks how DateHelper turns seconds, server texts and the device clock into dates and display
 * texts. The fixture installs a Central European zone and English as the user's language; both are
 * static state, so TearDown clears them again. Server texts are read as UTC and moved to local
 * time through that zone, while the plain parsers keep the written hour. Cases that need a current
 * time set the wall clock first through SetNowUtc.
 */
#include "app_core/utilities/date_helper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/time/time.h"
#include "support/engine_test.h"

namespace {

using core::utilities::DateHelper;
using core::utilities::DateTime;
using core::utilities::DateTimeKind;

// Central European time: +1, and +2 from the last Sunday of March 01:00 UTC to the last Sunday
// of October 01:00 UTC.
class CentralEuropeZone : public core::utilities::TimeZone {
 public:
  std::int64_t OffsetSecondsAt(std::int64_t utc) const override {
    const DateTime t{utc * 1000, DateTimeKind::Utc};
    // Works for March and October because both have 31 days: it starts on the 31st at 01:00 and
    // steps back until a Sunday. Day 0 is a Thursday, so adding 4 makes Sundays divisible by 7.
    // For 2019-03-31 the day number is 17986, and 17990 is 7 times 2570, so the first try already
    // returns.
    const auto lastSunday = [](int year, int month) {
      DateTime d = DateTime::FromParts(year, month, 31, 1);
      while (true) {
        const std::int64_t days = d.Millis / 86'400'000;  // 1970-01-01 was a Thursday
        if ((days + 4) % 7 == 0) return d;
        d = d.AddDays(-1);
      }
    };
    // The range includes its start and excludes its end, so 01:00:00 UTC on the March Sunday is
    // already summer and the same hour in October is winter again.
    const bool summer = t >= lastSunday(t.Year(), 3) && t < lastSunday(t.Year(), 10);
    return summer ? 7200 : 3600;
  }
};

class DateHelperTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DateHelper::SetTimeZone(std::make_shared<CentralEuropeZone>());
    core::App::UserLanguage = "en";
  }
  void TearDown() override {
    DateHelper::SetTimeZone(nullptr);
    core::App::UserLanguage.clear();
    EngineTest::TearDown();
  }
  // The device's clock: a UTC instant and the offset in force then.
  static void SetNowUtc(const DateTime& utc, int offsetSeconds) {
    engine::WallTime wall;
    wall.utc = std::chrono::system_clock::time_point(std::chrono::milliseconds(utc.Millis));
    // This offset is separate from the fixture's zone, so the caller must pass one that agrees
    // with it for the chosen instant.
    wall.utcOffsetSeconds = offsetSeconds;
    engine::Time::SetWall(wall);
  }
};

TEST_F(DateHelperTest, SecsToHumanBoundaries) {
  struct Row {
    std::int64_t s, days, hours, mins, secs;
    const char* text;
  };
  // Days and hours open only once their length is exceeded: 86,400 stays "24h" and 86,401 becomes
  // "1d", while minutes open at 60 itself. The text shows the largest unit and the next one,
  // leaving the latter out when it is zero. 93,784 is 86,400 + 7,200 + 180 + 4, which gives "1d,
  // 2h". A negative count stays in the seconds.
  const Row rows[] = {
      {93'784, 1, 2, 3, 4, "1d, 2h"},
      {86'401, 1, 0, 0, 1, "1d"},
      {86'400, 0, 24, 0, 0, "24h"},
      {7'384, 0, 2, 3, 4, "2h, 3m"},
      {7'200, 0, 2, 0, 0, "2h"},
      {3'601, 1 - 1, 1, 0, 1, "1h"},
      {3'600, 0, 0, 60, 0, "60m"},
      {125, 0, 0, 2, 5, "2m, 5s"},
      {60, 0, 0, 1, 0, "1m"},
      {59, 0, 0, 0, 59, "59s"},
      {0, 0, 0, 0, 0, "0s"},
      {-5, 0, 0, 0, -5, "-5s"},
      // Seconds since a date that was never set: far beyond 32 bits.
      {63'000'000'000, 729'166, 16, 0, 0, "729166d, 16h"},
  };
  for (const Row& r : rows) {
    const auto t = DateHelper::SecsToHuman(r.s);
    EXPECT_EQ(t.RemainingTime, r.s);
    EXPECT_EQ(t.Days, r.days) << r.s;
    EXPECT_EQ(t.Hours, r.hours) << r.s;
    EXPECT_EQ(t.Mins, r.mins) << r.s;
    EXPECT_EQ(t.Secs, r.secs) << r.s;
    EXPECT_EQ(DateHelper::SecsToHumanText(r.s), r.text) << r.s;
  }
}

TEST_F(DateHelperTest, MatchClock) {
  // Minutes never roll over into hours, so 6,000 seconds read "100.00". 754 is 12 times 60 plus
  // 34, and negative input is shown as zero.
  const std::pair<std::int64_t, const char*> rows[] = {
      {754, "12.34"}, {5, "00.05"}, {6'000, "100.00"}, {0, "00.00"}, {-30, "00.00"}, {60, "01.00"}};
  for (const auto& [c, text] : rows) EXPECT_EQ(DateHelper::CalcMinsDotSecs(c), text) << c;
}

TEST_F(DateHelperTest, ParseRejectsAnythingButTheExactFormat) {
  // The texts fail for different reasons: a wrong separator, a missing digit, outer spaces, a
  // fraction, or a day or hour that does not exist, such as 29 February in 2019. ParseDate also
  // refuses a time part, even midnight.
  for (const char* bad :
       {"2019-03-05T17:30:00", "2019-03-05 17:30:00.5", "2019-03-05 17:30", "2019-3-05 17:30:00",
        " 2019-03-05 17:30:00", "2019-03-05 17:30:00 ", "2019-02-29 10:00:00",
        "2019-13-01 10:00:00", "2019-03-05 24:00:00", "2019-03-05 23:60:00", "0000-01-01 00:00:00",
        "", "2019/03/05 17:30:00"}) {
    EXPECT_THROW(DateHelper::ParseDateTime(bad), core::exceptions::InvalidConversionException)
        << bad;
  }
  for (const char* bad : {"2019-03-05 00:00:00", "2019-3-5", "20190305", "", "2019-00-10"}) {
    EXPECT_THROW(DateHelper::ParseDate(bad), core::exceptions::InvalidConversionException) << bad;
  }
  EXPECT_EQ(DateHelper::ParseDateTime("2020-02-29 23:59:59"),
            DateTime::FromParts(2020, 2, 29, 23, 59, 59));
  EXPECT_EQ(DateHelper::ParseDate("2019-03-05"), DateTime::FromParts(2019, 3, 5));
}

TEST_F(DateHelperTest, ServerDatesBecomeLocalWithDaylightSaving) {
  const DateTime winter = DateHelper::ParseServerDateTime("2019-03-05 17:30:00");
  EXPECT_EQ(winter, DateTime::FromParts(2019, 3, 5, 18, 30, 0));
  EXPECT_EQ(winter.Kind, DateTimeKind::Local);
  EXPECT_EQ(DateHelper::ParseServerDateTime("2019-07-01 17:30:00"),
            DateTime::FromParts(2019, 7, 1, 19, 30, 0));
  // Either side of the spring change (2019-03-31 01:00 UTC).
  EXPECT_EQ(DateHelper::ParseServerDateTime("2019-03-31 00:59:59"),
            DateTime::FromParts(2019, 3, 31, 1, 59, 59));
  // One second after the previous case, local time jumps from 01:59:59 to 03:00:00, as the offset
  // grows from one hour to two.
  EXPECT_EQ(DateHelper::ParseServerDateTime("2019-03-31 01:00:00"),
            DateTime::FromParts(2019, 3, 31, 3, 0, 0));
  // The server's zero date does not throw; it becomes a fixed moment in 1971, which is 01:01:01
  // UTC in this zone.
  EXPECT_EQ(DateHelper::ParseServerDateTime("0000-00-00 00:00:00"),
            DateTime::FromParts(1971, 1, 1, 2, 1, 1));
  // And back to UTC for the milliseconds.
  EXPECT_EQ(DateHelper::ToMilliseconds(winter), DateTime::FromParts(2019, 3, 5, 17, 30, 0).Millis);
  // Unlike ToMilliseconds, this keeps the local reading, so the result is 3,600 seconds above the
  // UTC one. The two must not be mixed.
  EXPECT_EQ(DateHelper::ToUnixTime(winter),
            DateTime::FromParts(2019, 3, 5, 18, 30, 0).Millis / 1000);
}

TEST_F(DateHelperTest, TextsInTheUserCulture) {
  const DateTime t = DateTime::FromParts(2019, 3, 5, 18, 30, 0);
  EXPECT_EQ(DateHelper::ParseDateToMonthFirst(t), "March 05 2019");
  EXPECT_EQ(DateHelper::MonthDayHourHuman(t), "5 March, 18:30");
  const DateTime december = DateTime::FromParts(2019, 12, 26, 8, 5, 0);
  EXPECT_EQ(DateHelper::DayShortMonthHour(december), "26 Dec, 08:05");
  // The language is looked up on each call, so changing it takes effect at once. A language
  // without its own month names, here "de", falls back to English.
  core::App::UserLanguage = "es";
  EXPECT_EQ(DateHelper::ParseDateToMonthFirst(t), "Marzo 05 2019");
  EXPECT_EQ(DateHelper::MonthDayHourHuman(t), "5 Marzo, 18:30");
  EXPECT_EQ(DateHelper::DayShortMonthHour(december), "26 Dic, 08:05");
  core::App::UserLanguage = "de";
  EXPECT_EQ(DateHelper::ParseDateToMonthFirst(t), "March 05 2019");
  // GetHourMinutes pads only the minutes, whereas the texts above pad the hour too, as in "08:05".
  EXPECT_EQ(DateHelper::GetHourMinutes(DateTime::FromParts(2019, 3, 5, 0, 7, 0)), "0:07");
  EXPECT_EQ(DateHelper::GetHourMinutes(DateTime::FromParts(2019, 3, 5, 9, 5, 0)), "9:05");
}

TEST_F(DateHelperTest, NowAndDayTestsUseTheDeviceClock) {
  SetNowUtc(DateTime::FromParts(2019, 3, 5, 22, 30, 0), 3600);  // 23:30 local
  EXPECT_EQ(DateHelper::NowDateTime(), "2019-03-05 23:30:00");
  EXPECT_EQ(DateHelper::NowDate(), "2019-03-05");
  // The calendar day is compared as written, whatever the kind. Converted to local time, 23:59 UTC
  // would fall on the 6th and the check would fail.
  EXPECT_TRUE(DateHelper::IsToday(DateTime::FromParts(2019, 3, 5, 23, 59, 0, DateTimeKind::Utc)));
  EXPECT_FALSE(DateHelper::IsToday(DateTime::FromParts(2019, 3, 6, 0, 0, 0)));
  EXPECT_TRUE(DateHelper::IsTomorrow(DateTime::FromParts(2019, 3, 6, 0, 0, 0)));
  EXPECT_TRUE(DateHelper::IsYesterday(DateTime::FromParts(2019, 3, 4, 12, 0, 0)));
  // A pause time that was never set is the earliest date: its distance needs 64 bits.
  const std::int64_t away = DateHelper::DiffInSeconds(DateHelper::Now(), DateTime::MinValue());
  // About 2,018 years come to more than 63,000,000,000 seconds, where 32 bits end near
  // 2,147,000,000.
  EXPECT_GT(away, 60'000'000'000);
  // The difference is taken from the raw milliseconds without converting between kinds, then cut
  // toward zero: 1,999 gives 1, and the reverse below gives -1, not -2.
  EXPECT_EQ(DateHelper::DiffInSeconds(DateTime{1'999, DateTimeKind::Local},
                                      DateTime{0, DateTimeKind::Utc}),
            1);
  EXPECT_EQ(DateHelper::DiffInSeconds(DateTime{0}, DateTime{1'999}), -1);
}

}  // namespace
