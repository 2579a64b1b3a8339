#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Views::regularSeason {

// Spends one kind of condition item ("injuries", "morales" or "rests") on every line-up player
// who needs some: one request per player. Empty slots (ids of 0 or less) and players no longer
// in the roster are skipped. A player is marked perfect locally when his own answer succeeds;
// the applied flag is set only when every answer succeeded; the roster is reloaded after the
// last answer, and `done` then runs once with whether all succeeded.
class ApplyConditions {
 public:
  using Done = std::function<void(bool allApplied)>;
  static void Apply(std::string_view kind, const std::vector<std::int32_t>& lineUpIds, Done done);
  // The line-up players who need that kind, and how many items each.
  static std::vector<std::pair<std::int32_t, std::int32_t>> Needs(
      std::string_view kind, const std::vector<std::int32_t>& lineUpIds);
  // One player's items of each kind, in one request; false (nothing sent) when all are 0.
  static bool ApplyPlayerTreatment(std::int32_t playerId, std::int32_t rests, std::int32_t morales,
                                   std::int32_t injuries, std::function<void()> ok,
                                   std::function<void()> ko);
};

}  // namespace Views::regularSeason
