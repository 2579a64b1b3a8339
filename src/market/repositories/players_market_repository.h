#pragma once

#include <cstdint>

#include "market/objects/obj_market_config.h"
#include "market/objects/obj_selling.h"

namespace repositories::playersMarket {

class PlayersMarketRepository {
 public:
  // Read afresh from App::MarketConfiguration, filled once at start-up and never reloaded;
  // missing members read 0.
  static objects::ObjMarketConfig GetMarketConfig();
  // ability x 100 / ((MaxRating + offset) / 14), integer divisions, the inner one first; 0 when
  // the scale is too small to divide by.
  static std::int32_t GetPlayersMarketAbilityPercent(std::int32_t ability, std::int32_t offset);
};

class PlayersMarketAuctionRepository {
 public:
  // On sale now: seconds left.
  static bool IsPlayerBeenSelling(const objects::ObjSelling& selling);
};

class PlayersMarketPaidRepository {
 public:
  // Sold for gems: the list type is exactly "TOP".
  static bool IsPaidPlayer(const objects::ObjSelling& selling);
};

}  // namespace repositories::playersMarket
