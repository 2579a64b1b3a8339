#pragma once

#include <string>

#include "engine/behaviour/fields.h"
#include "ui_kit/action_base.h"

namespace Views::tutorial::Actions {

// The tutorial's warning button: during a tutorial step it replaces every ordinary button and
// shows the warning toast instead (one at a time). Each finished auto-scroll flips _active. It
// never listens to the button-removal event itself, so it is never replaced.
class DisplayWarningMessage : public ::core::ActionBase {
 public:
  std::string TextToDisplay = "completeTheTutorial";
  bool _active = true;
  ENGINE_FIELDS_WITH_BASE(::core::ActionBase, TextToDisplay)

  void SwitchButtonState() { _active = !_active; }
  // The toast "TutorialWarning", translated, as the last child of WarningParent.
  void ShowTutorialWarningMessage();
  // Where the toast goes: the open step scene's viewport (set by the tutorial); without one the
  // current screen (the challenges hub's coming-soon button is such a warning).
  static inline engine::Object* (*WarningParent)() = nullptr;
  // During a lesson, a button action that comes alive after the lock went out (built, or shown,
  // later) is locked as well: the tutorial takes it off and says so (set by the tutorial).
  static inline bool (*LockLateAction)(engine::Behaviour& action) = nullptr;
  static bool LockedLate(engine::Behaviour& action) {
    return LockLateAction != nullptr && LockLateAction(action);
  }
  // The tutorial's lock on a button: the warning takes the action's place (one warning however
  // many actions the button had).
  static void TakePlaceOf(engine::Behaviour& action);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnClickAction() override;
};

}  // namespace Views::tutorial::Actions
