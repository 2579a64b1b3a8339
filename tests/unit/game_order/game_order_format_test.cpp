// Reading game orders: slots, counts, reserve, tactics, shooters, rating positions, failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/json/json.h"
#include "game_order/repositories/game_order_repository.h"
#include "support/engine_test.h"

using core::exceptions::MissingValueException;
using repositories::gameOrder::GameOrderRepository;

namespace {

// Builds one roster entry as JSON. Only the id and the general rating vary, so the rating alone
// tells the reserve players apart.
std::string Player(int id, int general) {
  return R"({"players_id": )" + std::to_string(id) + R"(, "general": )" + std::to_string(general) +
         R"(, "fg3pm": 1, "fg3pa": 3, "fg3pper": 33, "positions": [0]})";
}

// Mixes the accepted forms on purpose: shooter ids as text, number and null, and tactics in mixed
// case. It is a fragment without outer braces, to be joined into a larger object.
constexpr const char* kConfig =
    R"("teamConfig": {"shooter1PlayerId": "1001", "shooter2PlayerId": 1002,
                      "shooter3PlayerId": null, "offensive": "Inside", "speed": "NORMAL",
                      "trap": null, "pressure": "often"})";

class GameOrderFormatTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    core::Garbage::Clean();
    // Fourteen players; ten in the line-up, one more at slot 12; four left, generals 60..63.
    std::string roster = "[";
    for (int i = 1; i <= 14; ++i) {
      // Players 1011 to 1014 get 61, 63, 60 and 63: out of order and with one tie, so that the
      // sorting of the reserve can be seen.
      const int general = i <= 10 ? 80 : (i == 11 ? 61 : (i == 12 ? 63 : (i == 13 ? 60 : 63)));
      roster += (i > 1 ? "," : "") + Player(1000 + i, general);
    }
    core::App::Roster = engine::json::ParseOrThrow(roster + "]");
    std::string players;
    for (int slot = 0; slot < 10; ++slot) {
      // Slot n holds player 1001 + n. Slot 6 sends its id as text to check that both forms are
      // read.
      players += (slot ? "," : "") + std::string(R"({"position": )") + std::to_string(slot) +
                 R"(, "playersId": )" + (slot == 6 ? "\"1007\"" : std::to_string(1001 + slot)) +
                 "}";
    }
    // Player 1015 is not in the roster, which ends at 1014, and slot 12 is beyond the ten line-up
    // slots. The second entry has no readable number in either member.
    players += R"(, {"position": 12, "playersId": 1015}, {"position": "x", "playersId": "none"})";
    core::App::GameOrderConfig = engine::json::ParseOrThrow(
        R"({"lineUp": {"startersNum": 5, "startersPositions": 5, "benchNum": "5", "players": [)" +
        players + "]}, " + kConfig + "}");
    // Comes last, once the roster and the order it works with are in place.
    GameOrderRepository::Instance().SetGameOrderVar();
  }
  void TearDown() override {
    core::Garbage::Clean();
    // This static member belongs to the repository, so it is reset apart from the cleaning above;
    // otherwise the order would still be there for the next test.
    GameOrderRepository::GameOrderConfig = nullptr;
    EngineTest::TearDown();
  }
};

TEST_F(GameOrderFormatTest, SlotsReserveAndTactics) {
  auto& repo = GameOrderRepository::Instance();
  const auto order = repo.GetGameOrder();
  // The unreadable entry reads slot 0, player 0: an empty starter kept in JSON order.
  ASSERT_EQ(order.Starters.size(), 6u);
  EXPECT_EQ(order.Starters.back().PlayerId, 0);
  ASSERT_EQ(order.Bench1.size(), 5u);
  EXPECT_EQ(order.Bench1[1].PlayerId, 1007);  // sent as text
  EXPECT_FALSE(repo.IsPlayerStarter(1015));
  EXPECT_TRUE(repo.IsPlayerInGameOrder(1015));
  // 1015 stands at slot 12: neither starter nor bench, and not in the reserve.
  EXPECT_EQ(order.Reserve, (std::vector<std::int32_t>{1012, 1014, 1011, 1013}));
  EXPECT_EQ(order.Tactics.Shooter1PlayersId, 1001);
  EXPECT_EQ(order.Tactics.Shooter3PlayersId, 0);
  EXPECT_EQ(order.Tactics.Offensive, "inside");
  EXPECT_EQ(order.Tactics.Speed, "normal");
  EXPECT_EQ(order.Tactics.Trap, "");
  // The key is the shooter's number counted from 1, so 0 is free to mean that the player is not a
  // shooter.
  EXPECT_EQ(GameOrderRepository::GetShooterKey(order, 1002), 2);
  EXPECT_EQ(GameOrderRepository::GetShooterKey(order, 1005), 0);
  EXPECT_FALSE(repo.IsInLineUp(12));
  EXPECT_EQ(repo.GetStarterPosition(1004), 3);
  EXPECT_EQ(repo.GetPositionPlayer(12), 1015);
  EXPECT_EQ(GameOrderRepository::GetPositionName(4), "C");

  // An order passed in explicitly gets no reserve, even though it is the same JSON that gave four
  // players above.
  EXPECT_TRUE(repo.GetGameOrder(core::App::GameOrderConfig).Reserve.empty());
}

TEST_F(GameOrderFormatTest, RatingPositionsAndFailingLookUps) {
  // Bench slots are rated as the starter position they back up: 7 - 5 = 2 and 9 - 5 = 4. The value
  // -1 passes through unchanged, while 10 is past the bench and throws.
  const std::pair<int, int> cases[] = {{0, 0}, {3, 3}, {7, 2}, {9, 4}, {5, 0}, {-1, -1}};
  for (const auto& [slot, rated] : cases) {
    EXPECT_EQ(GameOrderRepository::GetPositionToRate(slot), rated) << "slot " << slot;
  }
  EXPECT_THROW(GameOrderRepository::GetPositionToRate(10), MissingValueException);
  auto& repo = GameOrderRepository::Instance();
  // 1006 sits at slot 5, the first bench slot, so the player is in the order but has no starter
  // position.
  EXPECT_THROW(repo.GetStarterPosition(1006), MissingValueException);
  EXPECT_THROW(repo.GetPositionPlayer(11), MissingValueException);
  EXPECT_THROW(GameOrderRepository::GetPositionName(5), MissingValueException);
}

TEST_F(GameOrderFormatTest, RequiredMembers) {
  auto& repo = GameOrderRepository::Instance();
  // In turn these lack "lineUp", "players", "teamConfig" and, in the last one, only "pressure". A
  // null tactic is accepted, as kConfig shows with "trap", but an absent one is not.
  const char* broken[] = {
      R"({"teamConfig": {}})",
      R"({"lineUp": {}, "teamConfig": {}})",
      R"({"lineUp": {"players": []}})",
      R"({"lineUp": {"players": []}, "teamConfig": {"shooter1PlayerId": 1, "shooter2PlayerId": 2,
          "shooter3PlayerId": 3, "offensive": "inside", "speed": "fast", "trap": "often"}})",
  };
  for (const char* text : broken) {
    EXPECT_THROW(repo.GetGameOrder(engine::json::ParseOrThrow(text)), MissingValueException)
        << text;
  }
  // Counts and entries missing or null read 0.
  const auto order = repo.GetGameOrder(engine::json::ParseOrThrow(
      std::string(R"({"lineUp": {"startersPositions": null, "players": [{}]}, )") + kConfig + "}"));
  // The empty entry reads slot 0, yet with zero starter positions and zero bench places even slot
  // 0 belongs to neither list.
  EXPECT_TRUE(order.Starters.empty());
  EXPECT_TRUE(order.Bench1.empty());
  EXPECT_EQ(repo.GetStruct().BenchNum, 0);
}

}  // namespace

namespace {

TEST_F(GameOrderFormatTest, RepairOfTheOlderShape) {
  // Slots are named keys here instead of a list. The order holds an id outside the roster (9999),
  // repeated ids (1001 and 1002), a zero and a null, each of which has to end as null.
  const engine::json::Node old = engine::json::ParseOrThrow(
      R"({"lineUp": {"starter_c": 1001, "starter_pf": 9999, "starter_sf": 1001, "starter_sg": null,
                     "starter_pg": 1002, "bench1_c": 1003, "bench1_pf": 1002, "bench1_sf": 0,
                     "bench1_sg": 1004, "bench1_pg": 1005, "bench2_c": 1006, "bench2_pg": 1007},
          "teamConfig": {"shooter1PlayerId": 1001, "shooter2PlayerId": 8888,
                         "shooter3PlayerId": 1003}})");
  auto& repo = GameOrderRepository::Instance();
  repo.RepairGameOrder(old);
  EXPECT_EQ(GameOrderRepository::GameOrderConfig, old);  // made current
  // Read from the node that was passed in, so the checks below also show that the repair changes
  // that node in place.
  const engine::json::Node lineUp = old->Get("lineUp");
  struct Case {
    const char* key;
    int id;  // 0: null
  } cases[] = {
      {"starter_c", 1001},  {"starter_pf", 0},   {"starter_sf", 0}, {"starter_sg", 0},
      {"starter_pg", 1002}, {"bench1_c", 1003},  {"bench1_pf", 0},  {"bench1_sf", 0},
      {"bench1_sg", 1004},  {"bench1_pg", 1005}, {"bench2_c", 0},   {"bench2_pg", 0},
  };
  for (const auto& c : cases) {
    const engine::json::Node value = lineUp->Get(c.key);
    EXPECT_EQ(value ? value->AsInt32() : 0, c.id) << c.key;
    // A cleared slot keeps its key with a null value; the value check alone could not tell that
    // from a removed key.
    EXPECT_TRUE(lineUp->Contains(c.key)) << c.key;
  }
  EXPECT_EQ(old->Get("teamConfig")->Get("shooter1PlayerId")->AsInt32(), 1001);
  // Shooters are held to the roster too: 8888 is unknown and becomes null, while 1001 stays.
  EXPECT_FALSE(old->Get("teamConfig")->Get("shooter2PlayerId"));
}

}  // namespace
