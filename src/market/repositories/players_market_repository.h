#pragma once

#include "market/objects/obj_market_config.h"

namespace repositories::playersMarket {

class PlayersMarketRepository {
 public:
  // Read afresh from App::MarketConfiguration, filled once at start-up and never reloaded;
  // missing members read 0.
  static objects::ObjMarketConfig GetMarketConfig();
};

}  // namespace repositories::playersMarket
