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

std::int32_t PlayersMarketRepository::GetPlayersMarketAbilityPercent(std::int32_t ability,
                                                                     std::int32_t offset) {
  const std::int32_t step = (GetMarketConfig().MaxRating + offset) / 14;
  if (step == 0) return 0;
  return ability * 100 / step;
}

bool PlayersMarketAuctionRepository::IsPlayerBeenSelling(const objects::ObjSelling& selling) {
  return selling.TransferSecsToEnd > 0;
}

bool PlayersMarketPaidRepository::IsPaidPlayer(const objects::ObjSelling& selling) {
  return selling.TransferListType == "TOP";
}

}  // namespace repositories::playersMarket
