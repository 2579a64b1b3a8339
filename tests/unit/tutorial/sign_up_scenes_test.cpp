// The sign-up scenes' own rules: the rewards each tutorial battle marks done, and the founding
// reward's count-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tutorial/views/battle_scenes.h"
#include "tutorial/views/founding_reward_scene.h"

namespace {

using Views::tutorial::BattleForTeam1MatchSimulationAdaptor;
using Views::tutorial::BattleForTeam2MatchSimulationAdaptor;
using Views::tutorial::GetTeam1Tutorial;

// The flags start out opposite to what the first battle must leave: AST done, the rest not. An
// adaptor that passed them through would fail for each type.
Views::tutorial::SimulatedResult Rewards(const std::vector<std::string>& types) {
  Views::tutorial::SimulatedResult result;
  for (const auto& type : types) {
    repositories::challenges::objects::ObjReward reward;
    reward.Type = type;
    reward.Done = type == "AST";  // the canned flags are not what counts
    result.Rewards.push_back(reward);
  }
  return result;
}

TEST(SignUpScenesTest, TheFirstBattleMissesOnlyTheAssistsAndTheSecondMissesNothing) {
  const std::vector<std::string> types{"PPP",     "FGPER", "3PPER", "FTPER", "AST", "REB_OFF",
                                       "REB_DEF", "STL",   "BLK",   "TOV",   "PF",  "COINS"};
  // Each adaptor changes the result it is given, so the second battle starts from a fresh one
  // rather than from the first battle's flags.
  auto first = Rewards(types);
  BattleForTeam1MatchSimulationAdaptor::AdaptResultObj(first);
  auto second = Rewards(types);
  BattleForTeam2MatchSimulationAdaptor::AdaptResultObj(second);
  for (std::size_t i = 0; i < types.size(); ++i) {
    EXPECT_EQ(first.Rewards[i].Done, types[i] != "AST") << types[i];
    EXPECT_TRUE(second.Rewards[i].Done) << types[i];
  }
}

TEST(SignUpScenesTest, TheGemsCountUpByASeventhWithoutPassingTheBalance) {
  struct Case {
    int balance;
    std::vector<int> shown;  // after each of eight ticks, from 0
  };
  // The step is the balance divided by seven in whole numbers. 1500 / 7 is 214, so seven ticks
  // reach 1498 and the eighth, which would be 1712, stops at 1500. A balance of 5 gives a step of
  // 0 and the count stays at 0; a balance of 7 arrives on the seventh tick and holds there.
  for (const Case& c :
       {Case{1500, {214, 428, 642, 856, 1070, 1284, 1498, 1500}}, Case{5, {0, 0, 0, 0, 0, 0, 0, 0}},
        Case{0, {0, 0, 0, 0, 0, 0, 0, 0}}, Case{7, {1, 2, 3, 4, 5, 6, 7, 7}}}) {
    SCOPED_TRACE(c.balance);
    int shown = 0;
    for (int expected : c.shown) {
      // The value returned is fed back as the next starting point, so one wrong tick shifts the
      // ones after it.
      shown = GetTeam1Tutorial::NextGemsShown(c.balance, shown);
      EXPECT_EQ(shown, expected);
    }
  }
}

}  // namespace
