#pragma once

#include <cstdint>

#include "app_core/repository_base.h"

namespace repositories::shop {

// The shop's gem offers (App::GemsOffers).
class OffersRepository : public RepositoryBase<OffersRepository> {
 public:
  OffersRepository() { DependsOn({"GemsOffers"}); }

  // Entries of the answer, whatever their codes or remaining times; 0 when it is no list.
  std::int32_t GetActiveOffersAmount();
};

}  // namespace repositories::shop
