/*
 * Passes the chosen training to the applyTrainings view through its static fields, written before
 * the base click handling so that they are set when the scene change begins.
 */
#include "training/redirects/go_apply_trainings.h"

#include "engine/behaviour/registry.h"
#include "training/views/daily_trainings.h"

namespace redirects::dailyTrainings {

void GoApplyTrainings::TaskOnClick() {
  Views::dailyTrainings::ApplyTrainings::TrainingId = TrainingId;
  Views::dailyTrainings::ApplyTrainings::Type = Type;
  GoBase::TaskOnClick();
}

}  // namespace redirects::dailyTrainings

ENGINE_REGISTER_BEHAVIOUR(redirects::dailyTrainings::GoApplyTrainings,
                          "redirects.dailyTrainings.GoApplyTrainings")
