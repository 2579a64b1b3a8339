#include "training/redirects/go_apply_trainings.h"

#include "engine/behaviour/registry.h"
#include "training/views/apply_trainings.h"

namespace redirects::dailyTrainings {

void GoApplyTrainings::TaskOnClick() {
  Views::trainings::ApplyTrainings::TrainingId = TrainingId;
  Views::trainings::ApplyTrainings::Type = Type;
  GoBase::TaskOnClick();
}

}  // namespace redirects::dailyTrainings

ENGINE_REGISTER_BEHAVIOUR(redirects::dailyTrainings::GoApplyTrainings,
                          "redirects.dailyTrainings.GoApplyTrainings")
