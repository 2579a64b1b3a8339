/*
 * Turns the club's work on its next match into a bar percentage. ReadPreparation gathers five
 * yes-or-no steps from the match, the trainings, the condition items and the static applied flags.
 * PreparationPercent then needs only those steps and the configured amounts.
 */
#include "season/next_match/preparation.h"

#include "season/configs/next_match.h"
#include "training/repositories/condition_items_repository.h"
#include "training/repositories/training_repository.h"

namespace Views::regularSeason {

int PreparationPercent(const PreparationSteps& steps) {
  int percent = configs::NextMatch::MinBarSize;
  for (bool done :
       {steps.TrainedToday, steps.GameOrderSet, steps.Morales, steps.Rests, steps.Injuries}) {
    if (done) percent += configs::NextMatch::ItemIncrease;
  }
  // Four steps give 17 + 4 * 17 = 85; all five give 102, which is shown as 100.
  return percent >= 99 ? 100 : percent;
}

PreparationSteps ReadPreparation(const repositories::scheduler::objects::ObjDateGame& nextGame,
                                 const std::vector<std::int32_t>& lineUpIds) {
  auto& conditions = repositories::conditionItems::ConditionItemsRepository::Instance();
  PreparationSteps steps;
  steps.TrainedToday =
      !repositories::gym::TrainingRepository::Instance().GetTrainingPlayers().empty();
  steps.GameOrderSet = nextGame.MatchGameOrderConfig.IsGameOrderSet;
  // A set flag short-circuits the count, so the step stays done whatever the line-up needs until
  // the flags are cleared.
  steps.Morales =
      AppliedConditions::MoralesApplied || conditions.GetMoralesNeededForPlayers(lineUpIds) == 0;
  steps.Rests =
      AppliedConditions::RestsApplied || conditions.GetRestsNeededForPlayers(lineUpIds) == 0;
  steps.Injuries =
      AppliedConditions::InjuriesApplied || conditions.GetInjuriesNeededForPlayers(lineUpIds) == 0;
  return steps;
}

}  // namespace Views::regularSeason
