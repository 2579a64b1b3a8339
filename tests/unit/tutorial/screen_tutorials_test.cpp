/*
 * Checks how the day of the next match is worded: today, tomorrow or the text the server sent. The
 * fixture pins the zone to UTC and the clock to one evening, so the cases can name plain March
 * days. Each case sets the language, fills a match and compares the whole string that GetDayString
 * returns. Zone and language are shared by the process, so TearDown puts them back for the tests
 * that follow.
 */
#include "tutorial/views/screen_tutorials.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app_core/app.h"
#include "app_core/utilities/date_helper.h"
#include "engine/time/time.h"
#include "support/kit_fixture.h"

namespace {

using core::utilities::DateHelper;
using core::utilities::DateTime;
using core::utilities::DateTimeKind;
using Views::tutorial::RegularSeasonTutorial;

class UtcZone : public core::utilities::TimeZone {
 public:
  std::int64_t OffsetSecondsAt(std::int64_t) const override { return 0; }
};

class ScreenTutorialsTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    DateHelper::SetTimeZone(std::make_shared<UtcZone>());
    // 2026-03-04 22:40 on the device: tomorrow begins in 80 minutes.
    engine::WallTime wall;
    wall.utc = std::chrono::system_clock::time_point(std::chrono::milliseconds(
        DateTime::FromParts(2026, 3, 4, 22, 40, 0, DateTimeKind::Utc).Millis));
    engine::Time::SetWall(wall);
  }
  void TearDown() override {
    DateHelper::SetTimeZone(nullptr);
    core::App::UserLanguage = "en";
    KitTest::TearDown();
  }
};

TEST_F(ScreenTutorialsTest, TheDayOfTheNextMatchReadsTodayTomorrowOrTheServersText) {
  struct Case {
    const char* language;
    DateTime at;
    const char* text;
  };
  // With the zone pinned at offset 0, a local time made here names the same instant as those parts
  // in UTC, so it compares directly with the clock from SetUp.
  const auto local = [](int day, int hour, int minute) {
    return DateTime::FromParts(2026, 3, day, hour, minute, 0, DateTimeKind::Local);
  };
  // Calendar days decide, not the time left: midnight on the 5th is 80 minutes ahead yet reads as
  // tomorrow, and 9:05 on the 4th has passed yet still reads as today. The 3rd and the 6th lie
  // just outside both. Hours carry no leading zero, minutes keep theirs.
  for (const Case& c : {Case{"en", local(4, 9, 5), "Today at 9:05"},
                        {"en", local(4, 23, 59), "Today at 23:59"},
                        {"en", local(5, 18, 30), "Tomorrow at 18:30"},
                        {"en", local(5, 0, 0), "Tomorrow at 0:00"},
                        {"en", local(6, 18, 30), "the server's own text"},
                        {"en", local(3, 18, 30), "the server's own text"},
                        {"es", local(4, 9, 5), "Hoy a las 9:05"},
                        {"es", local(5, 18, 30), "Mañana a las 18:30"}}) {
    SCOPED_TRACE(std::string(c.language) + " " + c.text);
    core::App::UserLanguage = c.language;
    repositories::scheduler::objects::ObjDateGame match;
    match.DateTime = c.at;
    match.DateText = "the server's own text";
    EXPECT_EQ(RegularSeasonTutorial::GetDayString(match), c.text);
  }
}

}  // namespace
