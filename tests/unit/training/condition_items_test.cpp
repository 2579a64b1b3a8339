// The condition-item queries on a roster that lists a player twice, and the local perfect
// marks as they show in the roster's JSON.
#include <gtest/gtest.h>

#include <string>

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "support/store_test.h"
#include "training/repositories/condition_items_repository.h"

namespace {

using core::utilities::JsonHelper;
using engine::json::ParseOrThrow;
using repositories::conditionItems::ConditionItemsRepository;

std::string Player(int id, int injuryNeed, int morale) {
  return R"({"players_id": )" + std::to_string(id) +
         R"(, "conditions": {"injuries": {"quantity": 12, "itemEffect": 10, "strikeItemsToComplete": )" +
         std::to_string(injuryNeed) + R"(}, "morales": {"quantity": )" + std::to_string(morale) +
         R"(, "itemEffect": 5, "strikeItemsToComplete": 3}, "rests": {"quantity": 40,
         "itemEffect": 5, "strikeItemsToComplete": 12}}})";
}

class ConditionItemsTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    core::App::TeamInfo = ParseOrThrow(R"({"teamId": 101})");
    core::App::ConditionItems = ParseOrThrow(R"({"rests": {"totalItems": 3}, "morales": {}})");
    // Player 1 twice, with different needs.
    core::App::Roster = ParseOrThrow("[" + Player(1, 60, 99) + "," + Player(2, 0, 100) + "," +
                                     Player(1, 5, 10) + "]");
  }
  static engine::json::Node Condition(int at, const char* kind) {
    return JsonHelper::GetData(JsonHelper::GetData(core::App::Roster->At(at), "conditions"), kind);
  }
};

TEST_F(ConditionItemsTest, OnePlayerIsTheFirstEntryAndAListCountsEachEntryOnce) {
  auto& repo = ConditionItemsRepository::Instance();
  EXPECT_EQ(repo.GetInjuriesNeededForPlayer(1), 60);  // not 65: the first entry only
  EXPECT_EQ(repo.GetMoralesNeededForPlayer(1), 3);
  EXPECT_EQ(repo.GetRestsNeededForPlayer(1), 12);
  EXPECT_EQ(repo.GetInjuriesNeededForPlayer(42), 0);        // outside the roster
  EXPECT_EQ(repo.GetInjuriesNeededForPlayers({1, 1}), 65);  // both roster entries, once each
  EXPECT_EQ(repo.GetInjuriedPlayersCount({1, 2, 1}), 2);
  EXPECT_EQ(repo.GetMoralesPlayersStatus({1, 2}), 69);  // (99 + 100 + 10) / 3, truncated
  EXPECT_EQ(repo.GetMoralesPlayersStatus({42}), 0);     // no listed player: no mean to take
  // Stocks: a kind missing or an empty object reads 0.
  EXPECT_EQ(repo.GetRests().TotalItems, 3);
  EXPECT_EQ(repo.GetMorale().TotalItems, 0);
  EXPECT_EQ(repo.GetInjuries().TotalItems, 0);
}

TEST_F(ConditionItemsTest, PerfectMarksEditEveryEntryOfThatIdInTheRoster) {
  auto& repo = ConditionItemsRepository::Instance();
  repo.SetLocallyPlayerInjuriesAsPerfect(1);
  repo.SetLocallyPlayerRestAsPerfect(1);
  repo.SetLocallyPlayerMoralesAsPerfect(2);
  for (int at : {0, 2}) {
    EXPECT_EQ(JsonHelper::GetInt(Condition(at, "injuries"), "quantity", -1), 0) << at;
    EXPECT_EQ(JsonHelper::GetInt(Condition(at, "injuries"), "strikeItemsToComplete", -1), 0);
    EXPECT_EQ(JsonHelper::GetInt(Condition(at, "injuries"), "itemEffect", -1), 10);  // untouched
    EXPECT_EQ(JsonHelper::GetInt(Condition(at, "rests"), "quantity", -1), 100);
    EXPECT_EQ(JsonHelper::GetInt(Condition(at, "rests"), "strikeItemsToComplete", -1), 0);
    EXPECT_EQ(JsonHelper::GetInt(Condition(at, "morales"), "quantity", -1), at == 0 ? 99 : 10);
  }
  EXPECT_EQ(JsonHelper::GetInt(Condition(1, "morales"), "quantity", -1), 100);
  EXPECT_EQ(JsonHelper::GetInt(Condition(1, "morales"), "strikeItemsToComplete", -1), 0);
  EXPECT_EQ(repo.GetRests().TotalItems, 3);  // the stock is not touched

  // A walk that meets an entry without the kind stops there and keeps what it edited.
  core::App::Roster =
      ParseOrThrow("[" + Player(1, 60, 99) + R"(, {"players_id": 1, "conditions": {}}, )" +
                   Player(1, 5, 10) + "]");
  engine::LogCapture log;
  repo.SetLocallyPlayerInjuriesAsPerfect(1);
  EXPECT_TRUE(log.Contains("error"));
  EXPECT_EQ(JsonHelper::GetInt(Condition(0, "injuries"), "quantity", -1), 0);
  EXPECT_EQ(JsonHelper::GetInt(Condition(2, "injuries"), "quantity", -1), 12);
}

}  // namespace
