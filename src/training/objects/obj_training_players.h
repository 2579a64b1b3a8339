#pragma once

#include <cstdint>
#include <optional>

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

}  // namespace repositories::gym::objects
