#pragma once

#include "ui_kit/action_base.h"

namespace Actions::home {

// The close-app question's button: quits the game.
class ConfirmCloseApp : public core::ActionBase {
 protected:
  void OnClickAction() override;
};

}  // namespace Actions::home
