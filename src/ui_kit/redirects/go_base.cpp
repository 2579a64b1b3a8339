/*
 * Turns a button click into a screen change spread over two frames. Start wires the click
 * listener, while OnEnable and OnDisable add and remove one delegate on the tutorial event.
 * OnClick opens the overlay and starts the routines; a frame later RunTask calls the virtual
 * TaskOnClick, where derived buttons choose their destination. The button and pop-up handles are
 * resolved again at each use, since their objects may be gone by then.
 */
#include "ui_kit/redirects/go_base.h"

#include "app_core/event_dispatcher.h"
#include "engine/core/log.h"
#include "ui_kit/display_warning_message.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/scene_helper.h"

namespace core {

void GoBase::Start() {
  engine::Button* button = GetOrAddBehaviour<engine::Button>();
  if (button == nullptr) {
    engine::LogError("navigation button without a button on " + GetObject().Name());
    return;
  }
  Btn = button;
  engine::Handle<GoBase> self(this);
  _listener = button->onClick.Add([self] {
    if (GoBase* go = self.Get()) go->OnClick();
  });
}

void GoBase::OnEnable() {
  // A true result returns before the Add, so the Remove in OnDisable can run with no subscription
  // to match it.
  if (Views::tutorial::Actions::DisplayWarningMessage::LockedLate(*this)) return;
  EventDispatcher::RemoveButtonsTutorialEvent.Add(
      RemoveButtonsTutorialDelegate::Of<&GoBase::AddTutorialWarningMessageAction>(this));
}

void GoBase::OnDisable() {
  EventDispatcher::RemoveButtonsTutorialEvent.Remove(
      RemoveButtonsTutorialDelegate::Of<&GoBase::AddTutorialWarningMessageAction>(this));
}

void GoBase::OnDestroy() {
  if (engine::Button* b = Btn.Get()) b->onClick.Remove(_listener);
}

void GoBase::OnClick() {
  if (core::ShowPopUp* popUp = ShowPopUp.Get()) popUp->SendToBack();
  if (!IsActiveAndEnabled() || IsDestroying()) return;
  Loading::Open(LoadingToShowNumber);
  Loading::SetSteps(1);
  StartRoutine(RunTask());
  if (ShowPopUp) StartRoutine(DestroyPopUp());
}

void GoBase::TaskOnClick() {
  SceneHelper::LoadScene(Scene);
}

engine::Routine GoBase::RunTask() {
  co_await engine::NextFrame{};
  TaskOnClick();
  Loading::AddStepCompleted();
}

engine::Routine GoBase::DestroyPopUp() {
  co_await engine::NextFrame{};
  if (core::ShowPopUp* popUp = ShowPopUp.Get()) engine::DestroyImmediate(popUp);
}

void GoBase::AddTutorialWarningMessageAction() {
  Views::tutorial::Actions::DisplayWarningMessage::TakePlaceOf(*this);
}

}  // namespace core
