#include "training/repositories/training_filler.h"

#include <exception>

#include "app_core/utilities/json_helper.h"

namespace repositories::gym {

using core::utilities::JsonHelper;
using objects::ObjStatsStatus;
using objects::ObjTrainingsStats;

objects::ObjTrainingPlayers TrainingFiller::FillObject(const Node& player) {
  objects::ObjTrainingPlayers record;
  record.IsAvailableToTrain = FillAvailableToTrain(player);
  record.TrainingStats = FillTrainingsStats(player);
  return record;
}

bool TrainingFiller::FillAvailableToTrain(const Node& player) {
  try {
    return JsonHelper::GetBool(JsonHelper::GetData(player, "trainings"), "isAvailableToTrain",
                               false);
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<ObjTrainingsStats> TrainingFiller::FillTrainingsStats(const Node& player) {
  try {
    const Node stats =
        JsonHelper::Require(JsonHelper::Require(player, "trainings"), "trainingStats");
    auto read = [&stats](const char* key) {
      return FillTrainingsStatus(JsonHelper::Require(stats, key));
    };
    ObjTrainingsStats record;
    record.Mins = read("mins");
    record.Fgm = read("fgm");
    record.Fga = read("fga");
    record.Fg3Pm = read("fg3pm");
    record.Fg3Pa = read("fg3pa");
    record.Ftm = read("ftm");
    record.Fta = read("fta");
    record.Ofreb = read("ofreb");
    record.Defreb = read("defreb");
    record.Ast = read("ast");
    record.Stl = read("stl");
    record.Blk = read("blk");
    record.Pf = read("pf");
    return record;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

ObjStatsStatus TrainingFiller::FillTrainingsStatus(const Node& stat) {
  ObjStatsStatus record;
  record.StatLevelInitial = JsonHelper::GetInt(stat, "statLevelInitial", 0);
  record.StatLevel = JsonHelper::GetInt(stat, "statLevel", 0);
  record.CurrentStatPoints = JsonHelper::GetInt(stat, "currentStatPoints", 0);
  record.PointsNeededToImprove = JsonHelper::GetInt(stat, "pointsNeededToImprove", 0);
  return record;
}

}  // namespace repositories::gym
