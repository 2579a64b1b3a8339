#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app_core/repository_base.h"
#include "team/objects/obj_player.h"
#include "training/objects/obj_training_players.h"

namespace repositories::gym {

// The training state of the club's players (App::Roster, read afresh on every call).
class TrainingRepository : public RepositoryBase<TrainingRepository> {
 public:
  using StatPair = std::pair<std::string, objects::ObjStatsStatus>;

  TrainingRepository() { DependsOn({"Roster", "TrainingBlocks"}); }

  // One per roster entry, in roster order.
  std::vector<objects::ObjTrainingPlayers> GetAll();
  // The players already trained today.
  std::vector<objects::ObjTrainingPlayers> GetTrainingPlayers();
  // The twelve training statistics (minutes left out) under their text keys, highest StatLevel
  // first; among equal levels the later statistic of the table first. Empty for a player
  // without training statistics.
  static std::vector<StatPair> GetPlayerStatsOrdered(const players::objects::ObjPlayer& player);
};

}  // namespace repositories::gym
