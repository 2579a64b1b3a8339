#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app_core/obj_base.h"
#include "app_core/repository_base.h"
#include "app_core/utilities/date_helper.h"
#include "team/objects/obj_team_info.h"

namespace repositories::scheduler::objects {

// One league match. The team information and the opponent's matches are filled for the next
// match only.
class ObjDateGame : public core::ObjBase {
 public:
  std::int32_t GameSimulationId = 0;
  std::int32_t SchedulerCenterId = 0;
  std::int32_t HomeUsersTeamsId = 0;
  std::int32_t HomeScore = 0;
  std::int32_t AwayUsersTeamsId = 0;
  std::int32_t AwayScore = 0;
  bool MatchStatus = false;
  core::utilities::DateTime DateTime;
  std::string DateText;
  std::string AwayTeamNameText;
  std::string HomeTeamNameText;
  bool IsGameOrderSet = false;
  team::objects::ObjTeamInfo AwayTeamInfo;
  team::objects::ObjTeamInfo HomeTeamInfo;
  std::vector<ObjDateGame> OpponentMatches;
  OBJ_FIELDS(core::ObjBase, GameSimulationId, SchedulerCenterId, HomeUsersTeamsId, HomeScore,
             AwayUsersTeamsId, AwayScore, MatchStatus, DateTime, DateText, AwayTeamNameText,
             HomeTeamNameText, IsGameOrderSet)
};

}  // namespace repositories::scheduler::objects

namespace repositories::scheduler {

// The season calendar's next match (App::SchedulerNextMatch). The season screens complete this
// repository with the schedule and my matches.
class SchedulerRepository : public RepositoryBase<SchedulerRepository> {
 public:
  using ObjDateGame = objects::ObjDateGame;

  SchedulerRepository() { DependsOn({"SchedulerNextMatch"}); }

  // Raises NotGamesToBeSimulatedException when the answer cannot be read as a match (the season
  // is over: "{}" or "[]").
  ObjDateGame GetNextMatchToPlay();
  // True for the home team, false for the away team; TeamIdNotPlayThisGameException otherwise.
  static bool IsLocalTeam(std::int32_t teamId, const ObjDateGame& match);

  // One match object; raises when a strict member is missing or the date does not read.
  static ObjDateGame FillObject(const engine::json::Node& match);
};

}  // namespace repositories::scheduler
