#pragma once

#include "ui_kit/action_base.h"

namespace Actions::team {

// Tells the player the regular season has not started yet.
class ShowPopUpWaitRegularSeason : public core::ActionBase {
 protected:
  void OnClickAction() override;
};

}  // namespace Actions::team
