// The condition-item stocks and the facilities' status.
#include <gtest/gtest.h>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/json/json.h"
#include "support/store_test.h"
#include "training/repositories/condition_items_repository.h"
#include "training/repositories/user_facilities_repository.h"

namespace {

using engine::json::ParseOrThrow;

class TrainingServicesTest : public StoreTest {};

TEST_F(TrainingServicesTest, ConditionStocksReadZeroWhenMissing) {
  core::App::ConditionItems = ParseOrThrow(
      R"({"morales": {"totalItems": 4}, "rests": {}, "injuries": {"totalItems": null}})");
  auto& repo = repositories::conditionItems::ConditionItemsRepository::Instance();
  EXPECT_EQ(repo.GetMorale().TotalItems, 4);
  EXPECT_EQ(repo.GetRests().TotalItems, 0);
  EXPECT_EQ(repo.GetInjuries().TotalItems, 0);
}

TEST_F(TrainingServicesTest, FacilityCapacityReadsNumberTexts) {
  core::App::UserLevels =
      ParseOrThrow(R"({"bank": {"level": 3, "remainingTime": 0, "coins": "12.000", "ingots": 5,
      "status": null, "capacity": "1.250.000", "time": 60}, "coach": {"level": 2}})");
  auto& repo = repositories::facilities::UserFacilitiesRepository::Instance();
  const auto bank = repo.GetFacilityStatus("bank");
  EXPECT_EQ(bank.LevelCode, "bank");
  EXPECT_EQ(bank.Capacity, 1250000);
  EXPECT_EQ(bank.Coins, 12000);
  EXPECT_EQ(bank.Status, "NORMAL");
  EXPECT_THROW(repo.GetFacilityStatus("coach"), core::exceptions::MissingValueException);
  EXPECT_THROW(repo.GetFacilityStatus("stadium"), core::exceptions::MissingValueException);
}

}  // namespace
