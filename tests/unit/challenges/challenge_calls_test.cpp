// The configuration and simulation calls against the test server: each kind of match, a broken
// answer, the league kind's unread answer and the default game order of the multiplayer kinds.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "challenges/repositories/battle_repository.h"
#include "challenges/repositories/challenge_filler.h"
#include "challenges/repositories/challenge_match_repository.h"
#include "challenges/repositories/challenge_repository.h"
#include "support/policy_road_fixture.h"
#include "test_server.h"

namespace {

using repositories::challenges::ChallengeMatchConfigRepository;
using repositories::challenges::SimulateChallengeRepository;
using repositories::challenges::objects::ObjChallengeConfig;
using repositories::challenges::objects::ObjChallengeSimulated;
using repositories::challenges::objects::ObjSimulationTeamInfo;

// The repositories answer through callbacks. The two helpers turn each call into a plain return
// value by running the loop until either callback has fired, so a test can compare results
// directly.
class ChallengeCallsTest : public PolicyRoadTest {
 protected:
  // The configuration's opponent, or none when the failure callback ran.
  std::optional<int> AskConfig(const std::string& type, std::optional<int> team) {
    repositories::ServerConexion::request::posts::ObjPostChallengeMatchConfig body;
    body.Type = type;
    body.TeamId = team;
    std::optional<int> opponent;
    // Both callbacks set this flag, so a failure ends the wait as well as a success does. The
    // callbacks hold references to these locals, which is why the helper has to wait for one of
    // them before it returns.
    bool done = false;
    ChallengeMatchConfigRepository::Instance().GetMatchConfig(
        body,
        [&](const ObjChallengeConfig& c) {
          opponent = c.OpponentTeam.TeamId;
          done = true;
        },
        [&done] { done = true; });
    EXPECT_TRUE(RunUntil([&done] { return done; }));
    // The value is assigned in the success callback alone, so it is still empty after a failure.
    return opponent;
  }
  // Only the type and the opponent are filled in, and the game order is left at its defaults. A
  // failed call returns a default result, so a test that cares about the difference has to check a
  // field that the answer sets.
  ObjChallengeSimulated Simulate(const std::string& type) {
    ObjSimulationTeamInfo info;
    info.ChallengeType = type;
    info.OpponentTeamId = 103;
    ObjChallengeSimulated result;
    bool done = false;
    SimulateChallengeRepository::Instance().RunSimulation(
        info,
        [&](const ObjChallengeSimulated& r) {
          result = r;
          done = true;
        },
        [&done] { done = true; });
    EXPECT_TRUE(RunUntil([&done] { return done; }));
    return result;
  }
};

// MULTIPLAYER and BATTLE ask without a team and get 103 from the server, while the kinds that name
// a team get that same team back. REVENGE without a team is the failing case: the failure callback
// runs and no opponent comes out.
TEST_F(ChallengeCallsTest, EachKindOfMatch) {
  struct Case {
    const char* type;
    std::optional<int> team;
    std::optional<int> opponent;
  } cases[] = {
      {"MULTIPLAYER", std::nullopt, 103},
      {"BATTLE", std::nullopt, 103},
      {"REVENGE", 104, 104},
      {"ONEPLAYER", 3011, 3011},
      {"BATTLEREVENGE", 107, 107},
      {"REVENGE", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.team ? " with a team" : " without a team"));
    EXPECT_EQ(AskConfig(c.type, c.team), c.opponent);
  }
  // The requests are listed in the order they were sent, so the first one belongs to the first
  // case of the table.
  const auto sent = RequestsTo("/v1/user/v2/challenge/configuration");
  ASSERT_FALSE(sent.empty());
  // A missing team is sent as an empty teamId. The field isn't left out of the form, and it
  // follows the type.
  EXPECT_EQ(sent[0].form, (std::vector<std::pair<std::string, std::string>>{{"type", "MULTIPLAYER"},
                                                                            {"teamId", ""}}));
}

TEST_F(ChallengeCallsTest, AnswerWithoutOpponentTakesTheDefaultFailure) {
  // The answer reports status true and has every directly read member except opponentTeam, so the
  // call succeeds on the wire and fails when the configuration is read.
  testserver::Override broken;
  broken.body = R"({"status": true, "result": {"objectives": null, "rewards": null,
      "costs": null, "userTeam": null, "opponentLastSimulated": null}})";
  // The override must be in place before the request goes out, since it replaces the server's
  // normal answer for this path.
  server_.SetOverride("POST", "/v1/user/v2/challenge/configuration", broken);
  EXPECT_EQ(AskConfig("MULTIPLAYER", std::nullopt), std::nullopt);
  // The failure reaches the policy exactly once, in addition to the caller's own failure callback.
  EXPECT_EQ(policy_->failures.size(), 1u);
}

TEST_F(ChallengeCallsTest, SimulationResults) {
  const auto battle = Simulate("BATTLE");
  EXPECT_EQ(battle.Type, "BATTLE");
  ASSERT_EQ(battle.ItemsSpents.size(), 1u);
  EXPECT_EQ(battle.ItemsSpents[0].ConsumeNumber, 2);
  EXPECT_FALSE(battle.PlayByPlay.empty());
  // A REGULARSEASON call finishes normally, but nothing of its answer arrives in the result: Type
  // is empty instead of echoing the kind, and there are no plays or rewards.
  const auto league = Simulate("REGULARSEASON");
  EXPECT_EQ(league.Type, "");
  EXPECT_TRUE(league.PlayByPlay.empty());
  EXPECT_TRUE(league.Rewards.empty());
}

// Simulate sets no line-up, so any player fields in the form must come from the default game order
// that the repository adds for this kind.
TEST_F(ChallengeCallsTest, MultiplayerKindsSendTheDefaultGameOrder) {
  Simulate("MULTIPLAYER");
  const auto sent = RequestsTo("/v1/user/v1/challenge/simulation");
  ASSERT_EQ(sent.size(), 1u);
  int lineUp = 0;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. The comparison yields 0 or 1, so the sum is the number of line-up fields.
  for (const auto& [key, value] : sent[0].form) lineUp += key.rfind("player[", 0) == 0;
  EXPECT_GT(lineUp, 0);
  // The opponent is the third field, after type and scheduler_central_id, and the server sees the
  // same order as the form built by SetForm.
  EXPECT_EQ(sent[0].form.at(2), (std::pair<std::string, std::string>{"team_id", "103"}));
}

// Every slot these readers need is fetched, blocking, on the first read of an empty store.
TEST_F(ChallengeCallsTest, ReadersLoadTheirSlotsFromTheServer) {
  auto& challenges = repositories::challenges::ChallengeRepository::Instance();
  EXPECT_EQ(challenges.GetChallengeCost().Coins, 1500);
  EXPECT_EQ(challenges.GetLives().LiveGemsCost, 10);
  EXPECT_EQ(repositories::challenges::ChallengeFiller::FillHistory().size(), 3u);
  EXPECT_TRUE(challenges.HasBeenChallenged());
  std::vector<std::string> codes;
  for (const auto& level :
       repositories::challenges::ChallengeOnePlayerRepository::Instance().GetAllLevels())
    codes.push_back(level.LevelCode);
  EXPECT_EQ(codes, (std::vector<std::string>{"L1", "L3"}));
  auto& battles = repositories::battles::BattleRepository::Instance();
  EXPECT_EQ(battles.GetBattleMultiplier(), 3);
  EXPECT_EQ(battles.GetRevengesAvailable(), 2);
  // All the loads above have to succeed on their own, without one failure being reported to the
  // policy.
  EXPECT_TRUE(policy_->failures.empty());
}

}  // namespace
