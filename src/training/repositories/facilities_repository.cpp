/*
 * Turns the level tables in App::LevelsConfig into config objects, decides whether a facility may
 * go up a level, and posts upgrades. Each lookup by code goes through GetAllConfigs and rebuilds
 * the tables, so nothing here can go stale when the slot changes. The availability check sets a
 * facility's status against its table and against the user's other facilities. Both posts share
 * SendUpgrade, which proves that the answer reads before it replaces App::UserLevels and calls
 * back.
 */
#include "training/repositories/facilities_repository.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "season/repositories/game_simulation_repository.h"
#include "server/configs/urls.h"
#include "training/repositories/facility_status_reader.h"

namespace repositories::facilities {
namespace {

using core::exceptions::MissingValueException;
using core::utilities::JsonHelper;
using engine::json::Node;

objects::ObjLevelConfig ReadLevel(const Node& entry) {
  objects::ObjLevelConfig level;
  level.Coins = JsonHelper::GetInt(entry, "coins", 0);
  level.Level = JsonHelper::GetInt(entry, "level", 0);
  level.Capacity = JsonHelper::GetInt(entry, "capacity", 0);
  level.Time = JsonHelper::GetInt(entry, "time", 0);
  // The numbers above fall back to 0, but the restrictions may not: defaults would turn a missing
  // section into limits of 0 and 0, which look like real values.
  if (!JsonHelper::JsonDataContainsKey(entry, "sectionRestrictions"))
    throw MissingValueException("facility level has no \"sectionRestrictions\"");
  const Node restrictions = JsonHelper::GetData(entry, "sectionRestrictions");
  level.LevelRestrictions.Current = JsonHelper::GetInt(restrictions, "current", 0);
  level.LevelRestrictions.Max = JsonHelper::GetInt(restrictions, "max", 0);
  return level;
}

objects::ObjFacilityConfig ReadTable(const Node& table) {
  objects::ObjFacilityConfig config;
  config.LevelId = JsonHelper::GetInt(table, "levelId", 0);
  config.LevelCode = JsonHelper::GetStrings(table, "name", "");
  const Node levels = JsonHelper::Require(table, "status");
  if (!levels->IsArray())
    throw MissingValueException("facility table \"" + config.LevelCode + "\" has no level list");
  for (const Node& entry : levels->Elements()) config.LevelsConfigs.push_back(ReadLevel(entry));
  // Lookups rely on this order: levels listed as 3, 1, 2 become 1, 2, 3, which puts the highest at
  // the back. Stability keeps entries of equal level in table order, so "the first of that level"
  // has a fixed meaning.
  std::stable_sort(config.LevelsConfigs.begin(), config.LevelsConfigs.end(),
                   [](const objects::ObjLevelConfig& a, const objects::ObjLevelConfig& b) {
                     return a.Level < b.Level;
                   });
  return config;
}

// The answer's facilities replace the slot only when the body's facility reads in them.
void SendUpgrade(std::string url, const ServerConexion::request::posts::ObjPostUpgradeLevel& body,
                 FacilityCallback callback) {
  auto call = ServerConexion::ServerDataRepository::Make<regularSeason::GameResultServerData>();
  call->SetUrlName(std::move(url));
  call->SetForm(body.GetWwwForm());
  call->SetCallDefaultRequestKo(true);
  // Works in two steps: the reader checks the answer, and the function it returns makes the
  // change. The code and callback are captured by value because the body is only a reference to
  // the caller's object.
  call->SetReader([code = body.UpgradeLevel,
                   callback = std::move(callback)](const Node& answer) -> std::function<void()> {
    const Node levels = JsonHelper::Require(answer, "result");
    // The status is thrown away; the call is made for its exception. If the facility does not
    // read, no function is returned and App::UserLevels stays as it was.
    ReadFacilityStatus(levels, code);
    return [code, callback, levels] {
      // The slot must be replaced before the status is asked for, since GetFacilityStatus reads
      // the new levels from it.
      core::App::UserLevels = levels;
      const objects::ObjFacilityStatus status =
          UserFacilitiesRepository::Instance().GetFacilityStatus(code);
      if (callback) callback(status);
    };
  });
  call->PostToServerGetJson(false);
}

}  // namespace

std::vector<objects::ObjFacilityConfig> FacilitiesRepository::GetAllConfigs() {
  std::vector<objects::ObjFacilityConfig> all;
  const Node& tables = core::App::LevelsConfig;
  if (!tables || !tables->IsArray())
    throw MissingValueException("the facilities' level tables are not a list");
  // One malformed table raises out of the loop, so a lookup for a different, well-formed facility
  // fails with it. An empty list is accepted and gives no configs.
  for (const Node& table : tables->Elements()) all.push_back(ReadTable(table));
  return all;
}

objects::ObjFacilityConfig FacilitiesRepository::GetFacilityConfigs(std::string_view facilityName) {
  // The temporary list lives until the loop ends and belongs to this call alone, so the match can
  // be moved out instead of copied.
  for (auto& config : GetAllConfigs())
    if (config.LevelCode == facilityName) return std::move(config);
  throw MissingValueException("no level table for facility \"" + std::string(facilityName) + "\"");
}

objects::ObjLevelConfig FacilitiesRepository::GetFacilityMaxConfig(std::string_view facilityName) {
  const auto config = GetFacilityConfigs(facilityName);
  // Must come before back(), which is undefined on an empty vector.
  if (config.LevelsConfigs.empty())
    throw MissingValueException("facility \"" + std::string(facilityName) + "\" has no levels");
  // Ascending and stable: the first of the highest is the first entry of the last level.
  const std::int32_t top = config.LevelsConfigs.back().Level;
  // With levels 1, 2, 5, 5 the top is 5 and the third entry is returned, not the last.
  for (const auto& level : config.LevelsConfigs)
    if (level.Level == top) return level;
  return config.LevelsConfigs.back();
}

objects::ObjLevelConfig FacilitiesRepository::GetFacilityConfigByLevel(
    std::string_view facilityName, std::int32_t level) {
  // The range binds to a member of the temporary config, which keeps the whole config alive for
  // the loop. The match is returned as a copy.
  for (const auto& entry : GetFacilityConfigs(facilityName).LevelsConfigs)
    if (entry.Level == level) return entry;
  throw MissingValueException("facility \"" + std::string(facilityName) + "\" has no level " +
                              std::to_string(level));
}

bool FacilitiesRepository::IsLevelMaximumReached(std::string_view facilityName,
                                                 std::int32_t level) {
  // A level beyond the table also counts as reached: with a highest level of 5, both 5 and 6 give
  // true and 4 gives false. An unknown facility raises instead of giving false.
  return level >= GetFacilityMaxConfig(facilityName).Level;
}

bool AvailableToUpgradeFacility::IsAvailable(const objects::ObjFacilityStatus& status) {
  const auto all = UserFacilitiesRepository::Instance().GetAll();
  const std::int32_t highest =
      FacilitiesRepository::Instance().GetFacilityMaxConfig(status.LevelCode).Level;
  // Tested before either rule, because both compare facilities with each other and know nothing of
  // where the table ends.
  if (status.Level >= highest) return false;
  if (status.LevelCode == FacilitiesRepository::SportsCenter)
    return IsSportsCenterAvailableToUpgrade(status, all);
  return IsNoSportsCenterAvailableToUpgrade(status, all);
}

bool AvailableToUpgradeFacility::IsSportsCenterAvailableToUpgrade(
    const objects::ObjFacilityStatus& sportsCentre,
    const std::vector<objects::ObjFacilityStatus>& all) {
  // With the centre at 3, levels 3, 3, 4 and 3 allow the upgrade and a single 2 blocks it. The
  // centre's own entry passes against an equal level, so it need not be filtered out; an empty
  // list gives true.
  return std::all_of(all.begin(), all.end(), [&](const objects::ObjFacilityStatus& s) {
    return s.Level >= sportsCentre.Level;
  });
}

bool AvailableToUpgradeFacility::IsNoSportsCenterAvailableToUpgrade(
    const objects::ObjFacilityStatus& facility,
    const std::vector<objects::ObjFacilityStatus>& all) {
  // The comparison is strict: with the centre at 3, a facility at 2 may go up and one at 3 must
  // wait for the centre. Together with the centre's rule this makes the centre lead by one step
  // while the others catch up.
  return facility.Level < GetSportsCenter(all).Level;
}

objects::ObjFacilityStatus AvailableToUpgradeFacility::GetSportsCenter(
    const std::vector<objects::ObjFacilityStatus>& all) {
  for (const auto& s : all)
    if (s.LevelCode == FacilitiesRepository::SportsCenter) return s;
  throw MissingValueException("no sports centre among the facilities");
}

void UpgradeFacility::Upgrade(const ServerConexion::request::posts::ObjPostUpgradeLevel& body,
                              FacilityCallback callback) {
  SendUpgrade(::configs::Urls::UpgradeLevel(), body, std::move(callback));
}

void FinishFacilityImprovement::Finish(
    const ServerConexion::request::posts::ObjPostFinishImprovementLevel& body,
    FacilityCallback callback) {
  // Shares the checking and slot replacement with Upgrade; the address and the body are what
  // differ.
  SendUpgrade(::configs::Urls::BuyLevelUpgrade(), body, std::move(callback));
}

}  // namespace repositories::facilities
