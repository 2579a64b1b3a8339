/*
 * Turns the club's raw facility levels into typed records and answers questions about them. A
 * query passes the UserLevels slot to ReadFacilityStatus, which finds the facility by its code and
 * reads the members through the small readers above it. No record is kept between calls, so a
 * result is a snapshot that does not follow later changes of the slot. The upgrade check and the
 * two orders are passed on to singletons of their own.
 */
#include "training/repositories/user_facilities_repository.h"

#include <utility>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "app_core/utilities/var_helper.h"
#include "training/repositories/facilities_repository.h"
#include "training/repositories/facility_status_reader.h"

namespace repositories::facilities {
namespace {

using core::utilities::JsonHelper;
using engine::json::Node;

// Keeps a missing member apart from a zero: JsonHelper::GetInt alone would turn the absence into
// its default 0.
Node Required(const Node& facility, std::string_view key) {
  if (!JsonHelper::JsonDataContainsKey(facility, key))
    throw core::exceptions::MissingValueException("facility status has no \"" + std::string(key) +
                                                  "\"");
  return JsonHelper::GetData(facility, key);
}

// An integer, or a text holding one.
std::int32_t Integer(const Node& facility, std::string_view key) {
  return JsonHelper::GetInt(Required(facility, key), 0);
}

// An integer, or a number text with group separators and a trailing ",00 ".
std::int32_t Amount(const Node& facility, std::string_view key) {
  // The node is tested before IsText because it may be empty; whatever is not text goes to GetInt
  // with 0 as its default.
  const Node value = Required(facility, key);
  if (value && value->IsText())
    return core::utilities::VarHelper::ToIntFormatNumber(value->AsText());
  return JsonHelper::GetInt(value, 0);
}

}  // namespace

objects::ObjFacilityStatus ReadFacilityStatus(const Node& levels, std::string_view facilityName) {
  const Node facility = JsonHelper::Require(levels, facilityName);
  objects::ObjFacilityStatus status;
  // The code comes from the argument, not from the JSON.
  status.LevelCode = std::string(facilityName);
  status.Level = Integer(facility, "level");
  status.RemainingTime = Integer(facility, "remainingTime");
  status.Coins = Amount(facility, "coins");
  status.Gems = Amount(facility, "ingots");
  status.Status = JsonHelper::GetStrings(facility, "status", "NORMAL");
  status.Capacity = Amount(facility, "capacity");
  status.TimeToUpgrade = Integer(facility, "time");
  return status;
}

objects::ObjFacilityStatus UserFacilitiesRepository::GetFacilityStatus(
    std::string_view facilityName) {
  return ReadFacilityStatus(core::App::UserLevels, facilityName);
}

std::vector<objects::ObjFacilityStatus> UserFacilitiesRepository::GetAll() {
  std::vector<objects::ObjFacilityStatus> all;
  // The order of the result is fixed by this list. One facility that does not read makes the whole
  // call raise; there is no partial result.
  for (std::string_view code :
       {FacilitiesRepository::SportsCenter, FacilitiesRepository::Coach, FacilitiesRepository::Bank,
        FacilitiesRepository::Marketing, FacilitiesRepository::PlayersMarket})
    all.push_back(GetFacilityStatus(code));
  return all;
}

// Reads the level alone, so it still answers when another member, such as "capacity", is missing
// and GetFacilityStatus would raise.
std::int32_t UserFacilitiesRepository::GetFacilityLevel(std::string_view facilityName) {
  return Integer(JsonHelper::Require(core::App::UserLevels, facilityName), "level");
}

bool UserFacilitiesRepository::IsLevelImproving(const objects::ObjFacilityStatus& status) {
  return status.Status == FacilitiesRepository::StatusImproving;
}

bool UserFacilitiesRepository::IsAvailableToUpgrade(const objects::ObjFacilityStatus& status) {
  return AvailableToUpgradeFacility::Instance().IsAvailable(status);
}

void UserFacilitiesRepository::Upgrade(
    const ServerConexion::request::posts::ObjPostUpgradeLevel& body, FacilityCallback callback) {
  UpgradeFacility::Instance().Upgrade(body, std::move(callback));
}

void UserFacilitiesRepository::FinishImprovement(
    const ServerConexion::request::posts::ObjPostFinishImprovementLevel& body,
    FacilityCallback callback) {
  FinishFacilityImprovement::Instance().Finish(body, std::move(callback));
}

}  // namespace repositories::facilities
