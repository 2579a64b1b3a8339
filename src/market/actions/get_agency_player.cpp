#include "market/actions/get_agency_player.h"

#include <string>

#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "ui_kit/loading.h"

namespace Actions::playersMarket {

void GetAgencyPlayer::OnClickAction() {
  engine::LogInfo("agency player " + std::to_string(TransferId) +
                  ": the market's request is not wired yet");
  if (EnableLoading) core::Loading::AddStepCompleted();
}

}  // namespace Actions::playersMarket

ENGINE_REGISTER_BEHAVIOUR(Actions::playersMarket::GetAgencyPlayer,
                          "Actions.playersMarket.GetAgencyPlayer")
