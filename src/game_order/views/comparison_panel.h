#pragma once

#include <memory>

#include "app_core/scene_agent_base.h"
#include "challenges/objects/obj_challenge_config.h"
#include "challenges/views/comparison_bars.h"
#include "engine/scene/handle.h"

namespace Views::gameOrder {

// The teams comparison of a game-order screen: each time it is enabled it asks for a multiplayer
// configuration and compares the club with the opponent offered. The game-order screens keep the
// section hidden, so it only runs where a screen shows it.
class ComparisonPanel : public core::SceneAgentBase {
 public:
  std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig> _objChallengeConfig;
  engine::Handle<Views::challenges::ObjViewTeamComparisonPrefab> _objViewTeamComparisonPrefab;

  void GetChallengeMultiplayerConfig(
      const repositories::challenges::objects::ObjChallengeConfig& config);
  // Names on both headers and seven rows: not the defensive rebounds nor the fouls.
  void InitComparison(const repositories::team::objects::ObjTeamInfo& user,
                      const repositories::team::objects::ObjTeamInfo& opponent);
  static void CallbackKo();

 protected:
  void OnEnable() override;
};

}  // namespace Views::gameOrder
