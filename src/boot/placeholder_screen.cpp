/*
 * On being enabled under an open loading overlay, sets its steps to one and completes that step.
 */
#include "boot/placeholder_screen.h"

#include "engine/behaviour/registry.h"
#include "ui_kit/loading.h"

namespace core {

void PlaceholderScreen::OnEnableView() {
  if (!Loading::IsOpen()) return;
  Loading::SetSteps(1);
  Loading::AddStepCompleted();
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::PlaceholderScreen, "core.PlaceholderScreen")
