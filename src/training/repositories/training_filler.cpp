#include "training/repositories/training_filler.h"

#include <exception>

#include "app_core/utilities/json_helper.h"

namespace repositories::gym {

using core::utilities::JsonHelper;
using objects::ObjStatsStatus;
using objects::ObjTrainingsStats;

objects::ObjTrainingPlayers TrainingFiller::FillObject(const Node& player) {
  objects::ObjTrainingPlayers record;
  if (!JsonHelper::GetData(player, "trainings")) return record;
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
  // Other clubs' players carry no training state: tested, not thrown, as it is common.
  const Node stats = JsonHelper::GetData(JsonHelper::GetData(player, "trainings"), "trainingStats");
  if (!stats || !stats->IsObject()) return std::nullopt;
  ObjTrainingsStats record;
  struct Member {
    const char* Key;
    ObjStatsStatus ObjTrainingsStats::*Field;
  };
  static constexpr Member kMembers[] = {
      {"mins", &ObjTrainingsStats::Mins},     {"fgm", &ObjTrainingsStats::Fgm},
      {"fga", &ObjTrainingsStats::Fga},       {"fg3pm", &ObjTrainingsStats::Fg3Pm},
      {"fg3pa", &ObjTrainingsStats::Fg3Pa},   {"ftm", &ObjTrainingsStats::Ftm},
      {"fta", &ObjTrainingsStats::Fta},       {"ofreb", &ObjTrainingsStats::Ofreb},
      {"defreb", &ObjTrainingsStats::Defreb}, {"ast", &ObjTrainingsStats::Ast},
      {"stl", &ObjTrainingsStats::Stl},       {"blk", &ObjTrainingsStats::Blk},
      {"pf", &ObjTrainingsStats::Pf}};
  try {
    for (const Member& m : kMembers) {
      const Node stat = stats->Get(m.Key);
      if (!stat) return std::nullopt;
      record.*m.Field = FillTrainingsStatus(stat);
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return record;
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
