#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/obj_base.h"
#include "app_core/repository_base.h"
#include "training/server/posts.h"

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

using FacilityCallback = std::function<void(const objects::ObjFacilityStatus&)>;

// The club's facilities (App::UserLevels), read afresh on every call. A facility missing from
// the slot, or a required member missing from a facility, raises MissingValueException: a
// malformed answer, which the frame (or the handling of a server answer) turns into the
// error pop-up.
class UserFacilitiesRepository : public RepositoryBase<UserFacilitiesRepository> {
 public:
  UserFacilitiesRepository() { DependsOn({"UserLevels"}); }

  // "coins", "ingots" and "capacity" may be number texts ("1.500,00 "); the other numbers are
  // integers or integer texts; a missing "status" reads "NORMAL".
  objects::ObjFacilityStatus GetFacilityStatus(std::string_view facilityName);
  // "stadium", "coach", "bank", "marketing", "fa".
  std::vector<objects::ObjFacilityStatus> GetAll();
  std::int32_t GetFacilityLevel(std::string_view facilityName);
  static bool IsLevelImproving(const objects::ObjFacilityStatus& status);
  bool IsAvailableToUpgrade(const objects::ObjFacilityStatus& status);
  void Upgrade(const ServerConexion::request::posts::ObjPostUpgradeLevel& body,
               FacilityCallback callback);
  void FinishImprovement(const ServerConexion::request::posts::ObjPostFinishImprovementLevel& body,
                         FacilityCallback callback);
};

}  // namespace repositories::facilities
