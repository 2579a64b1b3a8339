#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/obj_base.h"
#include "team/objects/obj_player.h"

// The result of one simulated game as the server sends it: summary, box score and plays. Every
// side is "local" or "visitor" as the server assigns them; screens compare team ids.
namespace repositories::regularSeason::objects {

struct ObjGameSummaryOverTime : core::ObjBase {
  std::int32_t LocalScore = 0;
  std::int32_t VisitorScore = 0;
  OBJ_FIELDS(core::ObjBase, LocalScore, VisitorScore)
};

class ObjGameSumary : public core::ObjBase {
 public:
  std::int32_t GameSimulationId = 0;
  std::string GameStatus;
  std::int32_t LocalTeamId = 0;
  std::int32_t VisitorTeamId = 0;
  // Shortened for display.
  std::string LocalTeamName;
  std::string VisitorTeamName;
  std::int32_t LocalScore = 0;
  std::int32_t VisitorScore = 0;
  std::int32_t LocalTcPer = 0;
  std::int32_t VisitorTcPer = 0;
  std::int32_t Local3PPer = 0;
  std::int32_t Visitor3PPer = 0;
  std::int32_t LocalFtPer = 0;
  std::int32_t VisitorFtPer = 0;
  std::int32_t LocalAst = 0;
  std::int32_t VisitorAst = 0;
  std::int32_t LocalRebOf = 0;
  std::int32_t VisitorRebOf = 0;
  std::int32_t LocalRebDef = 0;
  std::int32_t VisitorRebDef = 0;
  std::int32_t LocalStl = 0;
  std::int32_t VisitorStl = 0;
  std::int32_t LocalBlk = 0;
  std::int32_t VisitorBlk = 0;
  std::int32_t LocalPf = 0;
  std::int32_t VisitorPf = 0;
  std::int32_t LocalTov = 0;
  std::int32_t VisitorTov = 0;
  std::int32_t Q1ScoreLocalTeam = 0;
  std::int32_t Q1ScoreVisitorTeam = 0;
  std::int32_t Q2ScoreLocalTeam = 0;
  std::int32_t Q2ScoreVisitorTeam = 0;
  std::int32_t Q3ScoreLocalTeam = 0;
  std::int32_t Q3ScoreVisitorTeam = 0;
  std::int32_t Q4ScoreLocalTeam = 0;
  std::int32_t Q4ScoreVisitorTeam = 0;
  // One entry per overtime period, in play order; empty, never missing, after regulation.
  std::vector<ObjGameSummaryOverTime> Overtime;
  OBJ_FIELDS(core::ObjBase, GameSimulationId, GameStatus, LocalTeamId, VisitorTeamId, LocalTeamName,
             VisitorTeamName, LocalScore, VisitorScore, LocalTcPer, VisitorTcPer, Local3PPer,
             Visitor3PPer, LocalFtPer, VisitorFtPer, LocalAst, VisitorAst, LocalRebOf, VisitorRebOf,
             LocalRebDef, VisitorRebDef, LocalStl, VisitorStl, LocalBlk, VisitorBlk, LocalPf,
             VisitorPf, LocalTov, VisitorTov, Q1ScoreLocalTeam, Q1ScoreVisitorTeam,
             Q2ScoreLocalTeam, Q2ScoreVisitorTeam, Q3ScoreLocalTeam, Q3ScoreVisitorTeam,
             Q4ScoreLocalTeam, Q4ScoreVisitorTeam, Overtime)

  // An integer field by its exact name ("Q2ScoreVisitorTeam"); 0 for any other name.
  std::int32_t GetIntByName(std::string_view name) const;
};

class ObjGameBoxScore : public core::ObjBase {
 public:
  std::int32_t GameSimulationId = 0;
  std::string GameStatus;
  // Not sent in the box-score answer.
  std::int32_t LocalTeamId = 0;
  std::int32_t VisitorTeamId = 0;
  // Kept whole.
  std::string LocalTeamName;
  std::string VisitorTeamName;
  std::vector<players::objects::ObjPlayer> LocalPlayersStats;
  std::vector<players::objects::ObjPlayer> VisitorPlayersStats;
  OBJ_FIELDS(core::ObjBase, GameSimulationId, GameStatus, LocalTeamId, VisitorTeamId, LocalTeamName,
             VisitorTeamName, LocalPlayersStats, VisitorPlayersStats)
};

// One play: the game clock in seconds since tip-off (720 a quarter), the score after it and
// what it adds to its player's line.
struct ObjGamePlayByPlay : core::ObjBase {
  std::int32_t GameSimulationId = 0;
  std::int32_t PlayNumber = 0;
  std::int32_t Clock = 0;
  std::int32_t UsersTeamsId = 0;
  std::int32_t PlayersId = 0;
  std::int32_t ScoreLocal = 0;
  std::int32_t ScoreVisitor = 0;
  std::int32_t Fgm = 0;
  std::int32_t Fga = 0;
  std::int32_t Fg3Pm = 0;
  std::int32_t Fg3Pa = 0;
  std::int32_t Ftm = 0;
  std::int32_t Fta = 0;
  std::int32_t Ofreb = 0;
  std::int32_t Defreb = 0;
  std::int32_t Ast = 0;
  std::int32_t Stl = 0;
  std::int32_t Blk = 0;
  std::int32_t Tov = 0;
  std::int32_t Pf = 0;
  OBJ_FIELDS(core::ObjBase, GameSimulationId, PlayNumber, Clock, UsersTeamsId, PlayersId,
             ScoreLocal, ScoreVisitor, Fgm, Fga, Fg3Pm, Fg3Pa, Ftm, Fta, Ofreb, Defreb, Ast, Stl,
             Blk, Tov, Pf)
};

// The last played match as the match review holds it; made by the review, never read from JSON.
class ObjMatchReview : public core::ObjBase {
 public:
  std::int32_t HomeScore = 0;
  std::int32_t AwayScore = 0;
  std::int32_t HomeTeamId = 0;
  std::int32_t AwayTeamId = 0;
  std::vector<players::objects::ObjPlayer> LocalPlayersStats;
  std::vector<players::objects::ObjPlayer> VisitorPlayersStats;
  OBJ_FIELDS(core::ObjBase, HomeScore, AwayScore, HomeTeamId, AwayTeamId, LocalPlayersStats,
             VisitorPlayersStats)
};

}  // namespace repositories::regularSeason::objects
