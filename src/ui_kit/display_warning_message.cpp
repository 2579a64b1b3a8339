#include "ui_kit/display_warning_message.h"

#include "app_core/configs/prefabs.h"
#include "app_core/event_dispatcher.h"
#include "engine/behaviour/registry.h"
#include "ui_kit/pop_ups_warning.h"
#include "ui_kit/ui_helper.h"

namespace Views::tutorial::Actions {

void DisplayWarningMessage::OnEnable() {
  core::ActionBase::OnEnable();
  core::EventDispatcher::FinishScrollLerpEvent.Add(
      core::AutoScrollLerpFinishDelegate::Of<&DisplayWarningMessage::SwitchButtonState>(this));
}

void DisplayWarningMessage::OnDisable() {
  core::ActionBase::OnDisable();
  core::EventDispatcher::FinishScrollLerpEvent.Remove(
      core::AutoScrollLerpFinishDelegate::Of<&DisplayWarningMessage::SwitchButtonState>(this));
}

void DisplayWarningMessage::OnClickAction() {
  if (!_active || engine::FindBehaviour<core::ShowWarningAndFadeout>() != nullptr) return;
  engine::Object* parent = WarningParent ? WarningParent() : core::UiHelper::GetView();
  if (parent == nullptr) return;
  core::ShowWarningAndFadeout::Create(*parent, TextToDisplay, true);
}

}  // namespace Views::tutorial::Actions

ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::Actions::DisplayWarningMessage,
                          "Views.tutorial.Actions.DisplayWarningMessage")
