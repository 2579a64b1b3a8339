/*
 * Opens the player card on a click, logging an error when its scene template can't be found or
 * instantiated.
 */
#include "team/redirects/go_player_card.h"

#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "team/views/player_card.h"
#include "ui_kit/scene_helper.h"

namespace redirects::playerCard {

void GoPlayerCard::TaskOnClick() {
  using Views::playerCard::PlayerCard;
  // The card's data and tab are static state, so both are set before the scene is created.
  PlayerCard::SetOpening(PlayersId, ObjPlayer, ObjPlayerCareer, ReloadPlayer);
  core::SceneHelper::CurrentTab = TabNumberToShow;
  if (!core::SceneHelper::SetReferences(Scene) ||
      core::SceneHelper::InstantiateScene(Scene) == nullptr)
    engine::LogError("player card: no screen template \"" + Scene + "\"");
}

}  // namespace redirects::playerCard

ENGINE_REGISTER_BEHAVIOUR(redirects::playerCard::GoPlayerCard, "redirects.playerCard.GoPlayerCard")
