#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "challenges/objects/obj_challenge_config.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "ui_kit/action_base.h"

// The battle buttons: ask for a battle's configuration and open the match-settings wizard,
// toggle the bag-contents pop-up, and skip the match replay. Loading is turned on where the
// configuration buttons are attached, so the click has opened the overlay with one step.
namespace Actions::battles {

class SearchTeamToBattle : public core::ActionBase {
 public:
  SearchTeamToBattle() { SingleFlight = true; }
  // Sets the wizard's statics for `type` and opens "matchSettings".
  static void GoToMatchSettings(
      std::string_view type, const repositories::challenges::objects::ObjChallengeConfig& config);
  static void CallbackKo();

 protected:
  void OnClickAction() override;
};

class SearchTeamToBattleRevenge : public core::ActionBase {
 public:
  SearchTeamToBattleRevenge() { SingleFlight = true; }
  std::int32_t TeamIdToRevenge = 0;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, TeamIdToRevenge)

 protected:
  void OnClickAction() override;
};

// Shows its pop-up above the screen, or hides it again.
class ShowRewardInfo : public core::ActionBase {
 public:
  engine::Handle<engine::Object> RewardSceneNode;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, RewardSceneNode)

 protected:
  void OnClickAction() override;
};

class SkipSimulation : public core::ActionBase {
 public:
  std::function<void()> SimulationEnded;

 protected:
  void OnClickAction() override;
};

}  // namespace Actions::battles
