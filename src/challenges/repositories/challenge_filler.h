#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "challenges/objects/obj_challenge_config.h"
#include "engine/json/json.h"

namespace repositories::challenges {

// Readers of the challenge answers; each builds fresh records. A null list reads as an empty
// list, rewards and items spent included, so every reader of "the first line of a kind" may
// search a list. A list value that is not an array raises InvalidConversionException.
class ChallengeFiller {
 public:
  using Node = engine::json::Node;

  static std::vector<objects::ObjGoal> FillGoals(const Node& goals);
  static std::vector<objects::ObjCosts> FillCosts(const Node& costs);
  static std::vector<objects::ObjReward> FillRewards(const Node& rewards);
  // Entries that consumed nothing are left out.
  static std::vector<objects::ObjItemsSpent> FillItemsSpent(const Node& items);
  // None for an element without "challengeHistoryId".
  static std::optional<objects::ObjChallengeHistory> FillChallengeHistoryObj(const Node& entry);
  // App::ChallengeHistory; elements without an id are logged and left out.
  static std::vector<objects::ObjChallengeHistory> FillHistory();

  // A member that may be null but must be there: MissingValueException when it is missing.
  static Node Direct(const Node& object, std::string_view key);
  // The whole array's elements; raises InvalidConversionException when it is not an array.
  static const std::vector<Node>& Elements(const Node& list, const char* what);
};

}  // namespace repositories::challenges
