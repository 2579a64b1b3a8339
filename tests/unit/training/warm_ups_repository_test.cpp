// The warm-up and intensifier counts: coach-level filters, capacity, sums and the units that
// pending matches hold.
#include "training/repositories/warm_ups_repository.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/json/json.h"
#include "support/store_test.h"

namespace {

using engine::json::ParseOrThrow;
using repositories::trainings::IntensifiersRepository;
using repositories::trainings::WarmUpReservations;
using repositories::trainings::WarmUpsRepository;
using repositories::trainings::objects::ObjWarmUpReserved;

// Builds the JSON of one kind with no units in production. Kind("blocks", 1, 10, 2) gives level 1,
// a maximum of 10 and 2 units owned. The code is pasted between quotes as it is, so it must not
// contain characters that JSON needs escaped.
std::string Kind(const std::string& code, int minLevel, int cumulativeMax, int owned) {
  return R"({"code": ")" + code + R"(", "warmUpConfig": {"minLevel": )" + std::to_string(minLevel) +
         R"(, "cumulativeMax": )" + std::to_string(cumulativeMax) +
         R"(, "stats": {}}, "warmUpCumulative": {"code": ")" + code + R"(", "total": )" +
         std::to_string(owned) + R"(}, "warmUpCreating": {"code": ")" + code + R"(", "total": 0}})";
}

// Reduces records to their codes, so that one comparison covers which kinds are in a list and in
// what order.
std::vector<std::string> Codes(const std::vector<repositories::trainings::objects::ObjWarmUp>& l) {
  std::vector<std::string> out;
  for (const auto& kind : l) out.push_back(kind.Code);
  return out;
}

class WarmUpsRepositoryTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // Coach level 3 lies between the levels of the kinds below: 1 and 3 are open, 4 and 5 are
    // locked. Changing it changes the expected lists and sums of the level test.
    core::App::UserLevels = ParseOrThrow(R"({"coach": {"level": 3, "remainingTime": 0,
      "coins": 0, "ingots": 0, "status": "NORMAL", "capacity": 0, "time": 0}})");
    core::App::WarmsUpCreating = ParseOrThrow(R"({"warmUpCreating": [], "gemsToEndAll": 0})");
    core::App::WarmsUpConfig =
        ParseOrThrow("[" + Kind("blocks", 1, 10, 2) + "," + Kind("fieldGoals", 3, 5, 4) + "," +
                     Kind("defense", 4, 20, 7) + "]");
    core::App::IntensifiersConfig = ParseOrThrow("[" + Kind("rebSpecial", 3, 0, 3) + "," +
                                                 Kind("handleSpecial", 5, 0, 2) + "]");
  }
  void TearDown() override {
    // The source is set through a static function and outlives the fixture object, so it is
    // removed here, or the next test would see these reservations.
    WarmUpReservations::SetSource(nullptr);
    StoreTest::TearDown();
  }
  void Reserve(std::vector<ObjWarmUpReserved> reserved) {
    // The lambda holds its own copy of the list, so the source still works after the caller's
    // vector is gone.
    WarmUpReservations::SetSource([reserved] { return reserved; });
  }
  static ObjWarmUpReserved Held(std::string code, int number) {
    ObjWarmUpReserved r;
    r.Code = std::move(code);
    r.Number = number;
    return r;
  }
};

TEST_F(WarmUpsRepositoryTest, AnEmptyListCountsNothing) {
  // These lists replace the ones from SetUp. With nothing to add up, the sums must come out as
  // zero.
  core::App::WarmsUpConfig = ParseOrThrow("[]");
  core::App::IntensifiersConfig = ParseOrThrow("[]");
  auto& warmUps = WarmUpsRepository::Instance();
  EXPECT_TRUE(warmUps.GetAll().empty());
  EXPECT_TRUE(warmUps.GetAllAvailable().empty());
  EXPECT_TRUE(warmUps.GetMyLevelWarmUps().empty());
  EXPECT_EQ(warmUps.MaxWarmUpsToHave(), 0);
  EXPECT_EQ(warmUps.WarmUpsAcumulated(), 0);
  EXPECT_EQ(IntensifiersRepository::Instance().Count(), 0);
  EXPECT_EQ(IntensifiersRepository::Instance().TotalIntensifiersCount(), 0);
}

TEST_F(WarmUpsRepositoryTest, TheCoachLevelUnlocksKindsAndCapacity) {
  auto& warmUps = WarmUpsRepository::Instance();
  // A kind whose level equals the coach's counts as open: "fieldGoals" needs 3 and the coach has
  // 3.
  EXPECT_EQ(Codes(warmUps.GetMyLevelWarmUps()), (std::vector<std::string>{"blocks", "fieldGoals"}));
  EXPECT_EQ(Codes(warmUps.GetAboveMyLevelWarmUps()), (std::vector<std::string>{"defense"}));
  // Capacity adds up the open kinds only: 10 for "blocks" and 5 for "fieldGoals", without the 20
  // of the locked "defense".
  EXPECT_EQ(warmUps.MaxWarmUpsToHave(), 15);
  EXPECT_EQ(warmUps.WarmUpsAcumulated(), 13);  // the locked kind's units too
  auto& intensifiers = IntensifiersRepository::Instance();
  // The two counts differ in the level filter. This one takes only "rebSpecial", with 3 units;
  // Count also adds the 2 of the locked "handleSpecial", which makes 5.
  EXPECT_EQ(intensifiers.TotalIntensifiersCount(), 3);
  EXPECT_EQ(intensifiers.Count(), 5);
}

TEST_F(WarmUpsRepositoryTest, PendingMatchesHoldUnits) {
  // The numbers are the units left after the reservations. Several for one code add up: 4 - 1 - 2
  // = 1. The result is not held at zero: 4 - 6 = -2. The code must match in its letter case, so
  // "FIELDGOALS" takes nothing from "fieldGoals".
  struct Case {
    const char* name;
    std::vector<ObjWarmUpReserved> reserved;
    int fieldGoals, blocks, rebSpecial;
  } cases[] = {
      {"nothing pending", {}, 4, 2, 3},
      {"two matches", {Held("fieldGoals", 1), Held("fieldGoals", 2)}, 1, 2, 3},
      {"more than owned", {Held("fieldGoals", 6)}, -2, 2, 3},
      {"another case", {Held("FIELDGOALS", 1)}, 4, 2, 3},
      {"both repositories", {Held("rebSpecial", 2), Held("blocks", 1)}, 4, 1, 1},
  };
  for (const auto& c : cases) {
    Reserve(c.reserved);
    auto& warmUps = WarmUpsRepository::Instance();
    const auto available = warmUps.GetAllAvailable();
    // The list keeps locked kinds and the store's order, and the indexes used below depend on
    // that.
    ASSERT_EQ(Codes(available), (std::vector<std::string>{"blocks", "fieldGoals", "defense"}));
    EXPECT_EQ(WarmUpsRepository::GetWarmUpAvailableTotal(available[1]), c.fieldGoals) << c.name;
    EXPECT_EQ(WarmUpsRepository::GetWarmUpAvailableTotal(available[0]), c.blocks) << c.name;
    EXPECT_EQ(available[2].WarmUpCumulative.Total, 7) << c.name;
    // The record handed back already carries the reduced total: in the last case 3 - 2 = 1.
    EXPECT_EQ(
        IntensifiersRepository::Instance().GetAllBaseClassAvailable()[0].WarmUpCumulative.Total,
        c.rebSpecial)
        << c.name;
    // Reservations lower only the available records. The sum and the plain list keep the owned
    // units, here 2 + 4 + 7 = 13 and 4, so nothing is taken off twice from one case to the next.
    EXPECT_EQ(warmUps.WarmUpsAcumulated(), 13) << c.name;
    EXPECT_EQ(warmUps.GetAll()[1].WarmUpCumulative.Total, 4) << c.name;
  }
}

TEST_F(WarmUpsRepositoryTest, CodesAndLookUps) {
  auto& warmUps = WarmUpsRepository::Instance();
  auto& intensifiers = IntensifiersRepository::Instance();
  struct Case {
    const char* code;
    bool warmUp, intensifier;
  } cases[] = {{"fieldGoals", true, false},
               {"FIELDGOALS", true, false},
               {"rebspecial", false, true},
               {"steals", false, false},
               {"", false, false}};
  for (const auto& c : cases) {
    // These two checks ignore letter case, unlike the look-up by code further down.
    EXPECT_EQ(warmUps.IsCodeWarmUp(c.code), c.warmUp) << c.code;
    EXPECT_EQ(intensifiers.IsCodeIntensifier(c.code), c.intensifier) << c.code;
  }
  EXPECT_EQ(warmUps.GetWarmUpByCode("defense").WarmUpConfig.CumulativeMax, 20);
  // The look-up is exact, and an unknown code gives a record with an empty Code instead of an
  // error, so a caller can tell a miss by that.
  EXPECT_EQ(warmUps.GetWarmUpByCode("Defense").Code, "");
  // The base list is not filtered by level: "handleSpecial" needs level 5 and is still there.
  EXPECT_EQ(Codes(intensifiers.GetAllBaseClass()),
            (std::vector<std::string>{"rebSpecial", "handleSpecial"}));
}

TEST_F(WarmUpsRepositoryTest, TheQueueInItsOrder) {
  core::App::WarmsUpCreating = ParseOrThrow(R"({"gemsToEndAll": 4, "warmUpCreating": [
    {"code": "blocks", "timeToFinish": 900}, {"code": "fieldGoals", "timeToFinish": 2700}]})");
  const auto queue = WarmUpsRepository::Instance().GetAllCreating();
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].Code, "blocks");
  EXPECT_EQ(queue[1].TimeToFinish, 2700);
  // A null list reads as an empty queue.
  core::App::WarmsUpCreating = ParseOrThrow(R"({"gemsToEndAll": 0, "warmUpCreating": null})");
  EXPECT_TRUE(WarmUpsRepository::Instance().GetAllCreating().empty());
}

}  // namespace
