#pragma once

#include <cstdint>
#include <string>

#include "app_core/obj_base.h"

namespace repositories::playersMarket::objects {

// A player's transfer-list state.
struct ObjSelling : core::ObjBase {
  std::int32_t TransferId = 0;
  // Seconds until the listing ends.
  std::int32_t TransferSecsToEnd = 0;
  std::string TransferListType;
  std::int32_t InitialCoins = 0;
  std::int32_t InitialGems = 0;
  std::int32_t ActiveOffer = 0;
  std::string TeamWithActiveOffer;
  std::int32_t TeamIdWithActiveOffer = 0;
  OBJ_FIELDS(core::ObjBase, TransferId, TransferSecsToEnd, TransferListType, InitialCoins,
             InitialGems, ActiveOffer, TeamWithActiveOffer, TeamIdWithActiveOffer)
};

// One condition need; 100 is full.
struct ObjCondition : core::ObjBase {
  std::int32_t Quantity = 0;
  // What one item changes of Quantity.
  float ItemEffect = 0;
  std::int32_t StrikeItemsToComplete = 0;
  OBJ_FIELDS(core::ObjBase, Quantity, ItemEffect, StrikeItemsToComplete)
};

struct ObjPlayerConditions : core::ObjBase {
  ObjCondition Injuries;
  ObjCondition Morales;
  ObjCondition Rests;
  OBJ_FIELDS(core::ObjBase, Injuries, Morales, Rests)
};

}  // namespace repositories::playersMarket::objects
