#pragma once

#include <optional>

#include "engine/json/json.h"
#include "training/objects/obj_training_players.h"

namespace repositories::gym {

// Reads a player object's "trainings" member (never fails: what cannot be read gives false or
// none) and the training blocks.
class TrainingFiller {
 public:
  using Node = engine::json::Node;

  static objects::ObjTrainingPlayers FillObject(const Node& player);
  // "trainings"."isAvailableToTrain"; false when anything is missing or of the wrong kind.
  static bool FillAvailableToTrain(const Node& player);
  // "trainings"."trainingStats"; none when it or any of its thirteen members is missing.
  static std::optional<objects::ObjTrainingsStats> FillTrainingsStats(const Node& player);
  // Each of the four integers 0 when missing or null.
  static objects::ObjStatsStatus FillTrainingsStatus(const Node& stat);
  // One block of the blocks answer. "trainingId" must be there (MissingValueException); the
  // rest reads empty or 0, the two prices from number texts with group separators.
  static objects::ObjTrainingBlocks FillTrainingBlocks(const Node& block);
};

}  // namespace repositories::gym
