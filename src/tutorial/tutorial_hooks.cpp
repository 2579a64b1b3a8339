#include "tutorial/tutorial_repository.h"
#include "tutorial/views/step_tutorial_base.h"
#include "ui_kit/display_warning_message.h"
#include "ui_kit/reload_data.h"

namespace repositories::tutorial {
namespace {

// The return from the background offers the start-up pop-ups only after both tutorials.
[[maybe_unused]] const bool reloadHookRegistered = [] {
  core::ReloadData::IsTutorialDone = [](std::string_view type) {
    return IsTutorialDoneOrUnlisted(type, "resume pop-ups");
  };
  return true;
}();

// A locked button's toast goes into the open step scene's viewport.
[[maybe_unused]] const bool warningParentRegistered = [] {
  Views::tutorial::Actions::DisplayWarningMessage::WarningParent = []() -> engine::Object* {
    Views::tutorial::ObjViewTutorialStepBase* view =
        Views::tutorial::ObjViewTutorialStepBase::Current();
    return view ? view->ViewPort.Get() : nullptr;
  };
  return true;
}();

// What comes alive in a lesson after its lock went out is locked too.
[[maybe_unused]] const bool lateLockRegistered = [] {
  Views::tutorial::Actions::DisplayWarningMessage::LockLateAction = [](engine::Behaviour& action) {
    Views::tutorial::StepTutorialBase* lesson = Views::tutorial::StepTutorialBase::Lesson();
    return lesson != nullptr && lesson->LockLate(action);
  };
  return true;
}();

}  // namespace
}  // namespace repositories::tutorial
