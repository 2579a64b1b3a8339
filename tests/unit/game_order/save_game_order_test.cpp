// Saving the game order against the test server: the form sent, the reload after a default
// save, the per-match path, overlapping saves and a refused save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app_core/app.h"
#include "game_order/repositories/game_order_repository.h"
#include "support/policy_road_fixture.h"

using repositories::gameOrder::GameOrderRepository;
using repositories::gameOrder::objects::ObjGameOrder;
using repositories::gameOrder::objects::ObjLineUpPlayer;
using Form = std::vector<std::pair<std::string, std::string>>;

namespace {

// Sends game orders through GameOrderRepository to the test server and judges them by the requests
// the server recorded. Order builds a line-up, GetObjToPost turns it into a body, and
// SaveGameOrder or SaveGameOrderForMatch posts it and later runs the given action. Saves are
// asynchronous, so a test runs the loop with RunUntil before it checks anything. A default save
// also reloads the order into core::App::GameOrderConfig, while a per-match or refused save must
// leave that node alone.
ObjLineUpPlayer Entry(int slot, int id) {
  ObjLineUpPlayer e;
  e.Position = slot;
  e.PlayerId = id;
  return e;
}

// Ten slots, player 1001 + slot in each; `empty` slots hold nobody.
ObjGameOrder Order(std::vector<int> empty = {}) {
  ObjGameOrder order;
  for (int slot = 0; slot < 10; ++slot) {
    // An empty slot keeps its entry with id 0 instead of being left out. Order({1}) has 0 in slot
    // 1 and 1003 in slot 2, so the later slots do not shift.
    const bool none = std::find(empty.begin(), empty.end(), slot) != empty.end();
    (slot < 5 ? order.Starters : order.Bench1).push_back(Entry(slot, none ? 0 : 1001 + slot));
  }
  order.Tactics.Offensive = "inside";
  order.Tactics.Speed = "fast";
  order.Tactics.Trap = "normal";
  order.Tactics.Pressure = "often";
  return order;
}

class SaveGameOrderTest : public PolicyRoadTest {};

TEST_F(SaveGameOrderTest, TheFormOfTheBody) {
  ObjGameOrder two;
  // The empty second slot is not sent but still uses up index 1, so the bench player goes out as
  // player[2]. Its position field carries the slot number 5, not the index.
  two.Starters = {Entry(0, 11), Entry(1, 0)};
  two.Bench1 = {Entry(5, 12)};
  two.Tactics.Shooter1PlayersId = 11;
  two.Tactics.Offensive = "outside";
  two.Tactics.Speed = "slow";
  const auto body = GameOrderRepository::GetObjToPost(two, 9025);
  bool done = false;
  // The action writes to a local variable, so the test must wait for it before going out of scope.
  GameOrderRepository::Instance().SaveGameOrderForMatch(body, [&done] { done = true; });
  ASSERT_TRUE(RunUntil([&done] { return done; }));
  const auto sent = RequestsTo("/v1/user/gameOrderForMatchPositions");
  ASSERT_EQ(sent.size(), 1u);
  // The order of the fields is compared as well. Shooters that were not set go out as "0", tactics
  // that were not set as empty text, and team_id is added although the order does not contain it.
  EXPECT_EQ(sent[0].form, (Form{{"scheduler_central_id", "9025"},
                                {"team_id", "101"},
                                {"shooter_1", "11"},
                                {"shooter_2", "0"},
                                {"shooter_3", "0"},
                                {"offensive", "outside"},
                                {"speed", "slow"},
                                {"trap", ""},
                                {"pressure", ""},
                                {"player[0][position]", "0"},
                                {"player[0][players_id]", "11"},
                                {"player[2][position]", "5"},
                                {"player[2][players_id]", "12"}}));
}

TEST_F(SaveGameOrderTest, ListIndicesCountEverySlot) {
  struct Case {
    const char* name;
    std::vector<int> empty;
    std::vector<int> indices;  // of the sent entries, each twice (position, then players_id)
  } cases[] = {
      {"ten filled slots", {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"the second starter slot empty", {1}, {0, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    // No match number is passed, which makes this the body of a default save.
    const auto body = GameOrderRepository::GetObjToPost(Order(c.empty));
    Form expected;
    for (int i : c.indices) {
      // Order fills slots 0 to 9 in sequence, so index and position are equal here and the player
      // is 1001 plus the index.
      expected.emplace_back("player[" + std::to_string(i) + "][position]", std::to_string(i));
      expected.emplace_back("player[" + std::to_string(i) + "][players_id]",
                            std::to_string(1001 + i));
    }
    Form got;
    // Held in a named variable so that the form outlives the loop over its entries.
    const engine::net::Form form = body.GetWwwForm();
    for (const auto& [key, value] : form.Entries()) {
      if (key.rfind("player[", 0) == 0) got.emplace_back(key, value);
    }
    EXPECT_EQ(got, expected) << c.name;
  }
}

TEST_F(SaveGameOrderTest, DefaultSaveReloadsTheDefaultOrder) {
  bool done = false;
  bool reloadedBeforeAction = false;
  const auto body = GameOrderRepository::GetObjToPost(Order({1}));
  auto& repo = GameOrderRepository::Instance();  // its blocking first load, before the save
  // Counted after the instance exists, since its first load asks the same path and would otherwise
  // be taken for part of the save.
  const std::size_t earlier = RequestsTo("/v1/user/gameOrderPositions").size();
  repo.SaveGameOrder(body, [&] {
    done = true;
    // Checked inside the action itself: both the POST and the reloading GET must have reached the
    // server before the action runs.
    reloadedBeforeAction = RequestsTo("/v1/user/gameOrderPositions").size() == earlier + 2;
  });
  ASSERT_TRUE(RunUntil([&done] { return done; }));
  EXPECT_TRUE(reloadedBeforeAction);
  auto calls = RequestsTo("/v1/user/gameOrderPositions");
  // Drops the requests made before the save, leaving its own POST and GET at 0 and 1.
  calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(earlier));
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "POST");
  ASSERT_FALSE(calls[0].form.empty());
  EXPECT_EQ(calls[0].form[0], (std::pair<std::string, std::string>{"scheduler_central_id", "0"}));
  for (const char* shooter : {"shooter_1", "shooter_2", "shooter_3"}) {
    EXPECT_NE(std::find(calls[0].form.begin(), calls[0].form.end(),
                        std::pair<std::string, std::string>{shooter, "0"}),
              calls[0].form.end())
        << shooter;
  }
  EXPECT_EQ(calls[1].method, "GET");
  // What was saved is what the store now holds.
  const auto order = GameOrderRepository::Instance().GetGameOrder();
  // Slot 1 was empty and was not sent, so four starters come back and the second one is 1003 from
  // slot 2.
  ASSERT_EQ(order.Starters.size(), 4u);
  EXPECT_EQ(order.Starters[1].PlayerId, 1003);
  EXPECT_EQ(order.Tactics.Pressure, "often");
  EXPECT_TRUE(policy_->failures.empty());
}

TEST_F(SaveGameOrderTest, PerMatchSaveLeavesTheDefaultOrder) {
  // With no configuration held, the next GetGameOrder has to ask the server, which gives a fresh
  // order to compare with later.
  core::App::GameOrderConfig = nullptr;
  const auto before = GameOrderRepository::Instance().GetGameOrder();  // blocking reload
  const engine::json::Node held = core::App::GameOrderConfig;
  bool done = false;
  GameOrderRepository::Instance().SaveGameOrderForMatch(
      GameOrderRepository::GetObjToPost(Order({0, 1, 2}), 9025), [&done] { done = true; });
  ASSERT_TRUE(RunUntil([&done] { return done; }));
  // Runs out whatever is still pending, so that a late reload would show up in the checks below.
  ASSERT_TRUE(Drain());
  EXPECT_EQ(core::App::GameOrderConfig, held);
  EXPECT_EQ(RequestsTo("/v1/user/gameOrderPositions").size(), 1u);  // the first reload only
  const auto sent = RequestsTo("/v1/user/gameOrderForMatchPositions");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].form[0], (std::pair<std::string, std::string>{"scheduler_central_id", "9025"}));

  // The match's own order is read back by the per-match fetch.
  repositories::gameOrder::GameOrderForMatchRepository forMatch;
  repositories::ServerConexion::request::posts::ObjPostGetGameOrderForMatch ask;
  ask.TeamId = 101;
  ask.SchedulerCentral = 9025;
  const auto match = forMatch.GetGameOrderForMatch(ask);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->Starters.size(), 2u);
  EXPECT_EQ(match->Tactics.Speed, "fast");

  // The default order, read again from the server, is still the one from before the save.
  core::App::GameOrderConfig = nullptr;
  const auto after = GameOrderRepository::Instance().GetGameOrder();
  // The default has five starters and the saved match order two, so an overwritten default could
  // not pass unnoticed.
  ASSERT_EQ(before.Starters.size(), 5u);
  EXPECT_EQ(after.Starters.size(), before.Starters.size());
  EXPECT_EQ(after.Bench1.size(), before.Bench1.size());
  EXPECT_NE(after.Tactics.Speed, "fast");
  EXPECT_EQ(after.Tactics.Speed, before.Tactics.Speed);
}

TEST_F(SaveGameOrderTest, OverlappingSavesReachTheirOwnActions) {
  std::vector<std::string> ran;
  auto& repo = GameOrderRepository::Instance();
  repo.SaveGameOrder(GameOrderRepository::GetObjToPost(Order()),
                     [&ran] { ran.push_back("first"); });
  // Started before the first save has been waited for, so both can be under way together and each
  // must still run its own action.
  repo.SaveGameOrder(GameOrderRepository::GetObjToPost(Order({3})),
                     [&ran] { ran.push_back("second"); });
  ASSERT_TRUE(RunUntil([&ran] { return ran.size() == 2; }));
  ASSERT_TRUE(Drain());
  // Either save may finish first, so only the set of actions is compared and not their order.
  std::sort(ran.begin(), ran.end());
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SaveGameOrderTest, ARefusedSaveRunsNothingAndReloadsNothing) {
  // Loading the order first makes sure there is a configuration that the refused save could
  // wrongly replace.
  const auto shown = GameOrderRepository::Instance().GetGameOrder();
  const engine::json::Node held = core::App::GameOrderConfig;
  testserver::Override refuse;
  refuse.status = 500;
  refuse.body = R"({"status": false, "error": {"code": 500, "message": "down"}})";
  server_.SetOverride("POST", "/v1/user/gameOrderPositions", refuse);
  // Counts only GETs, because the refused POST goes to the same path and is expected. Each match
  // adds 1 to the total.
  const auto gets = [this] {
    std::size_t n = 0;
    for (const auto& r : RequestsTo("/v1/user/gameOrderPositions")) n += r.method == "GET";
    return n;
  };
  const std::size_t getsBefore = gets();
  bool ran = false;
  GameOrderRepository::Instance().SaveGameOrder(GameOrderRepository::GetObjToPost(Order({0})),
                                                [&ran] { ran = true; });
  // The action must not run on a refusal, so the recorded failure is the sign that the answer has
  // arrived.
  ASSERT_TRUE(RunUntil([this] { return !policy_->failures.empty(); }));
  ASSERT_TRUE(Drain());
  EXPECT_FALSE(ran);
  EXPECT_EQ(core::App::GameOrderConfig, held);
  EXPECT_EQ(gets(), getsBefore);
  EXPECT_EQ(shown.Starters.size(), 5u);
  ASSERT_EQ(policy_->failures.size(), 1u);
  EXPECT_EQ(policy_->failures[0].Code, 500);
}

}  // namespace
