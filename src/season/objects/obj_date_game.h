#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app_core/obj_base.h"
#include "app_core/utilities/date_helper.h"
#include "team/objects/obj_team_info.h"

namespace repositories::scheduler::objects {

// Warm-ups of one code already assigned to a pending match.
class ObjWarmUpForMatch : public core::ObjBase {
 public:
  std::string Code;
  std::int32_t Number = 0;
  OBJ_FIELDS(core::ObjBase, Code, Number)
};

// The club's preparation of one match.
class ObjMatchGameOrderConfig : public core::ObjBase {
 public:
  bool IsGameOrderSet = false;
  std::vector<ObjWarmUpForMatch> WarmUpsForMatch;
  OBJ_FIELDS(core::ObjBase, IsGameOrderSet)
};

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
  std::int32_t AwayStandingPosText = 0;
  std::string HomeTeamNameText;
  std::int32_t HomeStandingPosText = 0;
  team::objects::ObjTeamInfo AwayTeamInfo;
  team::objects::ObjTeamInfo HomeTeamInfo;
  std::vector<ObjDateGame> OpponentMatches;
  ObjMatchGameOrderConfig MatchGameOrderConfig;
  OBJ_FIELDS(core::ObjBase, GameSimulationId, SchedulerCenterId, HomeUsersTeamsId, HomeScore,
             AwayUsersTeamsId, AwayScore, MatchStatus, DateTime, DateText, AwayTeamNameText,
             AwayStandingPosText, HomeTeamNameText, HomeStandingPosText)
};

class ObjSchedulerInfo : public core::ObjBase {
 public:
  std::int32_t Season = 0;
  std::int32_t MatchesPlayed = 0;
  std::int32_t TotalMatches = 0;
  OBJ_FIELDS(core::ObjBase, Season, MatchesPlayed, TotalMatches)
};

}  // namespace repositories::scheduler::objects
