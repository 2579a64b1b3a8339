/*
 * Swaps a button's action for a warning and shows a toast on click. The click passes only while
 * _active is set and no toast exists; the toast's parent is then looked up, and without one
 * nothing is shown.
 */
#include "ui_kit/display_warning_message.h"

#include "app_core/configs/prefabs.h"
#include "app_core/event_dispatcher.h"
#include "engine/behaviour/registry.h"
#include "ui_kit/pop_ups_warning.h"
#include "ui_kit/ui_helper.h"

namespace Views::tutorial::Actions {

void DisplayWarningMessage::TakePlaceOf(engine::Behaviour& action) {
  engine::Object& button = action.GetObject();
  if (button.GetBehaviour<DisplayWarningMessage>() == nullptr)
    button.AddBehaviour<DisplayWarningMessage>();
  // The button was reached through the action, so the action goes last.
  engine::Destroy(&action);
}

// Not ActionBase's: the warning does not subscribe to the button-removal event.
void DisplayWarningMessage::OnEnable() {
  core::EventDispatcher::FinishScrollLerpEvent.Add(
      core::AutoScrollLerpFinishDelegate::Of<&DisplayWarningMessage::SwitchButtonState>(this));
}

// Removes the same method and object pair that OnEnable added. A scroll that finishes while the
// button is disabled does not flip _active.
void DisplayWarningMessage::OnDisable() {
  core::EventDispatcher::FinishScrollLerpEvent.Remove(
      core::AutoScrollLerpFinishDelegate::Of<&DisplayWarningMessage::SwitchButtonState>(this));
}

void DisplayWarningMessage::OnClickAction() {
  if (!_active || engine::FindBehaviour<core::ShowWarningAndFadeout>() != nullptr) return;
  ShowTutorialWarningMessage();
}

void DisplayWarningMessage::ShowTutorialWarningMessage() {
  engine::Object* parent = WarningParent ? WarningParent() : nullptr;
  // WarningParent may be unset or return null; both fall back to the current view.
  if (parent == nullptr) parent = core::UiHelper::GetView();
  if (parent == nullptr) return;
  core::ShowWarningAndFadeout::Create(*parent, TextToDisplay, true);
}

}  // namespace Views::tutorial::Actions

ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::Actions::DisplayWarningMessage,
                          "Views.tutorial.Actions.DisplayWarningMessage")
