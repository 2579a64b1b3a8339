#include "tutorial/tutorial_repository.h"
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

}  // namespace
}  // namespace repositories::tutorial
