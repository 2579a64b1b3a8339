#pragma once

#include <vector>

#include "app_core/repository_base.h"
#include "training/objects/obj_training_players.h"

namespace repositories::gym {

// The training state of the club's players (App::Roster, read afresh on every call).
class TrainingRepository : public RepositoryBase<TrainingRepository> {
 public:
  TrainingRepository() { DependsOn({"Roster", "TrainingBlocks"}); }

  // One per roster entry, in roster order.
  std::vector<objects::ObjTrainingPlayers> GetAll();
  // The players already trained today.
  std::vector<objects::ObjTrainingPlayers> GetTrainingPlayers();
};

}  // namespace repositories::gym
