/*
 * Checks how raw store JSON becomes gem packs, offers and condition packs. The lists sit in static
 * fields of core::App, which the repositories read, so each test fills those fields first and then
 * calls a repository. An offer names its products by sku: the sku leads to a product id in the
 * all-items list, and the id leads to a price from the purchase service. That service is optional
 * and is installed by the test itself, so lists can be checked both with and without prices.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/json/json.h"
#include "engine/platform/purchases.h"
#include "market/repositories/my_iap_manager.h"
#include "market/repositories/offers_repository.h"
#include "market/repositories/store_repositories.h"
#include "support/store_test.h"

namespace {

using engine::json::ParseOrThrow;
using repositories::shop::ObjOffer;
using repositories::shop::OffersRepository;
using repositories::shop::StoreGemsRepository;
using repositories::shop::StoreItemsHelper;

// Stands in for both halves of the purchase service. A price is found under the product id with
// "_productId" appended, and an id outside the map gives no value rather than an empty price.
struct PricedStore : engine::platform::PurchaseController, engine::platform::PurchaseExtensions {
  // The transparent comparator lets find take a string_view directly, without building a string
  // for the lookup.
  std::map<std::string, std::string, std::less<>> prices;
  bool CanBuy(std::string_view id) const override { return prices.count(std::string(id)) > 0; }
  void InitiatePurchase(std::string_view) override {}
  std::optional<std::string> LocalizedPrice(std::string_view id) const override {
    auto it = prices.find(id);
    if (it == prices.end()) return std::nullopt;
    return it->second;
  }
  bool CanRestore() const override { return false; }
  void RestoreTransactions(std::function<void(bool)>) override {}
};

class StoreDataTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // Sku 104 appears twice on purpose, so that a lookup which took the last match would give 999
    // instead of 1800. Sku 201 is the discounted product that the offers below sell, and 103 and
    // 104 are their reference products.
    core::App::StoreGemsAllItems = ParseOrThrow(R"([
      {"amount": 0, "product": "GEMS", "quantity": "600", "productId": "3", "q7Sku": 103},
      {"amount": 0, "product": "GEMS", "quantity": "1800", "productId": "4", "q7Sku": 104},
      {"amount": 0, "product": "GEMS", "quantity": "999", "productId": "dup", "q7Sku": 104},
      {"amount": 0, "product": "GEMS", "quantity": "600", "productId": "offer", "q7Sku": 201}])");
    core::App::StoreGems = ParseOrThrow("[]");
    store = std::make_shared<PricedStore>();
    store->prices = {
        {"3_productId", "$4.99"}, {"4_productId", "$12.99"}, {"offer_productId", "$2.49"}};
  }
  // The service pointers are static and outlive the fixture. Left set, they would give prices to a
  // later test that expects none.
  void TearDown() override {
    core::App::IapController = nullptr;
    core::App::IapExtensions = nullptr;
    StoreTest::TearDown();
  }
  // Kept out of SetUp so that a test can begin without the service and install it midway.
  void SetUpService() {
    core::App::IapController = store;
    core::App::IapExtensions = store;
  }
  // The argument is pasted in as raw JSON, so it must be a complete value such as {}. Both skus,
  // 201 and 103, exist in the all-items list.
  static ObjOffer Offer(const std::string& freeItems) {
    return OffersRepository::FillOffer(ParseOrThrow(
        R"({"userStoreOfferId": 7, "q7Sku": 201, "code": "day0", "q7SkuOffered": 103,
            "discountPercent": 50, "remainingTime": 60, "freeItems": )" +
        freeItems + "}"));
  }
  std::shared_ptr<PricedStore> store;
};

TEST_F(StoreDataTest, ProductTypeIsCoinsOnlyForCoinsInCapitals) {
  for (auto [wire, type] : std::vector<std::pair<const char*, const char*>>{
           {"COINS", "coins"}, {"coins", "gems"}, {"GEMS", "gems"}, {"", "gems"}}) {
    EXPECT_EQ(StoreItemsHelper::GetTextProductType(wire), type) << wire;
  }
  // Numbers and strings are both accepted for text fields: 25 becomes "25" and 3 becomes "3". A
  // null reads as the empty text or as 0, depending on the field.
  const auto item = StoreItemsHelper::FillStoreGem(ParseOrThrow(
      R"({"amount": 25, "product": "COINS", "quantity": null, "productId": 3, "q7Sku": null})"));
  EXPECT_EQ(item.Amount, "25");
  EXPECT_EQ(item.ProductType, "coins");
  EXPECT_EQ(item.GemsNumText, "");
  EXPECT_EQ(item.ProductId, "3");
  EXPECT_EQ(item.Q7Sku, 0);
}

TEST_F(StoreDataTest, OfferBuildsItsProductGemsAndPricesThroughTheSkus) {
  SetUpService();
  // Sku 201 leads to product "offer" and so to $2.49, the current price. The reference sku 104
  // leads to product "4", which supplies both the gem amount 1800 and the original price $12.99.
  const ObjOffer o = OffersRepository::FillOffer(ParseOrThrow(
      R"({"userStoreOfferId": 7, "q7Sku": 201, "code": "recurrentNotBought", "q7SkuOffered": 104,
          "discountPercent": 50, "remainingTime": 60, "freeItems": {}})"));
  EXPECT_EQ(o.UserStoreOfferId, 7);
  EXPECT_EQ(o.ProductId, "offer");
  EXPECT_EQ(o.Code, "recurrentNotBought");
  EXPECT_EQ(o.Gems, "1800");  // the first product with the sku wins
  EXPECT_EQ(o.CurrentPrice, "$2.49");
  EXPECT_EQ(o.OriginalPrice, "$12.99");
  EXPECT_EQ(o.DiscountPercent, 50);
  EXPECT_EQ(o.RemainingTime, 60);
  // A null document yields an empty offer instead of throwing.
  EXPECT_EQ(OffersRepository::FillOffer(nullptr).ProductId, "");
}

TEST_F(StoreDataTest, FreeItemsOfAnOffer) {
  SetUpService();
  struct Case {
    const char* freeItems;
    int playerLevel, alarmHours;
    bool warmUps;
    int freeThrow;
  };
  // An empty object means no free items: level 0 and no warm-ups. Once the object has any key, a
  // missing or null level reads as -1, and warm-ups are present even when their key is absent,
  // with counts of 0. So {"alarmHours": 24} gives -1, 24 and warm-ups holding zeros.
  for (const Case& c :
       {Case{"{}", 0, 0, false, 0}, Case{R"({"alarmHours": 24})", -1, 24, true, 0},
        Case{R"({"playerLevel": 3, "warmUps": {"freeThrowSpecial": 10}})", 3, 0, true, 10},
        Case{R"({"playerLevel": null, "warmUps": {}})", -1, 0, true, 0}}) {
    SCOPED_TRACE(c.freeItems);
    const ObjOffer o = Offer(c.freeItems);
    EXPECT_EQ(o.FreeItems.PlayerLevel, c.playerLevel);
    EXPECT_EQ(o.FreeItems.AlarmHours, c.alarmHours);
    // This one has to stop the test, because the lines below dereference the optional.
    ASSERT_EQ(o.FreeItems.WarmUps.has_value(), c.warmUps);
    if (c.warmUps) {
      EXPECT_EQ(o.FreeItems.WarmUps->FreeThrowSpecial, c.freeThrow);
      EXPECT_EQ(o.FreeItems.WarmUps->HandleSpecial, 0);
    }
  }
}

// Without the purchase service the lists still read; only the prices are missing.
TEST_F(StoreDataTest, WithoutTheServiceGemPacksAndOffersReadWithoutAPrice) {
  core::App::StoreGems = ParseOrThrow(
      R"([{"amount": 0, "product": "GEMS", "quantity": "600", "productId": "3", "q7Sku": 103}])");
  ASSERT_EQ(StoreGemsRepository::Instance().GetAllItems().size(), 1u);
  EXPECT_EQ(StoreGemsRepository::GetStorePrice("3"), "");
  const ObjOffer o = Offer("{}");
  EXPECT_EQ(o.ProductId, "offer");
  EXPECT_EQ(o.CurrentPrice, "");
  // Only the service changes here, so the same id now giving $4.99 shows that the price is looked
  // up at call time and not stored with the list.
  SetUpService();
  EXPECT_EQ(StoreGemsRepository::GetStorePrice("3"), "$4.99");
  EXPECT_EQ(StoreGemsRepository::GetStorePrice("unknown"), "");  // not known to the service
}

// An offer whose sku (or reference sku) the all-items list lacks is left out alone; the count
// of the footer's sticker takes every element.
TEST_F(StoreDataTest, OffersLeaveOutAnOfferWithoutItsProductAndTheCountTakesEveryElement) {
  SetUpService();
  // The second element fails on its own sku 299 and the third on its reference sku 298, so both
  // are dropped. A remaining time of 0 and the code day9 are no reason to drop an offer, which
  // leaves three of the five.
  core::App::GemsOffers = ParseOrThrow(R"([
    {"q7Sku": 201, "code": "day0", "q7SkuOffered": 103, "remainingTime": 60, "freeItems": {}},
    {"q7Sku": 299, "code": "day2", "q7SkuOffered": 103, "remainingTime": 60, "freeItems": {}},
    {"q7Sku": 201, "code": "day1", "q7SkuOffered": 298, "remainingTime": 60, "freeItems": {}},
    {"q7Sku": 201, "code": "day1", "q7SkuOffered": 103, "remainingTime": 0, "freeItems": {}},
    {"q7Sku": 201, "code": "day9", "q7SkuOffered": 103, "remainingTime": 60, "freeItems": {}}])");
  const std::vector<ObjOffer> offers = OffersRepository::Instance().GetAll();
  std::vector<std::string> codes;
  for (const ObjOffer& o : offers) codes.push_back(o.Code);
  EXPECT_EQ(codes, (std::vector<std::string>{"day0", "day1", "day9"}));
  // The count is 5 although GetAll returned 3, so it must not be used as the size of that list.
  EXPECT_EQ(OffersRepository::Instance().GetActiveOffersAmount(), 5);
  core::App::GemsOffers = ParseOrThrow("[]");
  EXPECT_TRUE(OffersRepository::Instance().GetAll().empty());
  EXPECT_EQ(OffersRepository::Instance().GetActiveOffersAmount(), 0);
  // Asked directly, an unknown sku throws; GetAll leaves out the offer concerned and carries on.
  EXPECT_THROW(StoreGemsRepository::Instance().GetSkuProductId(299),
               core::exceptions::StoreProductNotDefinedException);
}

TEST_F(StoreDataTest, ConditionPacksReadThePriceTypeWithItsCapital) {
  // The key is spelled PriceType, unlike its lower-case neighbours. The empty object still
  // produces a pack, so the list keeps its length.
  core::App::StoreMorale =
      ParseOrThrow(R"([{"code": 2, "price": 20, "PriceType": "GEMS", "items": 5}, {}])");
  const auto packs = repositories::shop::StoreMoraleRepository::Instance().GetAll();
  ASSERT_EQ(packs.size(), 2u);
  EXPECT_EQ(packs[0].Code, 2);
  EXPECT_EQ(packs[0].Price, 20);
  EXPECT_EQ(packs[0].PriceType, "GEMS");
  EXPECT_EQ(packs[0].Items, 5);
  EXPECT_EQ(packs[1].PriceType, "");
}

}  // namespace
