#include "training/repositories/training_repository.h"

#include <algorithm>

namespace repositories::gym {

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
