#include "ui_kit/confirm_close_app.h"

#include "engine/behaviour/registry.h"
#include "engine/platform/device.h"
#include "ui_kit/pop_ups.h"

namespace Actions::home {

void ConfirmCloseApp::OnClickAction() { engine::platform::Device::Current().Quit(); }

}  // namespace Actions::home

namespace Actions::team {

void ShowPopUpWaitRegularSeason::OnClickAction() {
  GetOrAddBehaviour<core::ShowPopUpInfo>()->Open("waitRegularSeason");
}

}  // namespace Actions::team

ENGINE_REGISTER_BEHAVIOUR(Actions::home::ConfirmCloseApp, "Actions.home.ConfirmCloseApp")
ENGINE_REGISTER_BEHAVIOUR(Actions::team::ShowPopUpWaitRegularSeason, "Actions.team.ShowPopUpWaitRegularSeason")
