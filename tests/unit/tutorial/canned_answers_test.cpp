// The sign-up tutorial's built-in answers: each reads with its ordinary reader, and holds the
// sizes and values the scenes rely on.
#include "tutorial/repositories/canned_answers.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "game_order/repositories/game_order_repository.h"
#include "support/engine_test.h"

namespace {

using repositories::tutorial::CannedAnswers;
using Text = CannedAnswers::Text;
using engine::json::Node;

// The results list goals and rewards in this order, and the points of each ResultCase follow it
// too, so the three are compared index by index.
const std::vector<std::string> kGoals{"PPP",     "FGPER", "3PPER", "FTPER", "AST", "REB_OFF",
                                      "REB_DEF", "STL",   "BLK",   "TOV",   "PF"};

// A null node gives an empty list, so an absent object fails the comparison of keys instead of
// being dereferenced.
std::vector<std::string> Keys(const Node& n) {
  return n ? n->Keys() : std::vector<std::string>{};
}

// The readers look the club up in the store: a club made of the first battle's user team.
class CannedAnswersTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    core::Garbage::Clean();
    const Node user = CannedAnswers::Read(Text::Battle1Configuration)->Get("userTeam");
    // The id 7 is the one the first battle gives its user team, so the club in the store and that
    // team agree.
    core::App::TeamInfo = engine::json::ParseOrThrow(R"({"teamId": 7, "teamName": "Test Club"})");
    core::App::Roster = user->Get("roster");
    // The order's slot is one object holding both the line-up and the team configuration. The two
    // parts are therefore written back to text and parsed again under a common parent.
    core::App::GameOrderConfig = engine::json::ParseOrThrow(
        R"({"lineUp": )" + engine::json::Write(user->Get("lineUp")) + R"(, "teamConfig": )" +
        engine::json::Write(user->Get("teamConfig")) + "}");
  }
  void TearDown() override {
    core::Garbage::Clean();
    // The repository keeps this configuration in a static member, which would otherwise carry over
    // from one test to the next.
    repositories::gameOrder::GameOrderRepository::GameOrderConfig = nullptr;
    EngineTest::TearDown();
  }
};

TEST_F(CannedAnswersTest, EveryTextReadsWithItsReader) {
  // Battles are numbered from 1.
  for (int battle : {1, 2}) {
    EXPECT_NO_THROW(CannedAnswers::Configuration(battle)) << battle;
    EXPECT_NO_THROW(CannedAnswers::Result(battle)) << battle;
  }
  EXPECT_EQ(CannedAnswers::MarketList().size(), 13u);
  // Null goals and costs read as empty lists.
  const auto config = CannedAnswers::Configuration(1);
  EXPECT_TRUE(config.Goals.empty());
  EXPECT_TRUE(config.Costs.empty());
}

// One row of expected values for a battle. The number selects the parsed answer and the text the
// raw JSON of the same answer, so the two must name the same battle.
struct ConfigCase {
  int battle;
  Text text;
  int reward, userId, opponentId;
  std::size_t userRoster, opponentRoster, pastGames;
};

TEST_F(CannedAnswersTest, ConfigurationsHoldTheirKeysTeamsRostersAndPastGames) {
  // Keys are compared as a list, so a key that is added, missing or moved makes the test fail.
  const std::vector<std::string> top{"level",
                                     "levelCode",
                                     "opponentOwnerCoins",
                                     "objectives",
                                     "costs",
                                     "totalGames",
                                     "gamesDone",
                                     "rewards",
                                     "userTeam",
                                     "opponentTeam",
                                     "opponentLastSimulated"};
  const std::vector<std::string> teamKeys{"usersId",        "teamId",           "teamName",
                                          "category",       "division",         "userGeneralLevel",
                                          "teamRatingAvg",  "creationTeamDate", "lastSession",
                                          "lineUpAvgStats", "lineUp",           "teamConfig",
                                          "roster"};
  // Only the shape is checked, four digits and then pairs with their separators; the whole text
  // must match, with nothing before or after.
  const std::regex date(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
  for (const ConfigCase& c :
       {ConfigCase{1, Text::Battle1Configuration, 1800, 7, 119, 40, 12, 18},
        ConfigCase{2, Text::Battle2Configuration, 3600, 10, 62, 24, 12, 10}}) {
    SCOPED_TRACE(c.battle);
    // The same answer is read twice, as raw JSON for its keys and entries and through its reader
    // for the values the game gets.
    const Node raw = CannedAnswers::Read(c.text);
    EXPECT_EQ(Keys(raw), top);
    const auto config = CannedAnswers::Configuration(c.battle);
    ASSERT_EQ(config.Rewards.size(), 1u);
    EXPECT_EQ(config.Rewards[0].Type, "COINS");
    EXPECT_EQ(config.Rewards[0].Reward, c.reward);
    EXPECT_EQ(config.UserTeam.TeamId, c.userId);
    EXPECT_EQ(config.OpponentTeam.TeamId, c.opponentId);
    // The users' ids are the same in both battles, 1 for the player's side and -1 for the
    // opponent, while the team ids differ.
    EXPECT_EQ(config.UserTeam.UsersId, 1);
    EXPECT_EQ(config.OpponentTeam.UsersId, -1);
    for (const char* side : {"userTeam", "opponentTeam"}) {
      const Node team = raw->Get(side);
      EXPECT_EQ(Keys(team), teamKeys) << side;
      const Node roster = team->Get("roster");
      const std::size_t size = roster->Count();
      // The side is a char pointer, and making a string of it compares the text rather than the
      // addresses.
      EXPECT_EQ(size, std::string(side) == "userTeam" ? c.userRoster : c.opponentRoster);
      // Collects the ids of the roster, so that each player in the line-up can be looked up in it
      // below.
      std::set<int> ids;
      for (std::size_t i = 0; i < size; ++i)
        ids.insert(roster->At(i)->Get("players_id")->AsInt32());
      const Node players = team->Get("lineUp")->Get("players");
      // The loop reads ten entries, so a shorter list has to stop the test here.
      ASSERT_EQ(players->Count(), 10u) << side;
      for (std::size_t i = 0; i < 10; ++i) {
        // Each entry's position must equal its index, which gives 0 to 9 without gaps or repeats.
        EXPECT_EQ(players->At(i)->Get("position")->AsInt32(), static_cast<int>(i));
        // Each player in the line-up must also be on the roster. The key is "playersId" here but
        // "players_id" in the roster.
        EXPECT_TRUE(ids.count(players->At(i)->Get("playersId")->AsInt32())) << side << i;
      }
    }
    // Either roster may be unset, so both are checked before they are dereferenced.
    ASSERT_TRUE(config.UserTeam.Roster && config.OpponentTeam.Roster);
    EXPECT_EQ(config.UserTeam.Roster->size(), c.userRoster);
    EXPECT_EQ(config.OpponentTeam.Roster->size(), c.opponentRoster);
    const Node games = raw->Get("opponentLastSimulated");
    ASSERT_EQ(games->Count(), c.pastGames);
    // The reader must keep each of the games: the parsed list is as long as the raw one.
    EXPECT_EQ(config.OpponentMatches.size(), c.pastGames);
    for (std::size_t i = 0; i < games->Count(); ++i) {
      const Node g = games->At(i);
      EXPECT_TRUE(std::regex_match(g->Get("date")->AsText(), date)) << i;
      // The first entry stands for a game without a result: its simulation id is a text and its
      // score is 0 to 0. In the later entries the id is not a text.
      const bool played = i > 0;
      EXPECT_EQ(g->Get("game_simulations_id")->IsText(), !played) << i;
      if (!played) {
        EXPECT_EQ(g->Get("home_score")->AsInt32(), 0);
        EXPECT_EQ(g->Get("away_score")->AsInt32(), 0);
      }
      const int home = g->Get("home_users_team_id")->AsInt32();
      const int away = g->Get("away_users_team_id")->AsInt32();
      // The opponent must have taken part in each listed game, at home or away.
      EXPECT_TRUE(home == c.opponentId || away == c.opponentId) << i;
    }
  }
}

// The points follow the order of kGoals, with -1 for a goal that was missed. Each list of quarters
// has four numbers, which the loop below reads by index.
struct ResultCase {
  int battle;
  Text text;
  std::vector<int> points;
  int coins, sim, local, visitor, localScore, visitorScore;
  std::vector<int> quartersLocal, quartersVisitor;
  std::size_t plays;
};

TEST_F(CannedAnswersTest, ResultsHoldTheGoalsScoresQuartersAndPlays) {
  for (const ResultCase& c : {ResultCase{1,
                                         Text::Battle1Result,
                                         {10, -1, -1, -1, 2, 2, 2, -1, 2, -1, -1},
                                         4300,
                                         3072,
                                         10,
                                         3,
                                         64,
                                         77,
                                         {2, 23, 22, 17},
                                         {19, 17, 20, 21},
                                         347},
                              ResultCase{2,
                                         Text::Battle2Result,
                                         {10, 2, -1, 2, -1, -1, 2, -1, -1, -1, -1},
                                         3600,
                                         855,
                                         56,
                                         10,
                                         79,
                                         99,
                                         {20, 23, 19, 17},
                                         {19, 24, 30, 26},
                                         325}}) {
    SCOPED_TRACE(c.battle);
    const auto result = CannedAnswers::Result(c.battle);
    EXPECT_EQ(result.Type, "BATTLE");
    ASSERT_EQ(result.Goals.size(), kGoals.size());
    // The rewards hold one entry for each goal and the coins after them, 11 + 1 = 12. That is why
    // the coins are read from the end of the list.
    ASSERT_EQ(result.Rewards.size(), kGoals.size() + 1);
    for (std::size_t i = 0; i < kGoals.size(); ++i) {
      EXPECT_EQ(result.Goals[i].Type, kGoals[i]);
      EXPECT_EQ(result.Rewards[i].Type, kGoals[i]);
      EXPECT_EQ(result.Rewards[i].Points, c.points[i]) << kGoals[i];
      // The sign of the points decides whether a goal is done: 10 or 2 means done, -1 means
      // missed. The goal and its reward have to agree on it.
      EXPECT_EQ(result.Rewards[i].Done, c.points[i] > 0) << kGoals[i];
      EXPECT_EQ(result.Goals[i].Done, c.points[i] > 0) << kGoals[i];
    }
    EXPECT_EQ(result.Rewards.back().Type, "COINS");
    EXPECT_EQ(result.Rewards.back().Reward, c.coins);

    // The summary is also read raw, so that the text and the team ids that come out of the reader
    // are both held to the same numbers.
    const Node summary = CannedAnswers::Read(c.text)->Get("summary");
    EXPECT_EQ(summary->Get("gameSimulationId")->AsInt32(), c.sim);
    EXPECT_EQ(summary->Get("localTeamId")->AsInt32(), c.local);
    EXPECT_EQ(summary->Get("visitorTeamId")->AsInt32(), c.visitor);
    EXPECT_EQ(result.GameSumary.LocalTeamId, c.local);
    EXPECT_EQ(result.GameSumary.VisitorTeamId, c.visitor);
    EXPECT_EQ(summary->Get("localScore")->AsInt32(), c.localScore);
    EXPECT_EQ(summary->Get("visitorScore")->AsInt32(), c.visitorScore);
    int sumLocal = 0, sumVisitor = 0;
    for (int q = 0; q < 4; ++q) {
      // The keys count quarters from 1, so q = 0 reads "q1ScoreLocalTeam".
      const std::string n = std::to_string(q + 1);
      EXPECT_EQ(summary->Get("q" + n + "ScoreLocalTeam")->AsInt32(), c.quartersLocal[q]);
      EXPECT_EQ(summary->Get("q" + n + "ScoreVisitorTeam")->AsInt32(), c.quartersVisitor[q]);
      sumLocal += c.quartersLocal[q];
      sumVisitor += c.quartersVisitor[q];
    }
    // The quarters must add up to the final score. In the first battle 2 + 23 + 22 + 17 = 64 and
    // 19 + 17 + 20 + 21 = 77.
    EXPECT_EQ(sumLocal, c.localScore);
    EXPECT_EQ(sumVisitor, c.visitorScore);

    ASSERT_EQ(result.PlayByPlay.size(), c.plays);
    int clock = 0;
    for (std::size_t i = 0; i < result.PlayByPlay.size(); ++i) {
      const auto& play = result.PlayByPlay[i];
      // Plays are numbered from 0 without gaps, so the 347 plays of the first battle end at number
      // 346.
      EXPECT_EQ(play.PlayNumber, static_cast<int>(i));
      // The clock counts upwards and may stand still, as several plays can share one time, but it
      // must not go back.
      EXPECT_GE(play.Clock, clock) << i;
      clock = play.Clock;
      EXPECT_TRUE(play.UsersTeamsId == c.local || play.UsersTeamsId == c.visitor) << i;
    }
    EXPECT_EQ(result.PlayByPlay.back().Clock, 2880);
    // The last play carries the final score, so a replay of the plays ends on the same numbers as
    // the summary.
    EXPECT_EQ(result.PlayByPlay.back().ScoreLocal, c.localScore);
    EXPECT_EQ(result.PlayByPlay.back().ScoreVisitor, c.visitorScore);
  }
}

TEST_F(CannedAnswersTest, TheMarketListHoldsThirteenSuperstarsWithTheirPricesAndTimes) {
  const Node raw = CannedAnswers::Read(Text::MarketList);
  const auto list = CannedAnswers::MarketList();
  ASSERT_EQ(list.size(), 13u);
  // The first position of each entry, in canned order. The order expected by the sorting test
  // follows from these numbers, so a change here changes that one too.
  const std::vector<int> firstPositions{4, 3, 3, 2, 1, 1, 4, 2, 1, 2, 1, 1, 4};
  // The price is a formatted text: dots between groups of three digits, then ",00" and a space at
  // the end. "1.250.000,00 " matches, while "1250,00 " does not.
  const std::regex coins(R"(\d{1,3}(\.\d{3})*,00 )");
  // The starting values lie outside the expected ranges, so the first entry replaces all four.
  int minGems = 1000, maxGems = 0, minTime = 1 << 30, maxTime = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    const Node e = raw->At(i);
    const auto& m = list[i];
    EXPECT_EQ(m.TransferType, "TOP");
    EXPECT_EQ(e->Get("transferTextCode")->AsText(), "top");
    EXPECT_TRUE(std::regex_match(e->Get("coins")->AsText(), coins)) << e->Get("coins")->AsText();
    // Both parts are optional, so they are checked before the lines below dereference them.
    ASSERT_TRUE(m.ObjPlayer.PlayerPositions && m.ObjPlayer.SellingInfo);
    EXPECT_EQ(m.ObjPlayer.PlayerPositions->Positions.front(), firstPositions[i]);
    // The price is held twice, in the entry and in the player's selling information, and the two
    // copies must agree.
    EXPECT_EQ(m.Coins, m.ObjPlayer.SellingInfo->InitialCoins);
    EXPECT_EQ(m.Gems, m.ObjPlayer.SellingInfo->InitialGems);
    // The first two entries have 0 seconds in their selling information although their
    // RemainingTime is at least 59. Only RemainingTime therefore gives the time left for the whole
    // list.
    EXPECT_EQ(m.ObjPlayer.SellingInfo->TransferSecsToEnd, i < 2 ? 0 : m.RemainingTime);
    EXPECT_EQ(m.ObjPlayer.SellingInfo->TransferListType, "TOP");
    EXPECT_TRUE(m.PlayerMaxLevel == 2 || m.PlayerMaxLevel == 3);
    EXPECT_TRUE(m.Offers.empty());
    minGems = std::min(minGems, m.Gems);
    maxGems = std::max(maxGems, m.Gems);
    minTime = std::min(minTime, m.RemainingTime);
    maxTime = std::max(maxTime, m.RemainingTime);
  }
  // Exact limits show more than a range would: some entry must really cost 49 gems and another 79,
  // and the same goes for the times.
  EXPECT_EQ(minGems, 49);
  EXPECT_EQ(maxGems, 79);
  EXPECT_EQ(minTime, 59);
  EXPECT_EQ(maxTime, 2878);
  // The fifth entry is the one that PreparedMarketList changes. Its canned values are fixed here,
  // so that the next test shows a real difference: two positions, 59 gems and 719 seconds.
  const auto& fifth = list[4];
  EXPECT_EQ(fifth.ObjPlayer.PlayerPositions->Positions, (std::vector<int>{1, 0}));
  EXPECT_EQ(fifth.ObjPlayer.PlayerAbilities.General, 272);
  EXPECT_EQ(fifth.ObjPlayer.PlayerCharacteristics.Age, 24);
  EXPECT_EQ(fifth.Gems, 59);
  EXPECT_EQ(fifth.RemainingTime, 719);
}

TEST_F(CannedAnswersTest, TheSortPreparesTheFifthEntryAndLeavesTheOthersAsCanned) {
  repositories::playersMarket::objects::ObjMarketConfig config;
  // The ability bars checked below depend on MaxRating, so a different value here needs new
  // expected numbers.
  config.MinRating = 30;
  config.MaxRating = 700;
  config.StarValue = 100;
  // The canned list is read separately and serves as the baseline for the prepared one.
  const auto canned = CannedAnswers::MarketList();
  const auto list = CannedAnswers::PreparedMarketList(config);
  ASSERT_EQ(list.size(), 13u);
  const auto& first = list.front();
  // The entry is recognised by its transfer id, because its price, time and position are all
  // changed by the preparation.
  EXPECT_EQ(first.TransferId, canned[4].TransferId);
  EXPECT_EQ(first.Gems, 0);
  // The price and the time are each held in two places, and the preparation must change both: 59
  // gems become 0 and 719 seconds become 2590.
  EXPECT_EQ(first.ObjPlayer.SellingInfo->InitialGems, 0);
  EXPECT_EQ(first.RemainingTime, 2590);
  EXPECT_EQ(first.ObjPlayer.SellingInfo->TransferSecsToEnd, 2590);
  EXPECT_EQ(first.ObjPlayer.PlayerCharacteristics.Name, "Orrin Vellacott");
  const auto& a = first.ObjPlayer.PlayerAbilities;
  // 700 / 14 = 50 a full bar: 65 % is 32, 45 % 22, 95 % 47, 35 % 17; no bar past full.
  EXPECT_EQ(a.Defense, 32);
  EXPECT_EQ(a.Rebound, 22);
  EXPECT_EQ(a.Handle, 47);
  EXPECT_EQ(a.Inside, 17);
  EXPECT_EQ(a.Outside, 32);
  // The general rating is not held to MaxRating: it is 900 here against a maximum of 700.
  EXPECT_EQ(a.General, 900);
  // The canned positions {1, 0} are cut down to {0}. With the lowest first position the entry
  // sorts ahead of all the others.
  EXPECT_EQ(first.ObjPlayer.PlayerPositions->Positions, (std::vector<int>{0}));
  // Equal first positions keep canned order: the position-1 entries follow as 6, 9, 11, 12.
  const std::vector<std::size_t> order{4, 5, 8, 10, 11, 3, 7, 9, 1, 2, 0, 6, 12};
  // The numbers in the order are indexes into the canned list. Index 4 comes first, then the
  // entries with first position 1, then 2 (indexes 3, 7, 9), 3 (1, 2) and 4 (0, 6, 12).
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(list[i].TransferId, canned[order[i]].TransferId) << i;
    // The prepared entry at the front is left out, as its gems and time are meant to differ from
    // the canned ones.
    if (i > 0) {
      EXPECT_EQ(list[i].Gems, canned[order[i]].Gems) << i;
      EXPECT_EQ(list[i].RemainingTime, canned[order[i]].RemainingTime) << i;
    }
  }
  // A fresh read: nothing of the preparation stays.
  EXPECT_EQ(CannedAnswers::MarketList()[4].Gems, 59);
}

}  // namespace
