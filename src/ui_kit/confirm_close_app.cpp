/*
 * A click asks the current device to quit at once; the pop-up around the button is left alone.
 */
#include "ui_kit/confirm_close_app.h"

#include "engine/behaviour/registry.h"
#include "engine/platform/device.h"

namespace Actions::home {

void ConfirmCloseApp::OnClickAction() {
  engine::platform::Device::Current().Quit();
}

}  // namespace Actions::home

ENGINE_REGISTER_BEHAVIOUR(Actions::home::ConfirmCloseApp, "Actions.home.ConfirmCloseApp")
