#include "training/repositories/training_repository.h"

#include <algorithm>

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

std::vector<TrainingRepository::StatPair> TrainingRepository::GetPlayerStatsOrdered(
    const players::objects::ObjPlayer& player) {
  const auto& stats = player.PlayerTrainings.TrainingStats;
  if (!stats) return {};
  std::vector<StatPair> ordered{{"fieldGoalsMade", stats->Fgm}, {"fieldGoalsAttempted", stats->Fga},
                                {"3pmGoalsMade", stats->Fg3Pm}, {"3pmGoalsAttempted", stats->Fg3Pa},
                                {"ftMade", stats->Ftm},         {"ftAttempted", stats->Fta},
                                {"offRebound", stats->Ofreb},   {"defRebounds", stats->Defreb},
                                {"assist", stats->Ast},         {"gameSteals", stats->Stl},
                                {"blocks", stats->Blk},         {"faults", stats->Pf}};
  std::stable_sort(ordered.begin(), ordered.end(), [](const StatPair& a, const StatPair& b) {
    return a.second.StatLevel < b.second.StatLevel;
  });
  std::reverse(ordered.begin(), ordered.end());
  return ordered;
}

}  // namespace repositories::gym
