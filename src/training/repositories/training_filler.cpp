/*
 * Converts the training part of a player's JSON, and the JSON of training blocks, into records.
 * The two sides treat bad input differently: a player's unreadable training data becomes false or
 * an empty optional, while a block without its id raises and leaves the decision to the caller.
 * FillObject joins the player's flag and statistics, which are read independently, so one can be
 * present without the other.
 */
#include "training/repositories/training_filler.h"

#include <exception>

#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "app_core/utilities/var_helper.h"

namespace repositories::gym {

using core::utilities::JsonHelper;
using objects::ObjStatsStatus;
using objects::ObjTrainingsStats;

objects::ObjTrainingPlayers TrainingFiller::FillObject(const Node& player) {
  objects::ObjTrainingPlayers record;
  // A player without "trainings" keeps the record's default values, and neither of the two reads
  // below is made.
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
    // A missing flag already gives false through the default; the catch covers a value that raises
    // while being read.
    return false;
  }
}

std::optional<ObjTrainingsStats> TrainingFiller::FillTrainingsStats(const Node& player) {
  // Other clubs' players carry no training state: tested, not thrown, as it is common.
  const Node stats = JsonHelper::GetData(JsonHelper::GetData(player, "trainings"), "trainingStats");
  if (!stats || !stats->IsObject()) return std::nullopt;
  ObjTrainingsStats record;
  // Pairs a JSON key with the field it fills, so one loop can read the statistics. A new statistic
  // needs an entry in the table below as well as its field.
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
      // All or nothing: if twelve of the thirteen keys are there, the partly filled record is
      // dropped and the result is none, so a caller never mistakes a default for a real statistic.
      if (!stat) return std::nullopt;
      // m.Field is evaluated before .* applies, so this assigns to the field the table entry
      // points at.
      record.*m.Field = FillTrainingsStatus(stat);
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return record;
}

// Does not catch anything itself: a value that raises passes to the caller, and FillTrainingsStats
// turns it into none for the whole set.
ObjStatsStatus TrainingFiller::FillTrainingsStatus(const Node& stat) {
  ObjStatsStatus record;
  record.StatLevelInitial = JsonHelper::GetInt(stat, "statLevelInitial", 0);
  record.StatLevel = JsonHelper::GetInt(stat, "statLevel", 0);
  record.CurrentStatPoints = JsonHelper::GetInt(stat, "currentStatPoints", 0);
  record.PointsNeededToImprove = JsonHelper::GetInt(stat, "pointsNeededToImprove", 0);
  return record;
}

objects::ObjTrainingBlocks TrainingFiller::FillTrainingBlocks(const Node& block) {
  const Node id = JsonHelper::GetData(block, "trainingId");
  // The id may not fall back to 0 like the numbers below, because TrainingRepository::GetTraining
  // finds blocks by it. GetTrainingBlocks catches this and leaves the block out.
  if (!id) throw core::exceptions::MissingValueException("trainingId");
  objects::ObjTrainingBlocks record;
  record.TrainingId = JsonHelper::GetInt(id, 0);
  record.Type = JsonHelper::GetStrings(block, "type", "");
  record.Training = JsonHelper::GetStrings(block, "training", "");
  record.Level = JsonHelper::GetInt(block, "level", 0);
  record.Inside = JsonHelper::GetInt(block, "inside", 0);
  record.Outside = JsonHelper::GetInt(block, "outside", 0);
  record.Handle = JsonHelper::GetInt(block, "handle", 0);
  record.Rebound = JsonHelper::GetInt(block, "rebound", 0);
  record.Defense = JsonHelper::GetInt(block, "defense", 0);
  record.Fitness = JsonHelper::GetInt(block, "fitness", 0);
  record.Stamina = JsonHelper::GetInt(block, "stamina", 0);
  using core::utilities::VarHelper;
  // Prices arrive as text, unlike the plain integers above, and a missing one is passed on as an
  // empty text.
  record.Coins = VarHelper::ToIntFormatNumber(JsonHelper::GetStrings(block, "coins", ""));
  record.Ingots = VarHelper::ToIntFormatNumber(JsonHelper::GetStrings(block, "ingots", ""));
  return record;
}

}  // namespace repositories::gym
