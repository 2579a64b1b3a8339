/*
 * Hands a button's parameter to the screen it leads to: each handler copies its own field into a
 * static field of the target view, then runs the base click. The copy comes first so that the
 * value is in place before the base class acts on the click.
 */
#include "challenges/redirects/challenges_redirects.h"

#include "challenges/views/battle_rewards_collect.h"
#include "challenges/views/challenges_one_player_country.h"
#include "engine/behaviour/registry.h"

namespace redirects::battles {

void GoBattlesRewardsCollect::TaskOnClick() {
  Views::battles::BattleRewardsCollect::BattleRewardsCollectId = BattleRewardsCollectId;
  GoBase::TaskOnClick();
}

}  // namespace redirects::battles

namespace redirects::challenges {

void GoChallengesOnePlayerCountry::TaskOnClick() {
  Views::challenges::ChallengesOnePlayerCountry::LevelCode = LevelCode;
  GoBase::TaskOnClick();
}

}  // namespace redirects::challenges

ENGINE_REGISTER_BEHAVIOUR(redirects::battles::GoBattlesRewardsCollect,
                          "redirects.battles.GoBattlesRewardsCollect")
ENGINE_REGISTER_BEHAVIOUR(redirects::challenges::GoChallengesOnePlayerCountry,
                          "redirects.challenges.GoChallengesOnePlayerCountry")
