#pragma once

#include <cstdint>

#include "app_core/obj_base.h"

namespace repositories::playersMarket::objects {

// The rating scale, and the rating worth one star.
struct ObjMarketConfig : core::ObjBase {
  std::int32_t MinRating = 0;
  std::int32_t MaxRating = 0;
  std::int32_t StarValue = 0;
  OBJ_FIELDS(core::ObjBase, MinRating, MaxRating, StarValue)
};

}  // namespace repositories::playersMarket::objects
