#include "market/repositories/offers_repository.h"

#include "app_core/app.h"

namespace repositories::shop {

std::int32_t OffersRepository::GetActiveOffersAmount() {
  const engine::json::Node& offers = core::App::GemsOffers;
  if (!offers || !offers->IsArray()) return 0;
  return static_cast<std::int32_t>(offers->Count());
}

}  // namespace repositories::shop
