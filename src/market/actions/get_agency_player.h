#pragma once

#include <cstdint>

#include "market/objects/obj_players_market.h"
#include "ui_kit/action_base.h"

namespace Actions::playersMarket {

// Fetches the listed player of a transfer and opens his card over the screen, on tab 2 (the
// offers tab of another club's player, the contracts tab of an own one).
class GetAgencyPlayer : public core::ActionBase {
 public:
  std::int32_t TransferId = 0;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, TransferId)

  // The answer's player and career become the card's, and the card opens.
  static void OpenCard(const repositories::playersMarket::objects::ObjAgencyPlayerInfo& info);
  // The same request for an in-app link "agencyPlayer/N".
  static void Fetch(std::int32_t transferId);

 protected:
  void OnClickAction() override;
};

}  // namespace Actions::playersMarket
