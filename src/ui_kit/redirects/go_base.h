#pragma once

#include <string>

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "ui_kit/pop_ups.h"

// Navigation buttons. The button of the object is taken (or added) and listened to when the
// behaviour starts, so one added at run time answers from the next frame. A click, in its frame:
// the button's pop-up goes to the back; an inactive or disabled button stops there; the overlay
// LoadingToShowNumber opens with one step. One frame later TaskOnClick (by default the screen
// request for Scene) runs and the step is completed, so a destination that announces its own
// steps keeps the overlay up. A button in a pop-up destroys that pop-up one frame after the
// click. Nothing goes to analytics: the screen request records the screen.
namespace core {

class GoBase : public SceneAgentBase {
 public:
  engine::Handle<engine::Button> Btn;
  std::string Scene;
  engine::Handle<core::ShowPopUp> ShowPopUp;
  int LoadingToShowNumber = 2;
  ENGINE_FIELDS(Scene, ShowPopUp, LoadingToShowNumber)

  // The click handler, as the button calls it.
  void OnClick();
  // The tutorial's lock: the warning button replaces this one.
  void AddTutorialWarningMessageAction();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  virtual void TaskOnClick();

 private:
  engine::Routine RunTask();
  engine::Routine DestroyPopUp();
  int _listener = 0;
};

}  // namespace core
