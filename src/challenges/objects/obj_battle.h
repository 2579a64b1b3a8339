/*
 * Plain data records for battles: the running battle's status, the rewards on offer, what an
 * opened bag gave and the battles already played. The fillers in battle_repository.cpp build them
 * from server JSON and pass them on by value, so a record is a snapshot and does not follow later
 * answers. Numbers start at zero, and the fillers use the same defaults. Reward blocks that may be
 * null are optionals, which keeps "not there" apart from "there, with zeros".
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app_core/obj_base.h"
#include "app_core/utilities/date_helper.h"
#include "team/objects/obj_player.h"

namespace repositories::battles::objects {

struct ObjBattleRewardToCollect : core::ObjBase {
  std::int32_t RewardToCollectId = 0;
  std::int32_t BagLevel = 0;
  std::int32_t TotalBags = 0;
  OBJ_FIELDS(core::ObjBase, RewardToCollectId, BagLevel, TotalBags)
};

// GetBattleMultiplier compares Type with MultiplierChallenged and takes the first match, so the
// order of the list matters if a type appears twice.
struct ObjBattleMultipliers : core::ObjBase {
  std::string Type;
  std::int32_t TimeToNext = 0;
  std::int32_t Multiplier = 0;
  OBJ_FIELDS(core::ObjBase, Type, TimeToNext, Multiplier)
};

// Shared by coins, gems and intensifiers. Both ends are copied as sent, without being compared or
// swapped.
struct ObjBattleRewardBounds : core::ObjBase {
  std::int32_t Min = 0;
  std::int32_t Max = 0;
  OBJ_FIELDS(core::ObjBase, Min, Max)
};

struct ObjBattleRewardAlarmProbability : core::ObjBase {
  float Alarm1 = 0;
  float Alarm2 = 0;
  float Alarm3 = 0;
  float Alarm4 = 0;
  OBJ_FIELDS(core::ObjBase, Alarm1, Alarm2, Alarm3, Alarm4)
};

// FillRewardPlayers fills these through a table of seven addresses, pairing Stars1 with "stars1"
// and so on; another field needs the table and its loop bound changed too.
struct ObjBattleRewardPlayerStarsProbability : core::ObjBase {
  float Stars1 = 0;
  float Stars2 = 0;
  float Stars3 = 0;
  float Stars4 = 0;
  float Stars5 = 0;
  float Stars6 = 0;
  float Stars7 = 0;
  OBJ_FIELDS(core::ObjBase, Stars1, Stars2, Stars3, Stars4, Stars5, Stars6, Stars7)
};

struct ObjBattleRewards : core::ObjBase {
  std::int32_t Level = 0;
  ObjBattleRewardAlarmProbability Alarms;
  ObjBattleRewardBounds Coins;
  ObjBattleRewardBounds Gems;
  ObjBattleRewardBounds Intensifiers;
  ObjBattleRewardPlayerStarsProbability Player;
  OBJ_FIELDS(core::ObjBase, Level, Alarms, Coins, Gems, Intensifiers, Player)
};

struct ObjBattleStatus : core::ObjBase {
  // Empty when the server sends null, meaning there is no bag to collect.
  std::optional<ObjBattleRewardToCollect> RewardToCollect;
  std::int32_t TimeToEnd = 0;
  std::int32_t Points = 0;
  std::int32_t PointsNeeded = 0;
  std::int32_t LevelPoints = 0;
  std::int32_t BagLevel = 0;
  std::int32_t TotalBags = 0;
  std::vector<ObjBattleMultipliers> Multipliers;
  // Empty when the status has a null "battleRewards"; check it before reading the bounds inside.
  std::optional<ObjBattleRewards> BattleRewards;
  OBJ_FIELDS(core::ObjBase, RewardToCollect, TimeToEnd, Points, PointsNeeded, LevelPoints, BagLevel,
             TotalBags, Multipliers, BattleRewards)
};

struct ObjBattlePlayerOfTheWeek : core::ObjBase {
  std::int32_t Position = 0;
  players::objects::ObjPlayer ObjPlayer;
  OBJ_FIELDS(core::ObjBase, Position, ObjPlayer)
};

struct ObjBattleUserPossibleRewards : core::ObjBase {
  std::int32_t PlayersOfTheWeekLevelToWin = 0;
  std::optional<ObjBattleRewards> BattleRewards;
  std::vector<ObjBattlePlayerOfTheWeek> PlayersOfTheWeek;
  OBJ_FIELDS(core::ObjBase, PlayersOfTheWeekLevelToWin, BattleRewards, PlayersOfTheWeek)
};

struct ObjProductWon : core::ObjBase {
  std::int32_t Quantity = 0;
  std::string Product;
  OBJ_FIELDS(core::ObjBase, Quantity, Product)
};

// Arrives in the same JSON shape as ObjProductWon, but "quantity" carries the player id and
// "product" the stars.
struct ObjPlayerWon : core::ObjBase {
  std::int32_t PlayerId = 0;
  std::string Stars;
  OBJ_FIELDS(core::ObjBase, PlayerId, Stars)
};

// The contents of an opened bag.
struct ObjBattleRewardsWon : core::ObjBase {
  std::optional<ObjProductWon> Coins;
  std::optional<ObjProductWon> Gems;
  // Read from the key "alarmTime", not "alarms".
  std::optional<ObjProductWon> Alarms;
  std::optional<ObjProductWon> Intensifiers;
  std::optional<ObjPlayerWon> Player;
  OBJ_FIELDS(core::ObjBase, Coins, Gems, Alarms, Intensifiers, Player)
};

// A battle another manager played against the club (the local side).
struct ObjBattleHistory : core::ObjBase {
  std::int32_t ChallengesSimulationsBattleId = 0;
  std::int32_t ChallengerUsersTeamsId = 0;
  std::string ChallengerTeamName;
  std::int32_t OpponentUsersTeamsId = 0;
  std::int32_t GameSimulationsId = 0;
  // A team id rather than a flag, so the outcome comes from comparing it with the ids of the two
  // sides.
  std::int32_t WinnerUsersTeamsId = 0;
  std::int32_t LocalScore = 0;
  std::int32_t ChallengerScore = 0;
  bool OpponentChallengedWithAlarm = false;
  core::utilities::DateTime Date;
  // Filled by the revenge screen.
  std::string Winner;
  std::string Results;
  // Filled from the server's list, unlike the two texts above it. GetRevengesAvailable leaves out
  // the battles where it is true.
  bool HasChallengerAlarmActivated = false;
  OBJ_FIELDS(core::ObjBase, ChallengesSimulationsBattleId, ChallengerUsersTeamsId,
             ChallengerTeamName, OpponentUsersTeamsId, GameSimulationsId, WinnerUsersTeamsId,
             LocalScore, ChallengerScore, OpponentChallengedWithAlarm, Date, Winner, Results,
             HasChallengerAlarmActivated)
};

}  // namespace repositories::battles::objects
