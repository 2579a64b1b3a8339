#pragma once

#include <cstdint>
#include <vector>

#include "season/objects/obj_date_game.h"

namespace Views::regularSeason {

// What the club has done to prepare its next match.
struct PreparationSteps {
  bool TrainedToday = false;
  bool GameOrderSet = false;
  bool Morales = false;  // applied since the block was loaded, or none needed
  bool Rests = false;
  bool Injuries = false;
};

// The kinds of condition items applied to the line-up since the next-match block was loaded.
struct AppliedConditions {
  static inline bool MoralesApplied = false;
  static inline bool RestsApplied = false;
  static inline bool InjuriesApplied = false;
  static void Clear() { MoralesApplied = RestsApplied = InjuriesApplied = false; }
};

// 17 plus 17 per step done; 99 or more shows as 100.
int PreparationPercent(const PreparationSteps& steps);
// The steps as the roster, the trainings and the applied flags tell them for that line-up.
PreparationSteps ReadPreparation(const repositories::scheduler::objects::ObjDateGame& nextGame,
                                 const std::vector<std::int32_t>& lineUpIds);

}  // namespace Views::regularSeason
