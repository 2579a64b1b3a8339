#pragma once

#include <cstdint>
#include <string>

#include "challenges/objects/obj_challenge_config.h"
#include "ui_kit/action_base.h"
#include "ui_kit/redirects/go_base.h"

namespace redirects::regularSeason {

class GoGameBoxScore : public core::GoBase {
 public:
  std::string MenuType = "REGULARSEASON";
  std::int32_t GameSimulationId = 0;
  ENGINE_FIELDS_WITH_BASE(core::GoBase, MenuType, GameSimulationId)
  GoGameBoxScore() { Scene = "gameBoxScore"; }

 protected:
  void TaskOnClick() override;
};

// A league match's game-order button: opens the match-settings wizard for the next match. With
// no match to play, or the club not in it, the overlay's step is completed and the player is
// told the season is not ready.
class GoGameOrderRegSeason : public core::ActionBase {
 public:
  std::int32_t SchedulerCentralId = 0;
  bool IsGameOrderSet = false;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, SchedulerCentralId, IsGameOrderSet)

  void GoToMatchSettings(const repositories::challenges::objects::ObjChallengeConfig& config);
  // Copies the match into the per-match game-order screen's statics; nothing calls it.
  void TaskOnClick();

 protected:
  void OnClickAction() override;
};

}  // namespace redirects::regularSeason
