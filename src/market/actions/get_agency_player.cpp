/*
 * Turns a transfer id, from a click or a link, into a request whose answer opens the player card.
 * Fetch and OpenCard are static and the callback captures nothing, so the answer doesn't depend on
 * the button still existing.
 */
#include "market/actions/get_agency_player.h"

#include <memory>
#include <string>

#include "app_core/configs/scenes.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "market/repositories/players_market_repository.h"
#include "team/views/player_card.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"

namespace Actions::playersMarket {

using repositories::playersMarket::objects::ObjAgencyPlayerInfo;

void GetAgencyPlayer::OpenCard(const ObjAgencyPlayerInfo& info) {
  using Views::playerCard::PlayerCard;
  // The card gets its own shared copies, because info is only a reference to the answer.
  PlayerCard::SetOpening(
      info.ObjPlayer.PlayersId,
      std::make_shared<repositories::players::objects::ObjPlayer>(info.ObjPlayer),
      std::make_shared<repositories::players::objects::ObjPlayerCareer>(info.ObjPlayerCareer),
      nullptr);
  // Chosen before the scene is instantiated, so the card can open on it.
  core::SceneHelper::CurrentTab = 2;
  const std::string scene(configs::Scenes::PlayerCard);
  if (!core::SceneHelper::SetReferences(scene) ||
      core::SceneHelper::InstantiateScene(scene) == nullptr)
    engine::LogError("agency player: no screen template \"" + scene + "\"");
  // Also runs after a failed opening, so the loading step is counted either way.
  core::Loading::AddStepCompleted();
}

void GetAgencyPlayer::Fetch(std::int32_t transferId) {
  repositories::ServerConexion::request::posts::ObjPostPlayersAgencyInfo body;
  body.TransferId = transferId;
  repositories::playersMarket::AgencyPlayerInfo::Instance().Get(
      body, [](const ObjAgencyPlayerInfo& info) { OpenCard(info); });
}

void GetAgencyPlayer::OnClickAction() {
  Fetch(TransferId);
}

}  // namespace Actions::playersMarket

ENGINE_REGISTER_BEHAVIOUR(Actions::playersMarket::GetAgencyPlayer,
                          "Actions.playersMarket.GetAgencyPlayer")
