/*
 * Reads the league table and the club's past seasons out of their App slots into plain objects,
 * afresh on each call. The table is read in two ways: whole rows go through FillRow, which demands
 * its keys, while the position lookup reads just two keys leniently. A missing slot yields no rows
 * or a 0 position rather than an exception.
 */
#include "season/repositories/standing_repository.h"

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"

namespace repositories::standings {
namespace {

using core::utilities::JsonHelper;
using engine::json::Node;

// Treats an absent or non-list node as empty, so the loops over it need no check of their own.
std::vector<Node> ElementsOf(const Node& list) {
  if (!list || !list->IsArray()) return {};
  return list->Elements();
}

}  // namespace

objects::ObjStanding StandingRepository::FillRow(const Node& row) {
  objects::ObjStanding s;
  s.TeamId = JsonHelper::RequireInt(row, "team_id");
  s.Position = JsonHelper::RequireInt(row, "position");
  s.TeamName = JsonHelper::RequireString(row, "teamName");
  s.Wins = JsonHelper::RequireInt(row, "wins");
  s.Lost = JsonHelper::RequireInt(row, "lost");
  s.Pct = JsonHelper::RequireFloat(row, "pct");
  s.Home = JsonHelper::RequireInt(row, "home");
  s.Road = JsonHelper::RequireInt(row, "road");
  s.Last10Wins = JsonHelper::RequireInt(row, "last10_wins");
  s.Last10Lost = JsonHelper::RequireInt(row, "last10_lost");
  s.Strike = JsonHelper::RequireInt(row, "strike");
  s.PointsDiff = JsonHelper::RequireInt(row, "pointsDiff");
  const Node awards = JsonHelper::Require(row, "positionAwards");
  s.PositionAwards.IsRelegated = JsonHelper::RequireBool(awards, "isRelegated");
  s.PositionAwards.IsPromoted = JsonHelper::RequireBool(awards, "isPromoted");
  s.PositionAwards.HasCoinsAward = JsonHelper::RequireBool(awards, "hasCoinsAward");
  return s;
}

std::vector<objects::ObjStanding> StandingRepository::GetRegularSeasonStanding() {
  std::vector<objects::ObjStanding> rows;
  // FillRow's exception is not caught here, so one incomplete row loses the whole table, not just
  // that row.
  for (const Node& row : ElementsOf(core::App::Standing)) rows.push_back(FillRow(row));
  return rows;
}

std::int32_t StandingRepository::GetTeamPositionById(std::int32_t teamId) {
  std::int32_t position = 0;
  for (const Node& row : ElementsOf(core::App::Standing)) {
    // The scan goes on after a hit: with rows placing team 7 at 3 and later at 5, it returns 5. A
    // row without team_id reads as 0 and so matches teamId 0.
    if (JsonHelper::GetInt(row, "team_id", 0) == teamId)
      position = JsonHelper::GetInt(row, "position", 0);
  }
  return position;
}

std::vector<objects::ObjStandingHistory> StandingRepository::GetStandingHistorical() {
  return helper::StandingHistory::Instance().GetHistorical();
}

}  // namespace repositories::standings

namespace repositories::standings::helper {

std::vector<objects::ObjStandingHistory> StandingHistory::GetHistorical() {
  std::vector<objects::ObjStandingHistory> seasons;
  for (const Node& s : ElementsOf(core::App::StandingHistory)) {
    objects::ObjStandingHistory h;
    h.TeamId = JsonHelper::GetInt(s, "usersTeamsId", 0);
    h.Position = JsonHelper::GetInt(s, "position", 0);
    h.Category = JsonHelper::GetInt(s, "category", 0);
    h.Season = JsonHelper::GetInt(s, "season", 0);
    // The one strict key of a season; the others fall back to 0. A failure here also discards the
    // seasons already collected.
    h.EndDate =
        core::utilities::DateHelper::ParseServerDateTime(JsonHelper::RequireString(s, "date"));
    seasons.push_back(h);
  }
  return seasons;
}

}  // namespace repositories::standings::helper
