#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app_core/repository_base.h"
#include "training/objects/facility_objects.h"
#include "training/repositories/user_facilities_repository.h"
#include "training/server/posts.h"

namespace repositories::facilities {

// The facilities' level tables (App::LevelsConfig), read afresh on every call. A table without
// "status" or "sectionRestrictions", a code without a table and a level without an entry raise
// MissingValueException (a malformed answer).
class FacilitiesRepository : public RepositoryBase<FacilitiesRepository> {
 public:
  static constexpr std::string_view SportsCenter = "stadium";
  static constexpr std::string_view Stadium = "stadium";
  static constexpr std::string_view Coach = "coach";
  static constexpr std::string_view Bank = "bank";
  static constexpr std::string_view Marketing = "marketing";
  static constexpr std::string_view PlayersMarket = "fa";
  // Name no facility; kept with the codes the server knows.
  static constexpr std::string_view Finances = "finances";
  static constexpr std::string_view Agency = "agency";
  static constexpr std::string_view Roster = "roster";
  static constexpr std::string_view StatusImproving = "IMPROVING";
  static constexpr std::string_view StatusNormal = "NORMAL";

  FacilitiesRepository() { DependsOn({"LevelsConfig"}); }

  std::vector<objects::ObjFacilityConfig> GetAllConfigs();
  // The first table of that code.
  objects::ObjFacilityConfig GetFacilityConfigs(std::string_view facilityName);
  // The highest level (the first of several equal ones).
  objects::ObjLevelConfig GetFacilityMaxConfig(std::string_view facilityName);
  objects::ObjLevelConfig GetFacilityConfigByLevel(std::string_view facilityName,
                                                   std::int32_t level);
  bool IsLevelMaximumReached(std::string_view facilityName, std::int32_t level);
};

// Whether a facility may be upgraded now (its running upgrade, if any, is not considered).
class AvailableToUpgradeFacility : public RepositoryBase<AvailableToUpgradeFacility> {
 public:
  // The tables first, then the status.
  AvailableToUpgradeFacility() { DependsOn({"LevelsConfig", "UserLevels"}); }

  // Never at the highest level; the sports centre once all five have caught up with it; any
  // other facility while below the sports centre.
  bool IsAvailable(const objects::ObjFacilityStatus& status);
  bool IsAvailableToUpgrade(const objects::ObjFacilityStatus& status) {
    return IsAvailable(status);
  }
  static bool IsSportsCenterAvailableToUpgrade(const objects::ObjFacilityStatus& sportsCentre,
                                               const std::vector<objects::ObjFacilityStatus>& all);
  static bool IsNoSportsCenterAvailableToUpgrade(
      const objects::ObjFacilityStatus& facility,
      const std::vector<objects::ObjFacilityStatus>& all);
  static objects::ObjFacilityStatus GetSportsCenter(
      const std::vector<objects::ObjFacilityStatus>& all);
};

// POST "/v1/user/level-upgrade" and POST "/v1/user/buyLevelUpgrade": sent afresh with the
// default failure handling on. The answer's facilities are read first; when the facility of
// the body reads, they replace App::UserLevels and the callback gets its status from the new
// slot; an answer that does not read is a failure (code 0) and changes nothing. Body and
// callback belong to their own call.
class UpgradeFacility : public RepositoryBase<UpgradeFacility> {
 public:
  void Upgrade(const ServerConexion::request::posts::ObjPostUpgradeLevel& body,
               FacilityCallback callback);
};

class FinishFacilityImprovement : public RepositoryBase<FinishFacilityImprovement> {
 public:
  void Finish(const ServerConexion::request::posts::ObjPostFinishImprovementLevel& body,
              FacilityCallback callback);
};

}  // namespace repositories::facilities
