#include "training/repositories/user_facilities_repository.h"

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "app_core/utilities/var_helper.h"

namespace repositories::facilities {
namespace {

using core::utilities::JsonHelper;
using engine::json::Node;

Node Required(const Node& facility, std::string_view key) {
  if (!JsonHelper::JsonDataContainsKey(facility, key))
    throw core::exceptions::MissingValueException("facility status has no \"" + std::string(key) +
                                                  "\"");
  return JsonHelper::GetData(facility, key);
}

// An integer, or a number text with group separators.
std::int32_t Number(const Node& facility, std::string_view key) {
  const Node value = Required(facility, key);
  if (value && value->GetKind() == engine::json::Kind::Text)
    return core::utilities::VarHelper::ToIntFormatNumber(JsonHelper::GetString(value, ""));
  return JsonHelper::GetInt(value, 0);
}

}  // namespace

objects::ObjFacilityStatus UserFacilitiesRepository::GetFacilityStatus(
    std::string_view facilityName) {
  const Node facility = JsonHelper::Require(core::App::UserLevels, facilityName);
  objects::ObjFacilityStatus status;
  status.LevelCode = std::string(facilityName);
  status.Level = Number(facility, "level");
  status.RemainingTime = Number(facility, "remainingTime");
  status.Coins = Number(facility, "coins");
  status.Gems = Number(facility, "ingots");
  status.Status = JsonHelper::GetStrings(facility, "status", "NORMAL");
  status.Capacity = Number(facility, "capacity");
  status.TimeToUpgrade = Number(facility, "time");
  return status;
}

}  // namespace repositories::facilities
