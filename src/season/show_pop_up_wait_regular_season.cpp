/*
 * Answers a click with the "waitRegularSeason" information pop-up, reusing the ShowPopUpInfo
 * already on the object so that repeated clicks do not add more.
 */
#include "season/show_pop_up_wait_regular_season.h"

#include "engine/behaviour/registry.h"
#include "ui_kit/pop_ups_info.h"

namespace Actions::team {

void ShowPopUpWaitRegularSeason::OnClickAction() {
  GetOrAddBehaviour<core::ShowPopUpInfo>()->Open("waitRegularSeason");
}

}  // namespace Actions::team

ENGINE_REGISTER_BEHAVIOUR(Actions::team::ShowPopUpWaitRegularSeason,
                          "Actions.team.ShowPopUpWaitRegularSeason")
