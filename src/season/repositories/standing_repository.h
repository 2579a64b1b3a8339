#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app_core/obj_base.h"
#include "app_core/repository_base.h"
#include "app_core/utilities/date_helper.h"

namespace repositories::standings::objects {

// What the current place brings at the season's end.
class ObjPositionAwards : public core::ObjBase {
 public:
  bool IsRelegated = false;
  bool IsPromoted = false;
  bool HasCoinsAward = false;
  OBJ_FIELDS(core::ObjBase, IsRelegated, IsPromoted, HasCoinsAward)
};

// One league-table row.
class ObjStanding : public core::ObjBase {
 public:
  std::int32_t TeamId = 0;
  std::int32_t Position = 0;
  std::string TeamName;
  std::int32_t Wins = 0;
  std::int32_t Lost = 0;
  float Pct = 0;
  std::int32_t Home = 0;
  std::int32_t Road = 0;
  std::int32_t Last10Wins = 0;
  std::int32_t Last10Lost = 0;
  std::string Last10;
  std::int32_t Strike = 0;
  std::int32_t PointsDiff = 0;
  ObjPositionAwards PositionAwards;
  OBJ_FIELDS(core::ObjBase, TeamId, Position, TeamName, Wins, Lost, Pct, Home, Road, Last10Wins,
             Last10Lost, Last10, Strike, PointsDiff)
};

// The club's final place in one past season.
class ObjStandingHistory : public core::ObjBase {
 public:
  std::int32_t TeamId = 0;
  std::int32_t Position = 0;
  std::int32_t Category = 0;
  std::int32_t Season = 0;
  core::utilities::DateTime EndDate;
  OBJ_FIELDS(core::ObjBase, TeamId, Position, Category, Season, EndDate)
};

}  // namespace repositories::standings::objects

namespace repositories::standings::helper {

// The club's past seasons (App::StandingHistory).
class StandingHistory : public RepositoryBase<StandingHistory> {
 public:
  StandingHistory() { DependsOn({"StandingHistory"}); }
  // Raises when a season's "date" does not read.
  std::vector<objects::ObjStandingHistory> GetHistorical();
};

}  // namespace repositories::standings::helper

namespace repositories::standings {

// The league table of the current season (App::Standing).
class StandingRepository : public RepositoryBase<StandingRepository> {
 public:
  StandingRepository() { DependsOn({"Standing"}); }

  // Every row in display order; raises when a row lacks a key.
  std::vector<objects::ObjStanding> GetRegularSeasonStanding();
  // The position of the last row with that team id; 0 when none has it.
  std::int32_t GetTeamPositionById(std::int32_t teamId);
  std::vector<objects::ObjStandingHistory> GetStandingHistorical();

  static objects::ObjStanding FillRow(const engine::json::Node& row);
};

}  // namespace repositories::standings
