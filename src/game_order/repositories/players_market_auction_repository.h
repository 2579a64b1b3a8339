#pragma once

#include "market/objects/obj_selling.h"

namespace repositories::playersMarket {

// The sale-state test the line-up figures need; the rest of the auction calls come with the
// market screens.
class PlayersMarketAuctionRepository {
 public:
  // On sale now: the listing still has seconds left.
  static bool IsPlayerBeenSelling(const objects::ObjSelling& selling) {
    return selling.TransferSecsToEnd > 0;
  }
};

}  // namespace repositories::playersMarket
