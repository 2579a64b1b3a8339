#pragma once

#include "ui_kit/action_base.h"

namespace Actions::home {

// Starts the game-services sign-in.
class ConnectToGooglePlayGameServices : public core::ActionBase {
 protected:
  void OnClickAction() override;
};

}  // namespace Actions::home
