// The club's balances: reading the statement, the local coin edit, and two marketing
// collections in flight against the test server.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/json/json.h"
#include "market/repositories/economy_repository.h"
#include "support/policy_road_fixture.h"
#include "support/store_test.h"

namespace {

using engine::json::ParseOrThrow;
using repositories::economy::EconomyRepository;

class EconomyReadingTest : public StoreTest {};

TEST_F(EconomyReadingTest, AmountsAsIntegersOrNumberTexts) {
  struct Case {
    const char* statement;
    int coins, locked, available, gems;
  } cases[] = {
      {R"({"coins": 5000, "lockedCoins": 1200, "bills": 7})", 5000, 1200, 3800, 7},
      {R"({"coins": "5.000,00 ", "lockedCoins": 1200, "bills": 350})", 5000, 1200, 3800, 350},
      {R"({"coins": "12,500", "lockedCoins": "1.000", "bills": "40,00 "})", 12500, 1000, 11500, 40},
      {R"({"coins": null, "lockedCoins": "x", "bills": null})", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    core::App::Economy = ParseOrThrow(c.statement);
    auto& repo = EconomyRepository::Instance();
    EXPECT_EQ(repo.GetCoins(), c.coins) << c.statement;
    EXPECT_EQ(repo.GetLockedCoins(), c.locked) << c.statement;
    EXPECT_EQ(repo.GetAvailableCoins(), c.available) << c.statement;
    EXPECT_EQ(repo.GetGems(), c.gems) << c.statement;
  }
  // A statement without one of its keys is malformed.
  core::App::Economy = ParseOrThrow(R"({"coins": 5, "bills": 1})");
  EXPECT_THROW(EconomyRepository::Instance().GetLockedCoins(),
               core::exceptions::MissingValueException);
}

TEST_F(EconomyReadingTest, UpdatingCoinsLocallyWritesAnInteger) {
  for (int add : {0, 250, -1000}) {
    core::App::Economy = ParseOrThrow(R"({"coins": "5.000,00 ", "lockedCoins": 0, "bills": 1})");
    EconomyRepository::Instance().UpdateCoinsLocally(add);
    const auto coins = core::App::Economy->Get("coins");
    ASSERT_TRUE(coins->IsInteger()) << add;
    EXPECT_EQ(coins->AsInt64(), 5000 + add);
  }
}

class EconomyCollectionsTest : public PolicyRoadTest {};

TEST_F(EconomyCollectionsTest, TwoCollectionsInFlightReportTheirOwnGains) {
  // Whichever reaches the server first is served late, after the other: two in flight, and the
  // one served last answers last (answers crossing on the way are a race the client cannot see).
  testserver::Override late;
  late.delay_ms = 400;
  late.delay_only = true;
  late.times = 1;
  server_.SetOverride("GET", "/v1/user/economy-collect", late);
  auto& repo = EconomyRepository::Instance();
  const int before = repo.GetCoins();
  std::optional<int> first, second;
  repo.CollectCoins([&first](int gain) { first = gain; });
  repo.CollectCoins([&second](int gain) { second = gain; });
  ASSERT_TRUE(RunUntil([&] { return first && second; }));
  EXPECT_EQ(RequestsTo("/v1/user/economy-collect").size(), 2u);
  // Each against the total it noted: the server served one first (3,000 from the marketing
  // office), then the other (3,000 more, 6,000 over the same noted total).
  EXPECT_EQ(std::min(*first, *second), 3000);
  EXPECT_EQ(std::max(*first, *second), 6000);
  EXPECT_EQ(repo.GetCoins(), before + 6000);
}

}  // namespace
