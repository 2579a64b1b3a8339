// Reading challenge configurations, results, lives, the history and the one-player ladder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "challenges/repositories/challenge_filler.h"
#include "challenges/repositories/challenge_match_repository.h"
#include "challenges/repositories/challenge_repository.h"
#include "engine/json/json.h"
#include "support/store_test.h"

namespace {

using engine::json::ParseOrThrow;
using repositories::challenges::ChallengeFiller;
using repositories::challenges::ChallengeMatchConfigRepository;
using repositories::challenges::ChallengeOnePlayerLevelFiller;
using repositories::challenges::ChallengeRepository;
using repositories::challenges::SimulateChallengeRepository;

// Most of these tests hand JSON to a static filler and look at the object that comes out. The
// lives, history and ladder tests also fill slots of core::App, because the repository methods
// they call read from there.
class ChallengeDataTest : public StoreTest {};

// Every directly read member present and null, then the case's own members over them.
engine::json::Node Config(const std::string& members) {
  // The reader demands all six members but accepts null in them, so this is the smallest
  // configuration that can be read.
  auto config = ParseOrThrow(R"({"objectives": null, "rewards": null, "costs": null,
      "userTeam": null, "opponentTeam": null, "opponentLastSimulated": null})");
  // The argument is the inside of a JSON object without its braces, so an empty string gives {}
  // and leaves the base unchanged.
  const auto own = ParseOrThrow("{" + members + "}");
  // Set replaces a member that is already there, so a case's rewards take the place of the null
  // and don't appear twice.
  for (const auto& member : own->Members()) config->Set(member.key, member.value);
  return config;
}

// Null lists become empty ones. The total may be absent, empty text or a number in text: the first
// two give 0 and "3" gives 3.
TEST_F(ChallengeDataTest, ConfigurationReading) {
  struct Case {
    // The cases use designated initialisers, and a count that isn't named keeps its 0, so each
    // case states only what it expects to find.
    const char* name;
    engine::json::Node json;
    std::size_t goals = 0, costs = 0, rewards = 0;
    int totalGames = 0;
  } cases[] = {
      {.name = "null goals and costs, one reward",
       .json = Config(R"("rewards": [{"type": "COINS", "reward": 900}])"),
       .rewards = 1},
      {.name = "null rewards are an empty list", .json = Config("")},
      {.name = "empty total", .json = Config(R"("totalGames": "")")},
      {.name = "text total", .json = Config(R"("totalGames": "3")"), .totalGames = 3},
      {.name = "goals and costs",
       .json = Config(R"("objectives": [{"type": "PPP", "opponentRestriction": 1},
           {"operation": ">=", "value": 25}], "costs": [{"type": "COINS", "cost": 500},
           {"type": "HOURS", "cost": 0}, {"type": "LIVES", "cost": 1}])"),
       .goals = 2,
       .costs = 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto config = ChallengeMatchConfigRepository::FillMatchConfig(c.json);
    EXPECT_EQ(config.Goals.size(), c.goals);
    // A cost of 0 is still a cost line: COINS 500, HOURS 0 and LIVES 1 make three entries.
    EXPECT_EQ(config.Costs.size(), c.costs);
    EXPECT_EQ(config.Rewards.size(), c.rewards);
    EXPECT_EQ(config.TotalGames, c.totalGames);
  }
  // A goal may lack its members: the type becomes empty text and the restriction 0, so code that
  // uses goals has to cope with an empty type.
  const auto goals = ChallengeFiller::FillGoals(ParseOrThrow(R"([{"operation": ">="}])"));
  EXPECT_EQ(goals[0].Type, "");
  EXPECT_EQ(goals[0].OpponentRestriction, 0);
  // Each of the six members is taken away in turn. The configuration with all six set to null was
  // read without trouble above, so it is the absence of the key that throws.
  for (const char* key :
       {"objectives", "rewards", "costs", "userTeam", "opponentTeam", "opponentLastSimulated"}) {
    SCOPED_TRACE(key);
    auto config = Config("");
    // The configuration is copied member by member, skipping one key, which leaves the other five
    // present and makes that key the only possible cause of the exception.
    auto without = engine::json::NewObject();
    for (const auto& member : config->Members())
      if (member.key != key) without->Set(member.key, member.value);
    EXPECT_THROW(ChallengeMatchConfigRepository::FillMatchConfig(without),
                 core::exceptions::MissingValueException);
  }
}

// Only items that were really consumed are kept. W1 has a consumeNumber of 0 and is dropped, which
// moves I1 to index 0, so positions in ItemsSpents don't match those in the JSON.
TEST_F(ChallengeDataTest, SimulationReading) {
  core::App::TeamInfo = ParseOrThrow(R"({"teamId": 101, "teamName": "Hoops"})");
  const auto result = SimulateChallengeRepository::FillMatchSimulated(ParseOrThrow(
      R"({"type": "BATTLE", "coinsStolen": 900, "objectives": null, "rewards": null, "costs": null,
          "itemsSpent": [{"code": "W1", "consumeNumber": 0}, {"code": "I1", "consumeNumber": 2}],
          "summary": {"localScore": 80, "visitorScore": 79}, "playByPlay": []})"));
  // The size is asserted first because the next lines index into the list.
  ASSERT_EQ(result.ItemsSpents.size(), 1u);
  EXPECT_EQ(result.ItemsSpents[0].Code, "I1");
  EXPECT_EQ(result.ItemsSpents[0].ConsumeNumber, 2);
  EXPECT_TRUE(result.Rewards.empty());
  EXPECT_EQ(result.GameSumary.VisitorScore, 79);
  EXPECT_EQ(result.CoinsStolen, 900);
}

// The form is compared as a list of pairs, so the order of the fields is checked along with their
// values: first the fixed head, then the warm-ups, then the line-up.
TEST_F(ChallengeDataTest, SimulationForm) {
  using repositories::challenges::objects::ObjSimulationTeamInfo;
  using Form = std::vector<std::pair<std::string, std::string>>;
  ObjSimulationTeamInfo info;
  info.ChallengeType = "BATTLE";
  info.OpponentTeamId = 103;
  info.ObjPostSaveGameOrder.SchedulerCentralId = 0;
  info.ObjPostSaveGameOrder.Shooter1 = 11;
  info.ObjPostSaveGameOrder.Ofensive = "inside";
  // Each entry holds the player's index, the field and the value, and becomes one form field: {0,
  // "players_id", "11"} is sent as player[0][players_id] = 11.
  info.ObjPostSaveGameOrder.PlayerPosition = {{0, "position", "0"}, {0, "players_id", "11"}};
  // Settings that weren't chosen are sent all the same: the second and third shooter as 0, and
  // speed, trap and pressure as empty text.
  const Form head = {{"type", "BATTLE"},
                     {"scheduler_central_id", "0"},
                     {"team_id", "103"},
                     {"shooter_1", "11"},
                     {"shooter_2", "0"},
                     {"shooter_3", "0"},
                     {"offensive", "inside"},
                     {"speed", ""},
                     {"trap", ""},
                     {"pressure", ""}};
  const Form lineUp = {{"player[0][position]", "0"}, {"player[0][players_id]", "11"}};
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> selected;
    Form warmUps;
  } cases[] = {
      {"nothing selected", {}, {}},
      {"an intensifier, then a warm-up",
       {{"I1", 2}, {"W1", 1}},
       {{"warmUp[0][code]", "I1"},
        {"warmUp[0][number]", "2"},
        {"warmUp[1][code]", "W1"},
        {"warmUp[1][number]", "1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same info object serves every case, so the selection of the case before has to be
    // removed first.
    info.AllSelectedWarmUps.clear();
    for (const auto& [code, amount] : c.selected) {
      info.AllSelectedWarmUps.emplace_back();
      info.AllSelectedWarmUps.back().Code = code;
      info.AllSelectedWarmUps.back().Amount = amount;
    }
    // The warm-ups sit between pressure and the first player field. They are numbered from 0 in
    // the order of selection, whatever their code, and with nothing selected the head is followed
    // directly by the line-up.
    Form expected = head;
    expected.insert(expected.end(), c.warmUps.begin(), c.warmUps.end());
    expected.insert(expected.end(), lineUp.begin(), lineUp.end());
    Form got;
    // The form is kept in a named variable because the loop below walks over its entries, which
    // must not outlive it.
    const engine::net::Form form = SimulateChallengeRepository::SetForm(info).GetWwwForm();
    for (const auto& [key, value] : form.Entries()) got.emplace_back(key, value);
    EXPECT_EQ(got, expected);
  }
}

// Lives may arrive as a number or as text, so "2" counts as having lives just as a number would.
TEST_F(ChallengeDataTest, LivesAndOutcome) {
  for (const auto& [lives, has] : std::vector<std::pair<const char*, bool>>{
           {R"({"lives": 0})", false}, {R"({"lives": "2"})", true}}) {
    core::App::ChallengeLives = ParseOrThrow(lives);
    EXPECT_EQ(ChallengeRepository::HasLives(), has) << lives;
  }
  repositories::challenges::objects::ObjChallengeSimulated result;
  result.GameSumary.LocalScore = 80;
  // LocalScore is 80 throughout. A visitor score of 80 counts as won and 79 does not, so the game
  // is won from the visitor's side and a draw is enough, unlike a row of the revenge list, where a
  // draw is no win.
  for (const auto& [visitor, won] : std::vector<std::pair<int, bool>>{{80, true}, {79, false}}) {
    result.GameSumary.VisitorScore = visitor;
    EXPECT_EQ(ChallengeRepository::IsGameWon(result), won) << visitor;
  }
}

// FillHistory skips an entry without challengeHistoryId and keeps the rest, so the number of
// entries can be lower than in the JSON. HasBeenChallenged doesn't look at that shortened list, as
// the third case shows: one entry is left, yet the answer is false.
TEST_F(ChallengeDataTest, HistoryLeavesOutEntriesWithoutId) {
  // These two slots have nothing to do with the history cases. They feed the last two checks of
  // the test, where liveIngots is read as LiveGemsCost.
  core::App::ChallengeCosts = ParseOrThrow(R"({"coins": 1500, "hours": 2})");
  core::App::ChallengeLives = ParseOrThrow(R"({"lives": 1, "liveIngots": 10})");
  const std::string valid =
      R"({"challengeHistoryId": 8001, "challengerUsersTeamsId": 104, "date": "2030-01-02 10:05:00"})";
  struct Case {
    const char* name;
    std::string history;
    std::size_t entries;
    bool challenged;
  } cases[] = {
      {"empty", "[]", 0, false},
      {"the only entry lacks its id", R"([{"challengerUsersTeamsId": 104}])", 0, false},
      // Only the first entry tells whether the club has been challenged.
      {"the first lacks its id, the second is whole",
       R"([{"challengerUsersTeamsId": 104}, )" + valid + "]", 1, false},
      {"the first is whole, the second lacks its id",
       "[" + valid + R"(, {"challengerUsersTeamsId": 104}])", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // FillHistory and HasBeenChallenged both work on this slot, so it is replaced before either is
    // asked.
    core::App::ChallengeHistory = ParseOrThrow(c.history);
    const auto history = ChallengeFiller::FillHistory();
    EXPECT_EQ(history.size(), c.entries);
    EXPECT_EQ(ChallengeRepository::Instance().HasBeenChallenged(), c.challenged);
  }
  // An entry that has nothing but its id is still valid, and its date falls back to a fixed
  // moment, 1 January 1971 at 01:01:01 UTC, turned into local time.
  const auto entry =
      ChallengeFiller::FillChallengeHistoryObj(ParseOrThrow(R"({"challengeHistoryId": 1})"));
  ASSERT_TRUE(entry.has_value());
  using core::utilities::DateTime;
  // The expected moment goes through the same ToLocal conversion, so the check doesn't depend on
  // the time zone of the machine.
  EXPECT_EQ(entry->Date.Millis,
            core::utilities::DateHelper::ToLocal(
                DateTime::FromParts(1971, 1, 1, 1, 1, 1, core::utilities::DateTimeKind::Utc))
                .Millis);
  EXPECT_EQ(ChallengeRepository::Instance().GetLives().LiveGemsCost, 10);
  EXPECT_EQ(ChallengeRepository::Instance().GetChallengeCost().Coins, 1500);
}

// A level stays when teamsToChallenge is a list, even an empty one, which keeps L1 and L3. L2 has
// null challenges, L4 a null list and L5 no challenges at all, so these three are dropped and no
// exception is thrown.
TEST_F(ChallengeDataTest, LadderKeepsLevelsWithTeamsToChallenge) {
  const auto levels = ChallengeOnePlayerLevelFiller::FillLevels(ParseOrThrow(R"([
      {"levelCode": "L1", "challenges": {"teamsToChallenge": [{"teamId": 3011, "order": 1}]}},
      {"levelCode": "L2", "challenges": null},
      {"levelCode": "L3", "challenges": {"teamsToChallenge": []}},
      {"levelCode": "L4", "challenges": {"teamsToChallenge": null}},
      {"levelCode": "L5"}])"));
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].LevelCode, "L1");
  EXPECT_EQ(levels[0].Challenges.TeamsToChallenge.at(0).TeamId, 3011);
  EXPECT_EQ(levels[1].LevelCode, "L3");
  EXPECT_TRUE(levels[1].Challenges.TeamsToChallenge.empty());
  // L1 is put before L10 on purpose: a lookup that compared only the beginning of a code would
  // stop at the wrong level.
  core::App::ChallengeOnePlayerLevels = ParseOrThrow(R"([{"levelCode": "L1",
      "challenges": {"teamsToChallenge": []}}, {"levelCode": "L10",
      "challenges": {"teamsToChallenge": []}}])");
  auto& repo = repositories::challenges::ChallengeOnePlayerRepository::Instance();
  EXPECT_EQ(repo.GetChallengeLevelByCode("L10").LevelCode, "L10");
  // "L" begins both codes but equals neither. An unknown code throws instead of giving an empty
  // level.
  EXPECT_THROW(repo.GetChallengeLevelByCode("L"), core::exceptions::MissingValueException);
}

}  // namespace
