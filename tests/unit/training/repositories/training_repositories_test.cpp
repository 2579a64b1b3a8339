// The condition-item stocks and the facilities' status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/json/json.h"
#include "support/store_test.h"
#include "training/repositories/condition_items_repository.h"
#include "training/repositories/user_facilities_repository.h"

namespace {

using engine::json::ParseOrThrow;

// The tests write the global slots first and then ask the shared repository instances, which read
// whatever the slots hold at that moment.
class TrainingServicesTest : public StoreTest {};

// Covers a total that is present, an object without the total, and a total that is null. The last
// two both read as 0 and neither throws.
TEST_F(TrainingServicesTest, ConditionStocksReadZeroWhenMissing) {
  core::App::ConditionItems = ParseOrThrow(
      R"({"morales": {"totalItems": 4}, "rests": {}, "injuries": {"totalItems": null}})");
  auto& repo = repositories::conditionItems::ConditionItemsRepository::Instance();
  EXPECT_EQ(repo.GetMorale().TotalItems, 4);
  EXPECT_EQ(repo.GetRests().TotalItems, 0);
  EXPECT_EQ(repo.GetInjuries().TotalItems, 0);
}

TEST_F(TrainingServicesTest, FacilityCapacityReadsNumberTexts) {
  // The bank is complete but sends some of its numbers as texts; both dots in "1.250.000" group
  // thousands, giving 1250000. The coach has only its level, and the stadium is not there at all.
  core::App::UserLevels =
      ParseOrThrow(R"({"bank": {"level": 3, "remainingTime": 0, "coins": "12.000", "ingots": 5,
      "status": null, "capacity": "1.250.000", "time": 60}, "coach": {"level": 2}})");
  auto& repo = repositories::facilities::UserFacilitiesRepository::Instance();
  const auto bank = repo.GetFacilityStatus("bank");
  EXPECT_EQ(bank.LevelCode, "bank");
  EXPECT_EQ(bank.Capacity, 1250000);
  EXPECT_EQ(bank.Coins, 12000);
  EXPECT_EQ(bank.Status, "NORMAL");
  // An entry without its required members and an entry that is absent end in the same exception,
  // so a caller cannot tell them apart by type.
  EXPECT_THROW(repo.GetFacilityStatus("coach"), core::exceptions::MissingValueException);
  EXPECT_THROW(repo.GetFacilityStatus("stadium"), core::exceptions::MissingValueException);
}

// Needs and means over a listed roster, and the local perfect marks.
TEST_F(TrainingServicesTest, ConditionNeedsOverTheListedPlayers) {
  core::App::TeamInfo = ParseOrThrow(R"({"teamId": 101})");
  core::App::ConditionItems = ParseOrThrow(R"({"injuries": {"totalItems": 2}})");
  // Every player has full rests and needs none, which is why the rests total is 0 in each case
  // below, whatever the ids.
  const auto player = [](int id, int injuries, int morale, int moraleNeed) {
    return R"({"players_id": )" + std::to_string(id) +
           R"(, "conditions": {"injuries": {"quantity": 12, "itemEffect": 10,
           "strikeItemsToComplete": )" +
           std::to_string(injuries) + R"(}, "morales": {"quantity": )" + std::to_string(morale) +
           R"(, "itemEffect": 5, "strikeItemsToComplete": )" + std::to_string(moraleNeed) +
           R"(}, "rests": {"quantity": 100, "itemEffect": 5, "strikeItemsToComplete": 0}}})";
  };
  // By player, the injury needs are 60, 0 and 2, the morale needs 1, 0 and 10, and the morale
  // values 99, 100 and 50. The expected numbers in the cases are made from these.
  core::App::Roster = ParseOrThrow("[" + player(1, 60, 99, 1) + "," + player(2, 0, 100, 0) + "," +
                                   player(3, 2, 50, 10) + "]");
  auto& repo = repositories::conditionItems::ConditionItemsRepository::Instance();
  struct Case {
    std::vector<std::int32_t> ids;
    int injuries, injured, morales, moraleStatus;
  };
  // Ids outside the roster add nothing, and a repeated id does not count its player twice: {1, 1,
  // 2} gives 60 injuries, not 120, and a morale of (99 + 100) / 2 = 99.5, cut to 99. For {3, 1, 9}
  // the needs are 2 + 60 = 62 and 10 + 1 = 11, the mean (50 + 99) / 2 = 74.5, cut to 74.
  const Case cases[] = {
      {.ids = {}, .injuries = 0, .injured = 0, .morales = 0, .moraleStatus = 0},
      {.ids = {7, 8}, .injuries = 0, .injured = 0, .morales = 0, .moraleStatus = 0},
      {.ids = {1, 1, 2}, .injuries = 60, .injured = 1, .morales = 1, .moraleStatus = 99},
      {.ids = {3, 1, 9}, .injuries = 62, .injured = 2, .morales = 11, .moraleStatus = 74},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids.size());
    EXPECT_EQ(repo.GetInjuriesNeededForPlayers(c.ids), c.injuries);
    EXPECT_EQ(repo.GetInjuriedPlayersCount(c.ids), c.injured);
    EXPECT_EQ(repo.GetMoralesNeededForPlayers(c.ids), c.morales);
    EXPECT_EQ(repo.GetMoralesPlayersStatus(c.ids), c.moraleStatus);
    EXPECT_EQ(repo.GetRestsNeededForPlayers(c.ids), 0);
  }
  EXPECT_EQ(repo.GetMoralesNeededForPlayer(3), 10);
  // Kept after the loop, because these marks edit the stored roster and would change the sums the
  // cases expect.
  repo.SetLocallyPlayerInjuriesAsPerfect(1);
  repo.SetLocallyPlayerMoralesAsPerfect(3);
  EXPECT_EQ(repo.GetInjuriesNeededForPlayer(1), 0);
  // The mean of a single player is his own value, so this shows that the mark raised 50 to 100.
  EXPECT_EQ(repo.GetMoralesPlayersStatus({3}), 100);
  // Read straight from the stored JSON to show that the edit was made there. A perfect injury has
  // quantity 0, unlike morale, where perfect is 100, and the effect of an item stays at 10.
  EXPECT_EQ(
      core::App::Roster->At(0)->Get("conditions")->Get("injuries")->Get("quantity")->AsInt32(), 0);
  EXPECT_EQ(
      core::App::Roster->At(0)->Get("conditions")->Get("injuries")->Get("itemEffect")->AsInt32(),
      10);
}

}  // namespace
