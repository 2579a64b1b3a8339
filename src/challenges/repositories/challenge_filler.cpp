/*
 * Turns the json nodes of the challenge answers into plain records. The list readers take their
 * array through Elements, which settles null and wrong kinds, then copy field by field, with a
 * default for what is absent. Direct serves callers that must tell a missing member from a null
 * one. FillHistory walks the stored history and hands each element to FillChallengeHistoryObj,
 * which may refuse it.
 */
#include "challenges/repositories/challenge_filler.h"

#include <string>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"

namespace repositories::challenges {

using core::utilities::JsonHelper;
using Node = engine::json::Node;

const std::vector<Node>& ChallengeFiller::Elements(const Node& list, const char* what) {
  // The result is a reference, so the empty case needs a vector that outlives the call. For a real
  // array the reference points into the node, which must stay alive while the elements are walked.
  static const std::vector<Node> none;
  if (!list) return none;
  if (!list->IsArray())
    throw core::exceptions::InvalidConversionException(std::string(what) + " is not a list");
  return list->Elements();
}

Node ChallengeFiller::Direct(const Node& object, std::string_view key) {
  // The key is looked up before the value is read: {"costs": null} gives a null node, which
  // Elements turns into an empty list, while {} raises.
  if (!JsonHelper::JsonDataContainsKey(object, key))
    throw core::exceptions::MissingValueException("no \"" + std::string(key) + "\"");
  return JsonHelper::GetData(object, key);
}

std::vector<objects::ObjGoal> ChallengeFiller::FillGoals(const Node& goals) {
  std::vector<objects::ObjGoal> list;
  for (const Node& e : Elements(goals, "objectives")) {
    objects::ObjGoal goal;
    goal.Operation = JsonHelper::GetStrings(e, "operation", "");
    goal.Type = JsonHelper::GetStrings(e, "type", "");
    goal.Value = JsonHelper::GetInt(e, "value", 0);
    goal.OpponentRestriction = JsonHelper::GetInt(e, "opponentRestriction", 0);
    goal.Done = JsonHelper::GetBool(e, "done", false);
    list.push_back(std::move(goal));
  }
  return list;
}

std::vector<objects::ObjCosts> ChallengeFiller::FillCosts(const Node& costs) {
  std::vector<objects::ObjCosts> list;
  for (const Node& e : Elements(costs, "costs")) {
    objects::ObjCosts cost;
    cost.Type = JsonHelper::GetStrings(e, "type", "");
    cost.Cost = JsonHelper::GetInt(e, "cost", 0);
    list.push_back(std::move(cost));
  }
  return list;
}

// Order and duplicates are kept, which a search for the first line of a kind relies on: of two
// "COINS" lines the earlier is found.
std::vector<objects::ObjReward> ChallengeFiller::FillRewards(const Node& rewards) {
  std::vector<objects::ObjReward> list;
  for (const Node& e : Elements(rewards, "rewards")) {
    objects::ObjReward reward;
    reward.LevelCode = JsonHelper::GetStrings(e, "levelCode", "");
    reward.Type = JsonHelper::GetStrings(e, "type", "");
    reward.Reward = JsonHelper::GetInt(e, "reward", 0);
    reward.Points = JsonHelper::GetInt(e, "points", 0);
    reward.Done = JsonHelper::GetBool(e, "done", false);
    list.push_back(std::move(reward));
  }
  return list;
}

std::vector<objects::ObjItemsSpent> ChallengeFiller::FillItemsSpent(const Node& items) {
  std::vector<objects::ObjItemsSpent> list;
  for (const Node& e : Elements(items, "itemsSpent")) {
    objects::ObjItemsSpent item;
    item.Code = JsonHelper::GetStrings(e, "code", "");
    item.ConsumeNumber = JsonHelper::GetInt(e, "consumeNumber", 0);
    // A missing "consumeNumber" reads as 0 and is dropped too: counts of 2, 0 and 1 leave two
    // items.
    if (item.ConsumeNumber != 0) list.push_back(std::move(item));
  }
  return list;
}

std::optional<objects::ObjChallengeHistory> ChallengeFiller::FillChallengeHistoryObj(
    const Node& entry) {
  // The test is on the node, not on its number, so an id of 0 still makes a record while a null id
  // does not.
  if (!JsonHelper::GetData(entry, "challengeHistoryId")) return std::nullopt;
  objects::ObjChallengeHistory h;
  h.ChallengeHistoryId = JsonHelper::GetInt(entry, "challengeHistoryId", 0);
  h.ChallengerUsersTeamsId = JsonHelper::GetInt(entry, "challengerUsersTeamsId", 0);
  h.ChallengerTeamName = JsonHelper::GetStrings(entry, "challengerTeamName", "");
  h.TeamId = JsonHelper::GetInt(entry, "teamId", 0);
  h.GameSimulationsId = JsonHelper::GetInt(entry, "gameSimulationsId", 0);
  // An absent date goes through the same parser, as the all-zero text.
  h.Date = core::utilities::DateHelper::ParseServerDateTime(
      JsonHelper::GetStrings(entry, "date", "0000-00-00 00:00:00"));
  h.LocalScore = JsonHelper::GetInt(entry, "localScore", 0);
  h.ChallengerScore = JsonHelper::GetInt(entry, "challengerScore", 0);
  h.CoinsStolen = JsonHelper::GetInt(entry, "coinsStolen", 0);
  h.HasAlarmOn = JsonHelper::GetBool(entry, "hasAlarmOn", false);
  return h;
}

std::vector<objects::ObjChallengeHistory> ChallengeFiller::FillHistory() {
  std::vector<objects::ObjChallengeHistory> list;
  for (const Node& e : Elements(core::App::ChallengeHistory, "challenge history")) {
    if (auto entry = FillChallengeHistoryObj(e)) {
      list.push_back(std::move(*entry));
    } else {
      engine::LogWarning("challenge history: an entry without \"challengeHistoryId\" is left out");
    }
  }
  return list;
}

}  // namespace repositories::challenges
