#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app_core/obj_base.h"
#include "app_core/repository_base.h"

namespace repositories::facilities::objects {

// The club's status of one facility.
class ObjFacilityStatus : public core::ObjBase {
 public:
  std::string LevelCode;
  std::int32_t Level = 0;
  std::int32_t RemainingTime = 0;
  std::int32_t Coins = 0;
  std::int32_t Gems = 0;
  std::string Status;
  std::int32_t Capacity = 0;
  std::int32_t TimeToUpgrade = 0;
  OBJ_FIELDS(core::ObjBase, LevelCode, Level, RemainingTime, Coins, Gems, Status, Capacity,
             TimeToUpgrade)
};

}  // namespace repositories::facilities::objects

namespace repositories::facilities {

// The club's facilities (App::UserLevels). The facilities feature completes it.
class UserFacilitiesRepository : public RepositoryBase<UserFacilitiesRepository> {
 public:
  UserFacilitiesRepository() { DependsOn({"UserLevels"}); }

  // Raises MissingValueException when the facility or one of its required members is missing.
  objects::ObjFacilityStatus GetFacilityStatus(std::string_view facilityName);
};

}  // namespace repositories::facilities
