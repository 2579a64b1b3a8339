/*
 * Checks when the loading overlay goes away and what its closing runs. The overlay keeps a count
 * of outstanding steps that is unset after opening; once it stands at 0 the overlay closes by the
 * next frame, while an unset or positive count keeps it up. Everything is reached through static
 * calls, and their order matters: a close callback belongs after Open, which drops one set
 * earlier.
 */
#include "ui_kit/loading.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "app_core/app.h"
#include "support/kit_fixture.h"

using core::Loading;
using core::LoadingOverlayPrefab;

namespace {

class LoadingTest : public kit_test::KitTest {};

struct StepCase {
  const char* name;
  std::function<void()> calls;  // after Loading::Open(1)
  // Unset is not 0: AddSteps(2) leaves the count unset and the overlay up, while SetSteps(0)
  // closes it.
  std::optional<int> steps;     // the counter right after the calls
  bool openNextFrame;
};

TEST_F(LoadingTest, StepCounting) {
  const std::vector<StepCase> cases = {
      {"completed without steps", [] { Loading::AddStepCompleted(); }, 0, false},
      {"set adds once set",
       [] {
         Loading::SetSteps(3);
         Loading::SetSteps(2);
       },
       5, true},
      {"add leaves unset", [] { Loading::AddSteps(2); }, std::nullopt, true},
      {"zero steps", [] { Loading::SetSteps(0); }, 0, false},
      {"never negative",
       [] {
         Loading::SetSteps(1);
         Loading::AddStepCompleted();
         Loading::AddStepCompleted();
       },
       0, false},
      {"second open reuses",
       [] {
         Loading::SetSteps(1);
         Loading::Open(2);
         Loading::AddStepCompleted();
       },
       0, false},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    Loading::Open(1);
    c.calls();
    EXPECT_EQ(LoadingOverlayPrefab::Steps(), c.steps);
    ui.Frames(1);
    EXPECT_EQ(Loading::IsOpen(), c.openNextFrame);
    // In the cases that reached 0 the overlay has already closed, and a further Close does no
    // harm. The count is then 0, and the next Open makes it unset again.
    LoadingOverlayPrefab::Close();
    ui.Frames(1);
    EXPECT_EQ(LoadingOverlayPrefab::Steps(), 0);
  }
}

TEST_F(LoadingTest, ReopenKeepsTheOrdinaryTemplate) {
  Loading::Open(1);
  Loading::Open(2);
  EXPECT_NE(ui.Find("Loading"), nullptr);
  EXPECT_EQ(ui.Find("LoadingActions"), nullptr);
}

TEST_F(LoadingTest, CloseCallbackRunsOnceAndOnlyWhenSetAfterOpen) {
  int runs = 0;
  Loading::SetCallbackOnClose([&] { ++runs; });
  Loading::Open(1);
  LoadingOverlayPrefab::Close();
  EXPECT_EQ(runs, 0);
  Loading::Open(1);
  Loading::SetCallbackOnClose([&] { ++runs; });
  Loading::AddStepCompleted();
  // The completion takes the unset count to 0 and the overlay closes by itself; the Close that
  // follows must not add a second run.
  ui.Frames(2);
  LoadingOverlayPrefab::Close();
  EXPECT_EQ(runs, 1);
}

}  // namespace

namespace {

TEST_F(LoadingTest, OverlayTextFollowsTheUserLanguage) {
  device->system_language = "Spanish";
  core::App::UserLanguage = "es";
  Loading::Open(1);
  ui.Frames(1);
  EXPECT_EQ(ui.Read("Loading/Text"), "Cargando");
}

}  // namespace
