#include "market/repositories/players_market_repository.h"

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"

namespace repositories::playersMarket {

objects::ObjMarketConfig PlayersMarketRepository::GetMarketConfig() {
  using core::utilities::JsonHelper;
  const engine::json::Node& config = core::App::MarketConfiguration;
  objects::ObjMarketConfig record;
  record.MinRating = JsonHelper::GetInt(config, "minRating", 0);
  record.MaxRating = JsonHelper::GetInt(config, "maxRating", 0);
  record.StarValue = JsonHelper::GetInt(config, "starValue", 0);
  return record;
}

}  // namespace repositories::playersMarket
