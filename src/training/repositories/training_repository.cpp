#include "training/repositories/training_repository.h"

#include "app_core/app.h"
#include "training/repositories/training_filler.h"

namespace repositories::gym {

std::vector<objects::ObjTrainingPlayers> TrainingRepository::GetAll() {
  std::vector<objects::ObjTrainingPlayers> players;
  const engine::json::Node& roster = core::App::Roster;
  if (!roster || !roster->IsArray()) return players;
  for (const auto& player : roster->Elements())
    players.push_back(TrainingFiller::FillObject(player));
  return players;
}

std::vector<objects::ObjTrainingPlayers> TrainingRepository::GetTrainingPlayers() {
  std::vector<objects::ObjTrainingPlayers> trained;
  for (auto& player : GetAll()) {
    if (!player.IsAvailableToTrain) trained.push_back(std::move(player));
  }
  return trained;
}

}  // namespace repositories::gym
