#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app_core/obj_base.h"
#include "app_core/utilities/date_helper.h"
#include "game_order/server/posts.h"
#include "season/objects/obj_game_result.h"
#include "season/repositories/scheduler_repository.h"
#include "team/objects/obj_team_info.h"

namespace repositories::challenges::objects {

struct ObjGoal : core::ObjBase {
  std::string Type;
  std::string Operation;
  std::int32_t Value = 0;
  // A "PPP" goal with 1 here is winning the match.
  std::int32_t OpponentRestriction = 0;
  bool Done = false;
  OBJ_FIELDS(core::ObjBase, Type, Operation, Value, OpponentRestriction, Done)
};

struct ObjCosts : core::ObjBase {
  std::string Type;
  std::int32_t Cost = 0;
  OBJ_FIELDS(core::ObjBase, Type, Cost)
};

struct ObjReward : core::ObjBase {
  std::string LevelCode;
  std::int32_t Reward = 0;
  std::string Type;
  // Battle points of a statistic line; may be negative.
  std::int32_t Points = 0;
  bool Done = false;
  OBJ_FIELDS(core::ObjBase, LevelCode, Reward, Type, Points, Done)
};

struct ObjItemsSpent : core::ObjBase {
  std::string Code;
  std::int32_t ConsumeNumber = 0;
  OBJ_FIELDS(core::ObjBase, Code, ConsumeNumber)
};

// A match's configuration. Rewards read from a null value are an empty list, so "the first reward"
// of a kind is always a search of a list.
class ObjChallengeConfig : public core::ObjBase {
 public:
  std::int32_t Level = 0;
  std::string LevelCode;
  std::int32_t TotalGames = 0;
  std::int32_t GamesDone = 0;
  std::int32_t OpponentOwnerCoins = 0;
  std::vector<ObjGoal> Goals;
  std::vector<ObjCosts> Costs;
  std::vector<ObjReward> Rewards;
  team::objects::ObjTeamInfo UserTeam;
  team::objects::ObjTeamInfo OpponentTeam;
  std::vector<scheduler::objects::ObjDateGame> OpponentMatches;
  OBJ_FIELDS(core::ObjBase, Level, LevelCode, TotalGames, GamesDone, OpponentOwnerCoins, Goals,
             Costs, Rewards, UserTeam, OpponentTeam)
};

// One challenge the club received; the club is the challenged, local side.
struct ObjChallengeHistory : core::ObjBase {
  std::int32_t ChallengeHistoryId = 0;
  std::int32_t ChallengerUsersTeamsId = 0;
  std::string ChallengerTeamName;
  std::int32_t TeamId = 0;
  std::int32_t GameSimulationsId = 0;
  core::utilities::DateTime Date;
  std::int32_t LocalScore = 0;
  std::int32_t ChallengerScore = 0;
  std::int32_t CoinsStolen = 0;
  bool HasAlarmOn = false;
  OBJ_FIELDS(core::ObjBase, ChallengeHistoryId, ChallengerUsersTeamsId, ChallengerTeamName, TeamId,
             GameSimulationsId, Date, LocalScore, ChallengerScore, CoinsStolen, HasAlarmOn)
};

// The result of one simulated match; the club is the visitor.
struct ObjChallengeSimulated : core::ObjBase {
  std::string Type;
  std::int32_t CoinsStolen = 0;
  std::vector<ObjGoal> Goals;
  std::vector<ObjCosts> Costs;
  std::vector<ObjReward> Rewards;
  std::vector<ObjItemsSpent> ItemsSpents;
  regularSeason::objects::ObjGameSumary GameSumary;
  std::vector<regularSeason::objects::ObjGamePlayByPlay> PlayByPlay;
  OBJ_FIELDS(core::ObjBase, Type, CoinsStolen, Goals, Costs, Rewards, ItemsSpents, GameSumary,
             PlayByPlay)
};

// A chosen warm-up or intensifier with its amount.
struct ObjViewWarmUpsSelected : core::ObjBase {
  std::string Code;
  std::int32_t Amount = 0;
  OBJ_FIELDS(core::ObjBase, Code, Amount)
};

// What a simulation request sends: intensifiers first, then warm-ups.
struct ObjSimulationTeamInfo : core::ObjBase {
  std::int32_t OpponentTeamId = 0;
  std::string ChallengeType;
  ServerConexion::request::posts::ObjPostSaveGameOrderForMatch ObjPostSaveGameOrder;
  std::vector<ObjViewWarmUpsSelected> AllSelectedWarmUps;
  OBJ_FIELDS(core::ObjBase, OpponentTeamId, ChallengeType, AllSelectedWarmUps)
};

}  // namespace repositories::challenges::objects
