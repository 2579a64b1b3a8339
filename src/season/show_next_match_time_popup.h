#pragma once

#include "engine/scene/handle.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/view_base.h"

namespace core {

// The line-up-saved pop-up: when the next match is played, and the way to the season hub
// whichever way it is closed. Without a next match (the season is over) nothing opens.
class ShowNextMatchTimePopup : public SceneAgentBase {
 public:
  void Open();
  core::ShowPopUp* GetShowPopUp() const { return _showPopUp.Get(); }

 private:
  engine::Handle<core::ShowPopUp> _showPopUp;
};

}  // namespace core
