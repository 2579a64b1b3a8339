#pragma once

#include <cstdint>

#include "ui_kit/action_base.h"

namespace Actions::playersMarket {

// Shows the card of the player on sale in an agency transfer. The agency-player request comes
// with the market's data; until then the click only completes its overlay step.
class GetAgencyPlayer : public core::ActionBase {
 public:
  std::int32_t TransferId = 0;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, TransferId)

 protected:
  void OnClickAction() override;
};

}  // namespace Actions::playersMarket
