#pragma once

#include <cstdint>
#include <vector>

#include "app_core/repository_base.h"
#include "engine/json/json.h"
#include "market/objects/obj_store.h"

namespace repositories::shop {

// The shop's gem offers (App::GemsOffers).
class OffersRepository : public RepositoryBase<OffersRepository> {
 public:
  OffersRepository() { DependsOn({"GemsOffers"}); }

  // One offer per element, in order. An offer whose products the all-items list lacks is left
  // out (logged), so one broken offer does not hide the others.
  std::vector<ObjOffer> GetAll();
  // Entries of the answer, whatever their codes or remaining times; 0 when it is no list.
  std::int32_t GetActiveOffersAmount();
  // A null element gives an empty offer. Raises StoreProductNotDefinedException for a sku the
  // all-items list lacks.
  static ObjOffer FillOffer(const engine::json::Node& element);
};

}  // namespace repositories::shop
