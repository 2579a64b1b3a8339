// Daily-training data: the ordered statistics, block reading and the coach level's blocks, and
// the rules the training screens draw with (which block a button buys, which gain the grid
// highlights, the polygon's growth, the arrows, the joined bars, the potential tag).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/json/json.h"
#include "support/store_test.h"
#include "team/objects/obj_player.h"
#include "training/repositories/training_filler.h"
#include "training/repositories/training_repository.h"
#include "training/views/daily_trainings.h"
#include "training/views/player_training.h"

namespace {

using engine::json::ParseOrThrow;
using repositories::gym::TrainingFiller;
using repositories::gym::TrainingRepository;
using repositories::gym::objects::ObjStatsStatus;
using repositories::gym::objects::ObjTrainingBlocks;
using repositories::gym::objects::ObjTrainingsStats;
using repositories::players::objects::ObjPlayer;
using Views::dailyTraining::PlayerTrainingPrefab;
using Views::dailyTraining::TrainingBlockPrefab;
using Views::dailyTrainings::ApplyTrainings;
using Views::dailyTrainings::DailyTrainings;

// Needs nothing beyond the store fixture: the rules under test are mostly static functions that
// take plain values, and the rest read global slots which each test fills itself.
class TrainingDataTest : public StoreTest {};

// Only the level decides the order of the statistics, so the other fields keep their defaults.
ObjStatsStatus Level(int level) {
  ObjStatsStatus s;
  s.StatLevel = level;
  return s;
}

// Sorting is by level, highest first, and among equal levels the statistic later in the table
// comes first. That second rule shows on its own when all levels are equal: the result is then the
// table backwards.
TEST_F(TrainingDataTest, StatisticsRunFromTheHighestLevelLaterTableFirst) {
  struct Case {
    const char* name;
    ObjTrainingsStats stats;
    std::vector<std::string> keys;
  };
  ObjTrainingsStats mixed;
  for (ObjStatsStatus* s : {&mixed.Mins, &mixed.Fg3Pm, &mixed.Fg3Pa, &mixed.Ftm, &mixed.Fta,
                            &mixed.Ofreb, &mixed.Defreb, &mixed.Stl, &mixed.Blk, &mixed.Pf})
    *s = Level(1);
  // Two statistics share level 5 and one stands alone at 7. Assists therefore lead, attempts come
  // before made shots because they are later in the table, and the nine or more left at level 1
  // follow in reverse.
  mixed.Fgm = Level(5);
  mixed.Fga = Level(5);
  mixed.Ast = Level(7);
  const Case cases[] = {
      {"fgm 5, fga 5, ast 7, the rest 1",
       mixed,
       {"assist", "fieldGoalsAttempted", "fieldGoalsMade", "faults", "blocks", "gameSteals",
        "defRebounds", "offRebound", "ftAttempted", "ftMade", "3pmGoalsAttempted", "3pmGoalsMade"}},
      {"all equal: the table reversed",
       ObjTrainingsStats{},
       {"faults", "blocks", "gameSteals", "assist", "defRebounds", "offRebound", "ftAttempted",
        "ftMade", "3pmGoalsAttempted", "3pmGoalsMade", "fieldGoalsAttempted", "fieldGoalsMade"}},
  };
  for (const Case& c : cases) {
    ObjPlayer player;
    player.PlayerTrainings.TrainingStats = c.stats;
    std::vector<std::string> keys;
    for (const auto& [key, stat] : TrainingRepository::GetPlayerStatsOrdered(player))
      keys.push_back(key);
    EXPECT_EQ(keys, c.keys) << c.name;
  }
  // A player whose statistics were never set gives an empty list, whereas the default statistics
  // in the second case still give all twelve keys.
  EXPECT_TRUE(TrainingRepository::GetPlayerStatsOrdered(ObjPlayer{}).empty());
}

TEST_F(TrainingDataTest, BlocksReadTheirNumberTextsAndFilterByLevel) {
  core::App::Roster = ParseOrThrow("[]");
  // Four blocks, each with a different gap: the first is complete, the second has a price that is
  // no number, the third has no id, and the fourth has a plain number as its price and no gems
  // price.
  core::App::TrainingBlocks = ParseOrThrow(R"([
    {"trainingId": 401, "type": "daily", "training": "technical", "level": 4, "inside": 6,
     "outside": 3, "handle": 0, "rebound": 1, "defense": 2, "fitness": 0, "stamina": 1,
     "coins": "1,500", "ingots": "12"},
    {"trainingId": 402, "level": 4, "coins": "lots", "ingots": "1.000"},
    {"level": 4, "coins": "9"},
    {"trainingId": 301, "level": 3, "coins": 700}])");
  TrainingRepository& repository = TrainingRepository::Instance();
  const auto blocks = repository.GetTrainingBlocks();
  ASSERT_EQ(blocks.size(), 3u);  // the block without its id is left out
  const ObjTrainingBlocks& first = blocks[0];
  EXPECT_EQ(first.TrainingId, 401);
  EXPECT_EQ(first.Type, "daily");
  EXPECT_EQ(first.Training, "technical");
  EXPECT_EQ(first.Level, 4);
  EXPECT_EQ(first.Inside, 6);
  EXPECT_EQ(first.Outside, 3);
  EXPECT_EQ(first.Defense, 2);
  EXPECT_EQ(first.Stamina, 1);
  // The comma in "1,500" groups thousands, as the dot does in "1.000" further down; neither is
  // taken for a decimal sign.
  EXPECT_EQ(first.Coins, 1500);
  EXPECT_EQ(first.Ingots, 12);
  EXPECT_EQ(blocks[1].Coins, 0);  // not a number
  EXPECT_EQ(blocks[1].Ingots, 1000);
  EXPECT_EQ(blocks[1].Type, "");
  EXPECT_EQ(blocks[2].Coins, 700);  // a plain number reads too

  std::vector<int> ids;
  // The block without an id also has level 4 but must not come back through the level filter. The
  // two that remain keep the order in which they were sent.
  for (const auto& b : repository.GetLevelBlocks(4)) ids.push_back(b.TrainingId);
  EXPECT_EQ(ids, (std::vector<int>{401, 402}));
  EXPECT_TRUE(repository.GetLevelBlocks(7).empty());
  // Looking up an id gives an empty result when there is no such block, so it is asserted before
  // it is dereferenced.
  ASSERT_TRUE(repository.GetTraining(301));
  EXPECT_EQ(repository.GetTraining(301)->Level, 3);
  EXPECT_FALSE(repository.GetTraining(999));
  // Given directly to the filler, an object without an id throws, while GetTrainingBlocks above
  // returned the other blocks and dropped the bad one.
  EXPECT_THROW(TrainingFiller::FillTrainingBlocks(ParseOrThrow(R"({"level": 1})")), std::exception);
}

// The answer's player replaces each roster entry with his id, in place; an answer whose player
// does not read changes nothing and counts as a failure.
TEST_F(TrainingDataTest, APurchaseAnswerReplacesEveryEntryOfThatPlayer) {
  // The new inside value of 66 differs from the 60 in the roster, so it shows which entries were
  // replaced.
  const std::string player =
      R"({"players_id": 7, "name": "A", "age": 20, "positions": [1], "inside": 66,
          "fg3pm": 1, "fg3pa": 2, "fg3pper": 50, "trainings": {"isAvailableToTrain": false}})";
  struct Case {
    const char* name;
    std::string answer;
    int ok, ko;
    std::vector<int> inside;
  };
  // In the first case entries 0 and 2 both become 66, although one holds the id as the number 7
  // and the other as the text "7"; player 8 keeps his 50. An empty list as result is not a player,
  // so the roster stays as it was and only the failure callback runs.
  const Case cases[] = {
      {"the player", R"({"status": true, "result": )" + player + "}", 1, 0, {66, 50, 66}},
      {"no player", R"({"status": true, "result": []})", 0, 1, {60, 50, 60}},
  };
  for (const Case& c : cases) {
    // Built anew for each case, since a successful purchase changes it.
    core::App::Roster = ParseOrThrow(
        R"([{"players_id": 7, "inside": 60}, {"players_id": 8, "inside": 50},
            {"players_id": "7", "inside": 60}])");
    int ok = 0, ko = 0;
    repositories::gym::BuyTraining purchase;
    // The condition is added as 0 or 1, so a callback with the wrong player, or with one still
    // available to train, leaves the count at 0 and fails the case.
    purchase.CallbackBuyTrainingOk = [&ok](const ObjPlayer& p) {
      ok += p.PlayersId == 7 && !p.PlayerTrainings.IsAvailableToTrain;
    };
    purchase.CallbackBuyTrainingKo = [&ko] { ++ko; };
    // The answer is handed to the purchase directly, so no server or request is involved.
    purchase.RequestOk(ParseOrThrow(c.answer));
    EXPECT_EQ(ok, c.ok) << c.name;
    EXPECT_EQ(ko, c.ko) << c.name;
    std::vector<int> inside;
    for (const auto& e : core::App::Roster->Elements())
      inside.push_back(e->Get("inside")->AsInt32());
    EXPECT_EQ(inside, c.inside) << c.name;
  }
}

// Defense comes before rebound in these parameters, which matches the index order used for the
// highlights below: inside 0, outside 1, handle 2, defense 3, rebound 4.
ObjTrainingBlocks Block(int id, int inside, int outside, int handle, int defense, int rebound) {
  ObjTrainingBlocks b;
  b.TrainingId = id;
  b.Inside = inside;
  b.Outside = outside;
  b.Handle = handle;
  b.Defense = defense;
  b.Rebound = rebound;
  return b;
}

// A button buys the first of equal gains; the grid highlights the last of equal largest.
TEST_F(TrainingDataTest, ButtonsTakeTheFirstOfEqualGainsTheGridTheLast) {
  const std::vector<ObjTrainingBlocks> blocks = {Block(1, 2, 5, 5, 1, 0), Block(2, 6, 0, 0, 1, 4),
                                                 Block(3, 0, 5, 0, 1, 4)};
  struct Case {
    // A pointer to the field lets one search serve all five gains.
    std::int32_t ObjTrainingBlocks::*gain;
    int id;
  };
  // Outside is 5, 0, 5 over the three blocks and the first 5 wins, so block 1; rebound is 0, 4, 4,
  // so block 2; defense is 1 in all of them, so block 1 again.
  const Case cases[] = {{&ObjTrainingBlocks::Inside, 2},
                        {&ObjTrainingBlocks::Outside, 1},
                        {&ObjTrainingBlocks::Handle, 1},
                        {&ObjTrainingBlocks::Defense, 1},
                        {&ObjTrainingBlocks::Rebound, 2}};
  for (const Case& c : cases) {
    const ObjTrainingBlocks* best = TrainingBlockPrefab::BestBlock(blocks, c.gain);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->TrainingId, c.id);
  }
  // With no blocks there is nothing to buy and the result is null, so a caller has to check it
  // before use.
  EXPECT_EQ(TrainingBlockPrefab::BestBlock({}, &ObjTrainingBlocks::Inside), nullptr);

  struct Highlight {
    ObjTrainingBlocks block;
    int index;  // 0 inside .. 4 rebound
  };
  // In the first block outside and handle tie at 5 and the later one, index 2, is highlighted.
  // With all gains at 0 the same rule picks the last index, 4, so some gain is highlighted even
  // then.
  const Highlight highlights[] = {{Block(1, 2, 5, 5, 1, 0), 2},
                                  {Block(1, 6, 0, 0, 1, 4), 0},
                                  {Block(1, 0, 0, 0, 0, 0), 4},
                                  {Block(1, 1, 1, 0, 3, 3), 4}};
  for (const Highlight& h : highlights)
    EXPECT_EQ(DailyTrainings::HighlightedGain(h.block), h.index);
}

TEST_F(TrainingDataTest, PolygonGrowsByARisingStepAndStopsOnATickThatGrowsNothing) {
  // Six vertices: one with a target far away, one with a near target, and four at zero that must
  // not move.
  PlayerTrainingPrefab::Vertices targets{5, 0.3f, 0, 0, 0, 0};
  std::vector<float> distances(6, 0.f);
  float step = 0.01f;
  int ticks = 0;
  while (PlayerTrainingPrefab::GrowTick(distances, targets, step)) ++ticks;
  // GrowTick returns true while at least one vertex grew, so the loop counts 13 ticks and ends on
  // the next. The step rises by 0.01 before it is used, which makes the first growth 0.02. The
  // first vertex stops at 1.04 although its target is 5, so something other than the target limits
  // it.
  EXPECT_EQ(ticks, 13);                    // the 14th grew nothing
  EXPECT_NEAR(distances[0], 1.04f, 1e-4);  // 0.02 + 0.03 + ... + 0.14
  EXPECT_NEAR(distances[1], 0.35f, 1e-4);  // 0.02 + ... + 0.08: past its value by less than a step
  EXPECT_EQ(distances[2], 0.f);
  // The step starts at 0.01 and rises 14 times, so it goes up even on the last tick, the one that
  // grew nothing.
  EXPECT_NEAR(step, 0.15f, 1e-4);
}

// The divisor is the highest rating divided by the star value, and the rise times 100 is divided
// by it. From 60 to 66 with a divisor of 7 that is 600 / 7 = 85.7, cut to 85%. A real rise that
// would be cut to 0 shows 1% instead, and no rise or a fall gives no text at all.
TEST_F(TrainingDataTest, ArrowsShowTheRiseAsPercentOfTheScaleAtLeastOne) {
  struct Case {
    int maxRating;
    int before, after;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {98, 60, 66, "85%"},   // divisor 98 / 14 = 7
      {700, 60, 66, "12%"},  // divisor 50
      {98, 66, 66, std::nullopt}, {98, 66, 60, std::nullopt},
      {9800, 60, 61, "1%"},  // 1 x 100 / 700 is 0
  };
  for (const Case& c : cases) {
    // The rating scale is read from the market configuration, so it has to be in place before the
    // text is asked for.
    core::App::MarketConfiguration =
        ParseOrThrow(R"({"minRating": 30, "maxRating": )" + std::to_string(c.maxRating) +
                     R"(, "starValue": 14})");
    EXPECT_EQ(PlayerTrainingPrefab::ArrowText(c.before, c.after), c.text)
        << c.maxRating << " " << c.before << " to " << c.after;
  }
}

// Joining adds the points and the needs of the two statistics: 40 + 10 = 50 and 50 + 30 = 80. The
// level is not added; levels 3 and 4 give 3. The bar is then 50 x 100 / 80 = 62.5, cut to 62.
TEST_F(TrainingDataTest, JoinedStatisticsAndTheirBars) {
  ObjStatsStatus fgm, fga;
  fgm.StatLevel = 3;
  fgm.CurrentStatPoints = 40;
  fgm.PointsNeededToImprove = 50;
  fga.StatLevel = 4;
  fga.CurrentStatPoints = 10;
  fga.PointsNeededToImprove = 30;
  const ObjStatsStatus fg = ApplyTrainings::JoinPlayerStats(fgm, fga);
  EXPECT_EQ(fg.StatLevel, 3);
  EXPECT_EQ(fg.CurrentStatPoints, 50);
  EXPECT_EQ(fg.PointsNeededToImprove, 80);
  EXPECT_EQ(fg.StatLevelInitial, 0);
  EXPECT_EQ(ApplyTrainings::BarValue(fg), 62);
  struct Case {
    int points, needed;
    std::int64_t bar;
  };
  // The bar stays between 0 and 100: 70 of 50 would be 140 and is held at 100. A need of 0 gives
  // an empty bar, so there is no division by zero.
  const Case cases[] = {{0, 50, 0}, {50, 50, 100}, {70, 50, 100}, {7, 0, 0}};
  for (const Case& c : cases) {
    ObjStatsStatus s;
    s.CurrentStatPoints = c.points;
    s.PointsNeededToImprove = c.needed;
    EXPECT_EQ(ApplyTrainings::BarValue(s), c.bar) << c.points << " / " << c.needed;
  }
}

// The limit is inclusive: 24 still shows the tag and 25 is the first age without it.
TEST_F(TrainingDataTest, ThePotentialTagIsForPlayersOf24AndYounger) {
  EXPECT_TRUE(PlayerTrainingPrefab::ShowsPotential(19));
  EXPECT_TRUE(PlayerTrainingPrefab::ShowsPotential(24));
  EXPECT_FALSE(PlayerTrainingPrefab::ShowsPotential(25));
}

}  // namespace
