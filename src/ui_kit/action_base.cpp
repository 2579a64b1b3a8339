/*
 * Turns button clicks into actions. OnCreate hooks OnClick to the object's button; an accepted
 * click starts the RunAction routine, which waits a frame and then calls the subclass's
 * OnClickAction. _clickPending, _holds and _awaitOverlay cover successive stretches of that work,
 * and WorkUnderWay combines them to decide whether another click is dropped. The classes after
 * ActionBase are a pop-up closer, two actions that toggle objects, and warnings that override
 * OnClickAction.
 */
#include "ui_kit/action_base.h"

#include <cctype>
#include <cmath>
#include <typeinfo>

#include "app_core/event_dispatcher.h"
#include "engine/behaviour/registry.h"
#include "engine/tween/tween.h"
#include "ui_kit/display_warning_message.h"
#include "ui_kit/go_back.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/pop_ups_warning.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace core {

void ActionBase::OnCreate() {
  engine::Button* button = GetOrAddBehaviour<engine::Button>();
  ButtonPressed = button;
  engine::Handle<ActionBase> self(this);
  // The id is kept for OnDestroy, because the button is a behaviour of its own and may outlive
  // this action.
  _listener = button->onClick.Add([self] {
    if (ActionBase* a = self.Get()) a->OnClick();
  });
}

void ActionBase::OnEnable() {
  // A true answer ends the enabling here, so the action does not subscribe to the tutorial event.
  if (Views::tutorial::Actions::DisplayWarningMessage::LockedLate(*this)) return;
  EventDispatcher::RemoveButtonsTutorialEvent.Add(
      RemoveButtonsTutorialDelegate::Of<&ActionBase::AddTutorialWarningMessageAction>(this));
}

// Only the pending click is forgotten. The holds stay counted, since a request begun earlier may
// still be running while the object is off.
void ActionBase::OnDisable() {
  EventDispatcher::RemoveButtonsTutorialEvent.Remove(
      RemoveButtonsTutorialDelegate::Of<&ActionBase::AddTutorialWarningMessageAction>(this));
  // The waiting routine stops with the object; its action will not run.
  _clickPending = false;
}

void ActionBase::OnDestroy() {
  if (engine::Button* b = ButtonPressed.Get()) b->onClick.Remove(_listener);
}

// One State is shared by the copies of a Work, and done makes its release count once: Done on two
// copies followed by the destructor still lowers _holds by 1. The owner is a handle because
// request callbacks can outlive the action.
struct ActionBase::Work::State {
  engine::Handle<ActionBase> owner;
  bool done = false;
  void Release() {
    if (done) return;
    done = true;
    if (ActionBase* a = owner.Get(); a && a->_holds > 0) --a->_holds;
  }
  ~State() { Release(); }
};

void ActionBase::Work::Done() {
  // A default-constructed Work has no state, and Done on it does nothing.
  if (_state) _state->Release();
}

// Each call makes a separate State, so two holds raise _holds to 2 and both must be released
// before the action is free.
ActionBase::Work ActionBase::HoldWork() {
  Work work;
  work._state = std::make_shared<Work::State>();
  work._state->owner = this;
  ++_holds;
  return work;
}

bool ActionBase::WorkUnderWay() const {
  if (!SingleFlight && !EnableLoading) return false;
  // The closing of the overlay is noticed only when someone asks, which is why a const method
  // changes this mutable flag. Once cleared, the flag stays so until an action runs again, so an
  // overlay opened later by something else does not count as this action's work.
  if (_awaitOverlay && !Loading::IsOpen()) _awaitOverlay = false;
  return _clickPending || _holds > 0 || _awaitOverlay;
}

void ActionBase::OnClick() {
  // Comes before the checks, so even a click that is then ignored sends the pop-up back.
  if (core::ShowPopUp* popUp = ShowPopUp.Get()) popUp->SendToBack();
  if (!IsActiveAndEnabled() || IsDestroying()) return;
  if (WorkUnderWay()) return;
  // Set after the check, or the click would block itself, and before the routine starts, so that a
  // second tap during the one-frame wait is dropped.
  _clickPending = SingleFlight || EnableLoading;
  if (EnableLoading) {
    Loading::Open(2);
    Loading::SetSteps(1);
  }
  StartRoutine(RunAction());
  links::LogEvent("ActionBase", ClassName(), 1);
}

engine::Routine ActionBase::RunAction() {
  co_await engine::NextFrame{};
  engine::Handle<ActionBase> self(this);
  if (CallbackPreCollect) {
    // Run through a copy because the callback may destroy this action or replace
    // CallbackPreCollect, which would destroy the function while it runs.
    auto pre = CallbackPreCollect;
    pre();
  }
  // The callback may have ended this object, so the handle is tested before any member is touched;
  // the same holds after OnClickAction.
  if (!self) co_return;
  // From here on the holds taken inside OnClickAction, and an overlay still open after it, keep
  // the action busy.
  _clickPending = false;
  OnClickAction();
  if (!self) co_return;
  // An overlay open now covers this action's work until it closes.
  _awaitOverlay = (SingleFlight || EnableLoading) && Loading::IsOpen();
  // Stays last because the pop-up may contain this button; no member is used after it is
  // destroyed.
  if (core::ShowPopUp* popUp = ShowPopUp.Get(); popUp && !DontDestroyPopUp)
    engine::DestroyImmediate(popUp);
}

void ActionBase::RecordTabIndex() {
  SceneHelper::CurrentTab = GetObject().SiblingIndex();
  GoBack::SetLastTab(SceneHelper::CurrentTab);
}

std::string ActionBase::ClassName() const {
  // typeid(*this) gives the most derived class, so a subclass is looked up under its own type.
  if (const engine::BehaviourType* t = engine::TypeRegistry::Find(typeid(*this)))
    return t->shortName;
  // Unregistered actions: the mangled name's last identifier.
  std::string name = typeid(*this).name();
  size_t end = name.size();
  while (end > 0 && std::isalpha(static_cast<unsigned char>(name[end - 1])) == 0 &&
         name[end - 1] != '_')
    --end;
  size_t begin = end;
  while (begin > 0 &&
         (std::isalnum(static_cast<unsigned char>(name[begin - 1])) != 0 || name[begin - 1] == '_'))
    --begin;
  while (begin < end && std::isdigit(static_cast<unsigned char>(name[begin])) != 0) ++begin;
  return name.substr(begin, end - begin);
}

// Cuts at the first underscore only and lowers one letter: "Tab_My_Club" gives "my_Club", "Shop"
// gives "shop" and "Tab_" gives an empty string.
std::string ActionBase::GetTabActionName(std::string_view tabName) {
  const size_t us = tabName.find('_');
  std::string rest(us == std::string_view::npos ? tabName : tabName.substr(us + 1));
  if (!rest.empty()) rest[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
  return rest;
}

bool ActionBase::CheckTabNameMatch(std::string_view tabActionClassName) const {
  // HighlightedButton is compared as it stands, so it has to be stored in the shortened form:
  // "shop", not "Tab_Shop".
  return HighlightedButton == GetTabActionName(tabActionClassName);
}

void ActionBase::AddTutorialWarningMessageAction() {
  // Every action of the button goes, not only the first one the event reached.
  Views::tutorial::Actions::DisplayWarningMessage::TakePlaceOf(*this);
}

void ClosePopUp::OnCreate() {
  engine::Handle<ClosePopUp> self(this);
  if (auto* button = GetOrAddBehaviour<engine::Button>()) {
    button->onClick.Add([self] {
      if (ClosePopUp* c = self.Get()) c->PopUpDisappear();
    });
  }
}

void ClosePopUp::OnEnable() {
  // A broadcast close event has the same effect as a press on the button, but only while this
  // object is enabled.
  EventDispatcher::ClosePopUpEvent.Add(PopUpCloseDelegate::Of<&ClosePopUp::PopUpDisappear>(this));
}

void ClosePopUp::OnDisable() {
  EventDispatcher::ClosePopUpEvent.Remove(
      PopUpCloseDelegate::Of<&ClosePopUp::PopUpDisappear>(this));
}

void ClosePopUp::PopUpDisappear() {
  // Both handles are read before anything is destroyed, since this component may itself belong to
  // the root.
  engine::Object* root = PopUpFirstParent.Get();
  core::ShowPopUp* owner = ShowPopUp.Get();
  if (root) engine::Destroy(root);
  if (owner) engine::Destroy(owner);
}

void ShowPanel::OnClickAction() {
  // Each panel is flipped from its own state rather than set, so a second click undoes the first,
  // and two panels that start out alike stay alike.
  if (engine::Object* p = PanelToShow.Get()) p->SetActive(!p->ActiveSelf());
  if (engine::Object* p = PanelToHide.Get()) p->SetActive(!p->ActiveSelf());
}

void ToggleSceneNodes::OnClickAction() {
  for (auto& h : SceneNodesList)
    if (engine::Object* o = h.Get()) o->SetActive(!o->ActiveInHierarchy());
  if (engine::Object* arrow = ImageRotate.Get()) {
    // The z component of the rotation's quaternion is above 0 for angles in (0, 360).
    const float z = std::fmod(std::fmod(arrow->transform.localRotationZ, 360.f) + 360.f, 360.f);
    // The angle was brought into [0, 360) above: -180 becomes 180 and the arrow turns to 0, while
    // 0 and 360 both become 0 and it turns to 180.
    engine::Tweens::RotateToZ(*arrow, z > 0 ? 0.f : 180.f, engine::TweenSpec::Over(0.5));
  }
}

}  // namespace core

namespace Actions::warnings {

void DisplayWarningMessage::Show() {
  if (engine::FindBehaviour<core::ShowWarningAndFadeout>() != nullptr) return;
  engine::Object* view = core::UiHelper::GetView();
  if (view == nullptr) return;
  core::ShowWarningAndFadeout::Create(*view, TextToDisplay, true);
}

void DisplayWarningRegularSeasonNotReady::OnClickAction() {
  // Logged before Show, so the tap is counted even when a warning is already up and no new one
  // appears.
  core::links::LogEvent("RegularSeasonAccess", "forbiden", 1);
  Show();
}

}  // namespace Actions::warnings

ENGINE_REGISTER_BEHAVIOUR(core::ClosePopUp, "core.ClosePopUp")
ENGINE_REGISTER_BEHAVIOUR(core::ShowPanel, "core.ShowPanel")
ENGINE_REGISTER_BEHAVIOUR(core::ToggleSceneNodes, "core.ToggleSceneNodes")
ENGINE_REGISTER_BEHAVIOUR(Actions::warnings::DisplayWarningMessage,
                          "Actions.warnings.DisplayWarningMessage")
ENGINE_REGISTER_BEHAVIOUR(Actions::warnings::DisplayWarningRegularSeasonNotReady,
                          "Actions.warnings.DisplayWarningRegularSeasonNotReady")
