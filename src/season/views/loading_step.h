#pragma once

#include "ui_kit/loading.h"

namespace Views::regularSeason {

// A season screen's own loading step, so an overlay opened for it closes.
inline void LoadingStepDone() {
  if (!core::Loading::IsOpen()) return;
  core::Loading::SetSteps(1);
  core::Loading::AddStepCompleted();
}

}  // namespace Views::regularSeason
