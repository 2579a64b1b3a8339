// The next match's preparation figure.
#include "season/next_match/preparation.h"

#include <gtest/gtest.h>

namespace {

using Views::regularSeason::PreparationPercent;
using Views::regularSeason::PreparationSteps;

// The figure starts at 17 and gains 17 for a step done, whichever step it is: two steps give 17 +
// 2 * 17 = 51 and four give 85. Five would give 102, so the last case holds the cap at 100.
TEST(PreparationTest, FloorStepsAndTheCap) {
  struct Case {
    // Steps not named in a case stay false.
    PreparationSteps steps;
    int percent;
  };
  const Case cases[] = {
      {.steps = {}, .percent = 17},
      {.steps = {.TrainedToday = true, .GameOrderSet = true}, .percent = 51},
      {.steps = {.Morales = true, .Rests = true, .Injuries = true}, .percent = 68},
      {.steps = {.TrainedToday = true, .GameOrderSet = true, .Morales = true, .Rests = true},
       .percent = 85},
      {.steps = {.TrainedToday = true,
                 .GameOrderSet = true,
                 .Morales = true,
                 .Rests = true,
                 .Injuries = true},
       .percent = 100},
  };
  for (const Case& c : cases) EXPECT_EQ(PreparationPercent(c.steps), c.percent);
}

}  // namespace
