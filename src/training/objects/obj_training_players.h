#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app_core/obj_base.h"

// A player's training state, as the player object's "trainings" member carries it.
namespace repositories::gym::objects {

struct ObjStatsStatus : core::ObjBase {
  std::int32_t StatLevelInitial = 0;
  std::int32_t StatLevel = 0;
  std::int32_t CurrentStatPoints = 0;
  std::int32_t PointsNeededToImprove = 0;
  OBJ_FIELDS(core::ObjBase, StatLevelInitial, StatLevel, CurrentStatPoints, PointsNeededToImprove)
};

struct ObjTrainingsStats : core::ObjBase {
  ObjStatsStatus Mins;
  ObjStatsStatus Fgm;
  ObjStatsStatus Fga;
  ObjStatsStatus Fg3Pm;
  ObjStatsStatus Fg3Pa;
  ObjStatsStatus Ftm;
  ObjStatsStatus Fta;
  ObjStatsStatus Ofreb;
  ObjStatsStatus Defreb;
  ObjStatsStatus Ast;
  ObjStatsStatus Stl;
  ObjStatsStatus Blk;
  ObjStatsStatus Pf;
  OBJ_FIELDS(core::ObjBase, Mins, Fgm, Fga, Fg3Pm, Fg3Pa, Ftm, Fta, Ofreb, Defreb, Ast, Stl, Blk,
             Pf)
};

struct ObjTrainingPlayers : core::ObjBase {
  // False once the player has trained today.
  bool IsAvailableToTrain = false;
  // None when the answer's statistics could not be read.
  std::optional<ObjTrainingsStats> TrainingStats;
  OBJ_FIELDS(core::ObjBase, IsAvailableToTrain, TrainingStats)
};

// One training block the server offers for a coach level; prices already read as numbers.
struct ObjTrainingBlocks : core::ObjBase {
  std::int32_t TrainingId = 0;
  std::string Type;
  std::string Training;
  std::int32_t Level = 0;
  std::int32_t Inside = 0;
  std::int32_t Outside = 0;
  std::int32_t Handle = 0;
  std::int32_t Rebound = 0;
  std::int32_t Defense = 0;
  std::int32_t Fitness = 0;
  std::int32_t Stamina = 0;
  std::int32_t Coins = 0;
  std::int32_t Ingots = 0;
  OBJ_FIELDS(core::ObjBase, TrainingId, Type, Training, Level, Inside, Outside, Handle, Rebound,
             Defense, Fitness, Stamina, Coins, Ingots)
};

}  // namespace repositories::gym::objects
