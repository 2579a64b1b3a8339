/*
 * Switches tab panels on a click in two passes over MenuOptionSecundary: the first colours the
 * pressed tab's button inside the target panel, the second turns that panel on and the other
 * listed panels off. Run follows once the panels have switched, so the tab action and the
 * tab-changed event meet the new state. The click listener lives from OnCreate to OnDestroy, while
 * the tutorial listener follows enable and disable.
 */
#include "ui_kit/menus/go_to_tab.h"

#include "app_core/configs/colors.h"
#include "app_core/configs/view_names.h"
#include "app_core/event_dispatcher.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "ui_kit/action_base.h"
#include "ui_kit/display_warning_message.h"
#include "ui_kit/menus/button_loaders.h"
#include "ui_kit/ui_helper.h"

namespace redirects {

using core::TransformDeepChildExtension;

void GoToTab::OnCreate() {
  ButtonView = GetObject().Name();
  ButtonImage = GetObject().GetBehaviour<engine::Image>();
  engine::Button* button = GetObject().GetOrAddBehaviour<engine::Button>();
  ButtonPressed = button;
  _listener = button->onClick.Add([this] { OnClickAction(); });
}

void GoToTab::OnEnable() {
  // A true result ends here, before the tutorial event gets a listener.
  if (Views::tutorial::Actions::DisplayWarningMessage::LockedLate(*this)) return;
  core::EventDispatcher::RemoveButtonsTutorialEvent.Add(
      core::RemoveButtonsTutorialDelegate::Of<&GoToTab::AddTutorialWarningMessageAction>(this));
}

void GoToTab::OnDisable() {
  core::EventDispatcher::RemoveButtonsTutorialEvent.Remove(
      core::RemoveButtonsTutorialDelegate::Of<&GoToTab::AddTutorialWarningMessageAction>(this));
}

void GoToTab::AddTutorialWarningMessageAction() {
  Views::tutorial::Actions::DisplayWarningMessage::TakePlaceOf(*this);
}

void GoToTab::OnDestroy() {
  // _listener is the id that Add returned in OnCreate; an empty handle means there is no button
  // left to unsubscribe from.
  if (engine::Button* button = ButtonPressed.Get()) button->onClick.Remove(_listener);
}

void GoToTab::OnClickAction() {
  engine::Object* view = core::UiHelper::GetView();
  for (const auto& option : MenuOptionSecundary) {
    engine::Object* panel = TransformDeepChildExtension::FindDeepChild(view, option.TabName);
    // Other panels are passed over, so the colour lands in the bar of the panel about to be shown.
    if (panel == nullptr || panel->Name() != TabName) continue;
    engine::Object* bar = TransformDeepChildExtension::FindDeepChild(
        panel, configs::ViewNames::Scene::SecondaryButtonsParent);
    core::ButtonBase::HighlightButton(TransformDeepChildExtension::FindDeepChild(bar, option.Key),
                                      configs::Colors::Yellow);
    // A name that cannot be split is just logged: HighlightedButton keeps its former value and the
    // panels still switch.
    try {
      HighlightedButton = core::utilities::VarHelper::SplitClassName(panel->Name());
    } catch (const core::exceptions::ExceptionBase& e) {
      engine::LogError("tab: panel name " + panel->Name() + " has no \"_\": " + e.what());
    }
  }
  // With panels A, B and C and TabName B, this sets A off, B on and C off.
  for (const auto& option : MenuOptionSecundary) {
    if (engine::Object* panel = TransformDeepChildExtension::FindDeepChild(view, option.TabName))
      panel->SetActive(panel->Name() == TabName);
  }
  Run();
}

void GoToTab::Run() {
  engine::Behaviour* added = AddComponent(&GetObject(), ActionClassName);
  if (auto* action = dynamic_cast<core::ActionBase*>(added)) action->ChangeTabAction(TabName);
  core::EventDispatcher::OnTabChangeAction(TabName);
  // The action is removed after the event, so it still exists while the event's handlers run, and
  // repeated clicks do not pile up behaviours.
  if (added != nullptr) engine::DestroyImmediate(added);
}

}  // namespace redirects

ENGINE_REGISTER_BEHAVIOUR(redirects::GoToTab, "redirects.GoToTab")
