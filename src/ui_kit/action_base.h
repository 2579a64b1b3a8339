#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "ui_kit/pop_ups.h"

// Button actions. A click, all in the frame of the click: the button's pop-up goes to the back;
// an inactive or disabled action stops there; the action-loading overlay opens when asked; the
// click is recorded ("ActionBase", the class name, 1). One frame later CallbackPreCollect and
// OnClickAction run, then the button's pop-up is destroyed unless DontDestroyPopUp.
//
// A single-flight action (SingleFlight, or EnableLoading) ignores taps while its work is under
// way: from the tap until its action has run, every hold it took (HoldWork) is released, and the
// loading overlay open when the action ran has closed. An action that writes sets SingleFlight
// and hands a hold to its request's callbacks:
//
//   auto work = HoldWork();
//   repo.Save(body, [work]() mutable { work.Done(); ... }, [work]() mutable { work.Done(); });
namespace core {

class ShowPopUp;

class ActionBase : public SceneAgentBase {
 public:
  bool EnableLoading = false;
  engine::Handle<core::ShowPopUp> ShowPopUp;
  bool DontDestroyPopUp = false;
  std::function<void()> CallbackPreCollect;
  engine::Handle<engine::Button> ButtonPressed;
  std::string HighlightedButton;
  // Taps while this action's work is under way do nothing (always so with EnableLoading).
  bool SingleFlight = false;
  ENGINE_FIELDS(EnableLoading, ShowPopUp, DontDestroyPopUp, HighlightedButton)

  // One piece of an action's work under way. The action stays busy until Done runs on any copy
  // or the last copy is dropped (a request that ends without calling back drops its callbacks).
  class Work {
   public:
    Work() = default;
    void Done();

   private:
    friend class ActionBase;
    struct State;
    std::shared_ptr<State> _state;
  };
  Work HoldWork();
  // True while a tap would do nothing because the work of an earlier one is under way.
  bool WorkUnderWay() const;

  virtual void ChangeTabAction(const std::string& /*highlightedButton*/) {}
  virtual void UpdateCurrentTabStatus() {}
  // A tab button's usual status: its sibling index becomes the current tab and the tab the
  // back key returns to.
  void RecordTabIndex();

  // "Tab_Name" -> "name".
  static std::string GetTabActionName(std::string_view tabName);
  bool CheckTabNameMatch(std::string_view tabActionClassName) const;

  // The short class name recorded with each click.
  std::string ClassName() const;

  // Turns this button into the tutorial's warning button (the tutorial's event).
  void AddTutorialWarningMessageAction();

  // The click handler, as the button calls it.
  void OnClick();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The action, one frame after the click.
  virtual void OnClickAction() {}

 private:
  engine::Routine RunAction();
  int _listener = 0;
  // Single-flight bookkeeping: a tap whose action has not run yet, the holds not released, and
  // whether the overlay open after the action belongs to this action's work.
  bool _clickPending = false;
  int _holds = 0;
  mutable bool _awaitOverlay = false;
};

// The backdrop of a general pop-up: a press destroys the pop-up root and its owner.
class ClosePopUp : public SceneAgentBase {
 public:
  engine::Handle<engine::Object> PopUpFirstParent;
  engine::Handle<core::ShowPopUp> ShowPopUp;
  ENGINE_FIELDS(PopUpFirstParent, ShowPopUp)
  void PopUpDisappear();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
};

class ShowPanel : public ActionBase {
 public:
  engine::Handle<engine::Object> PanelToShow;
  engine::Handle<engine::Object> PanelToHide;
  ENGINE_FIELDS_WITH_BASE(ActionBase, PanelToShow, PanelToHide)

 protected:
  void OnClickAction() override;
};

class ToggleSceneNodes : public ActionBase {
 public:
  std::vector<engine::Handle<engine::Object>> SceneNodesList;
  engine::Handle<engine::Object> ImageRotate;
  ENGINE_FIELDS_WITH_BASE(ActionBase, SceneNodesList, ImageRotate)

 protected:
  void OnClickAction() override;
};

}  // namespace core

namespace Actions::warnings {

// Shows the fading warning with TextToDisplay over the current screen; one at a time.
class DisplayWarningMessage : public core::ActionBase {
 public:
  std::string TextToDisplay = "completeTheTutorial";
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, TextToDisplay)

  // The warning now, as a tap shows it (none while one is shown).
  void Show();

 protected:
  void OnClickAction() override { Show(); }
};

class DisplayWarningRegularSeasonNotReady : public DisplayWarningMessage {
 protected:
  void OnClickAction() override;
};

}  // namespace Actions::warnings
