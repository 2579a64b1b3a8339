/*
 * Buttons that lead to a scene needing one parameter. Each class names its scene in the
 * constructor, carries the parameter as a registered field, and overrides TaskOnClick to pass it
 * on before the base handling runs.
 */
#pragma once

#include <cstdint>
#include <string>

#include "ui_kit/redirects/go_base.h"

namespace redirects::battles {

class GoBattlesRewardsCollect : public core::GoBase {
 public:
  std::int32_t BattleRewardsCollectId = 0;
  ENGINE_FIELDS_WITH_BASE(core::GoBase, BattleRewardsCollectId)
  GoBattlesRewardsCollect() { Scene = "battleRewardsCollect"; }

 protected:
  void TaskOnClick() override;
};

}  // namespace redirects::battles

namespace redirects::challenges {

class GoChallengesOnePlayerCountry : public core::GoBase {
 public:
  std::string LevelCode;
  ENGINE_FIELDS_WITH_BASE(core::GoBase, LevelCode)
  GoChallengesOnePlayerCountry() { Scene = "challengesOnePlayerCountry"; }

 protected:
  void TaskOnClick() override;
};

}  // namespace redirects::challenges
