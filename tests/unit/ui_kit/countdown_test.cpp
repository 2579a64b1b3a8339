// Countdowns tick once per second of game time, the first tick at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/event_dispatcher.h"
#include "engine/resource/template.h"
#include "support/kit_fixture.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/ui_links.h"

using Views::core::RemainingTime;
using Views::core::RemainingTimeMinified;

namespace {

constexpr int kSecond = 60;  // frames of 1/60 s

class CountdownTest : public kit_test::KitTest {
 protected:
  template <class T>
  T* Make(const char* path) {
    engine::Object* o = engine::Templates::Instantiate(path, core::links::ScreenCanvas());
    return o != nullptr ? o->GetBehaviour<T>() : nullptr;
  }
  // Starts the count before any action is attached. The first tick comes only when frames run, so
  // actions set right after this call still see it.
  RemainingTimeMinified* Minified(int seconds) {
    auto* w = Make<RemainingTimeMinified>("prefabs/RemainingTimeMinified");
    w->SetRemainingTime(seconds);
    return w;
  }
};

struct MinifiedCase {
  const char* name;
  int seconds;
  int flag = 0;
  int runSeconds;
  bool pausedForOneSecond = false;  // inactive during the second second
  bool stopAfterFirstTick = false;
  bool resumeAfterStop = false;
  bool enableFinishAgainAtEnd = false;
  const char* text;  // after the run
  // The flag action runs at every tick whose value equals the flag (0 unless set).
  std::vector<int> flagsAt = {};
  std::vector<int> finishesAt = {};
  int ticks;
};

TEST_F(CountdownTest, Minified) {
  // A tick takes one second off before the text is written: 125 becomes 124 at the first tick,
  // which is 2 * 60 + 4, hence "2m, 4s". Ticks do not end at zero: with 12 seconds and 15 ticks,
  // the twelfth reaches 0 and the last three stay there. A count that begins at 0 leaves the text
  // empty.
  const MinifiedCase cases[] = {
      {.name = "125 s shows 2m, 4s at once",
       .seconds = 125,
       .runSeconds = 0,
       .text = "2m, 4s",
       .ticks = 1},
      {.name = "and 2m, 3s a second later",
       .seconds = 125,
       .runSeconds = 1,
       .text = "2m, 3s",
       .ticks = 2},
      {.name = "flag at 10, finish once at 0",
       .seconds = 12,
       .flag = 10,
       .runSeconds = 14,
       .text = "0s",
       .flagsAt = {10},
       .finishesAt = {0},
       .ticks = 15},
      {.name = "a negative flag keeps the finish away",
       .seconds = 2,
       .flag = -1,
       .runSeconds = 4,
       .text = "0s",
       .finishesAt = {},
       .ticks = 5},
      {.name = "zero finishes at the first tick",
       .seconds = 0,
       .runSeconds = 2,
       .text = "",
       .flagsAt = {0, 0, 0},
       .finishesAt = {0},
       .ticks = 3},
      {.name = "inactive counts nothing",
       .seconds = 10,
       .runSeconds = 2,
       .pausedForOneSecond = true,
       .text = "8s",
       .ticks = 2},
      {.name = "StopTimer freezes it",
       .seconds = 10,
       .runSeconds = 3,
       .stopAfterFirstTick = true,
       .text = "9s",
       .ticks = 1},
      {.name = "Resume after a stop counts again, its first tick at once",
       .seconds = 10,
       .runSeconds = 3,
       .stopAfterFirstTick = true,
       .resumeAfterStop = true,
       .text = "5s",
       .ticks = 5},
      {.name = "EnableActionOnFinish lets it run again",
       .seconds = 1,
       .runSeconds = 2,
       .enableFinishAgainAtEnd = true,
       .text = "0s",
       .flagsAt = {0, 0, 0, 0},
       .finishesAt = {0, 0},
       .ticks = 4},
  };
  for (const MinifiedCase& c : cases) {
    SCOPED_TRACE(c.name);
    RemainingTimeMinified* w = Minified(c.seconds);
    ASSERT_NE(w, nullptr);
    std::vector<int> flags, finishes;
    int ticks = 0;
    // The actions read the value left at the moment they are called, so the two lists show at
    // which second each one ran and how often.
    w->SetActionOnFlag([&](engine::Object*) { flags.push_back(w->Remaining()); }, c.flag);
    w->SetActionOnFinished([&](engine::Object*) { finishes.push_back(w->Remaining()); });
    w->SetActionOnUpdate([&](engine::Object*, int) { ++ticks; });
    ui.Frames(2);  // started: the first tick, and a frame of margin for the clock's rounding
    if (c.stopAfterFirstTick) core::EventDispatcher::OnStopCounterAction();
    if (c.resumeAfterStop) {
      ui.Frames(kSecond);  // frozen for a second
      w->Resume();
      // One frame is enough for the tick that Resume gives at once, 9 to 8; the three seconds that
      // follow bring it to 5, five ticks in all.
      ui.Frames(1);
    }
    for (int s = 0; s < c.runSeconds; ++s) {
      const bool pause = c.pausedForOneSecond && s == 0;
      if (pause) w->GetObject().SetActive(false);
      ui.Frames(kSecond);
      if (pause) w->GetObject().SetActive(true);
    }
    if (c.enableFinishAgainAtEnd) {
      // The count of 1 has stood at 0 since its first tick. All four ticks (1 + 2 + 1) match the
      // flag 0, but the finish runs at the first and, armed again here, at the fourth.
      w->EnableActionOnFinish();
      ui.Frames(kSecond);
    }
    if (c.stopAfterFirstTick && !c.resumeAfterStop) {
      w->GetObject().SetActive(false);
      w->GetObject().SetActive(true);  // enabling again does not restart it
      ui.Frames(2 * kSecond);
    }
    EXPECT_EQ(w->TimeContainer.Get()->Text(), c.text);
    EXPECT_EQ(flags, c.flagsAt);
    EXPECT_EQ(finishes, c.finishesAt);
    EXPECT_EQ(ticks, c.ticks);
    // The actions hold references to locals of this pass, so the widget has to go before they do.
    engine::DestroyImmediate(&w->GetObject());
  }
}

TEST_F(CountdownTest, MinifiedTitleDefaultsToTheTwoTexts) {
  RemainingTimeMinified* w = Minified(5);
  EXPECT_EQ(w->RemainingTimeText.Get()->Text(), "Remaining Time");
  w->SetTexts("hours");
  EXPECT_EQ(w->RemainingTimeText.Get()->Text(), "Hours");
}

// Unlike the minified widget, which finishes once until it is armed again, this one runs the
// finish action at each tick that stands at zero.
TEST_F(CountdownTest, FullWidgetWritesFiguresAndFinishesOnEveryTickAtZero) {
  auto* w = Make<RemainingTime>("prefabs/RemainingTime");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->RemainingTimeText.Get()->Text(), "Remaining Time");
  EXPECT_EQ(w->HoursText.Get()->Text(), "HOURS");
  EXPECT_EQ(w->HoursText.Get()->color, engine::Color::Rgba8(150, 150, 150, 255));
  EXPECT_EQ(w->SemicolonMins.Get()->color, engine::Color::Rgba8(73, 232, 62, 255));
  w->SetRemainingTime(90'061 + 2);  // 1 d 1 h 1 min 3 s
  int finishes = 0;
  w->SetActionOnFinished([&](engine::Object*) { ++finishes; });
  ui.Frames(2);
  // The first tick has made 90,063 into 90,062, which is 86,400 + 3,600 + 60 + 2.
  EXPECT_EQ(w->DayNum.Get()->Text() + " " + w->HoursNum.Get()->Text() + " " +
                w->MinsNum.Get()->Text() + " " + w->SecsNum.Get()->Text(),
            "1 1 1 2");
  ui.Frames(2 * kSecond);
  EXPECT_EQ(w->SecsNum.Get()->Text(), "0");
  // The seconds figure reads 0 while 90,060 seconds are left: the finish goes by the whole time,
  // not by that figure.
  EXPECT_EQ(finishes, 0);
  // The next tick takes 1 to 0 and finishes for the first time; three more ticks at zero make it
  // four.
  w->SetRemainingTime(1);
  ui.Frames(kSecond);
  EXPECT_EQ(finishes, 1);
  ui.Frames(3 * kSecond);
  EXPECT_EQ(finishes, 4);
}

}  // namespace
