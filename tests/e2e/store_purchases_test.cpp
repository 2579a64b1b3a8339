// Gem packs bought for real money, from a buy button through the sandbox purchase service to the
// test server's hand-off and back: one table of the service's answers, and a hand-off that fails
// and is handed off again at the next set-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"
#include "engine/platform/purchases.h"
#include "engine/ui/factory.h"
#include "handlers/store.h"
#include "market/actions/shop_buy_buttons.h"
#include "market/repositories/my_iap_manager.h"
#include "support/client_road_fixture.h"
#include "test_server.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/ui_links.h"

namespace {

using engine::platform::PurchaseService;
using engine::platform::SandboxPurchaseService;
using repositories::shop::MyIapManager;

constexpr const char* kConsume = "/v1/user/consumePurchase";
constexpr const char* kMessage = "GeneralPopUp/Window/PopupContent/GeneralTextContent/MessageText";

class StorePurchasesTest : public ScreensRoadTest {
 protected:
  void SetUp() override {
    ScreensRoadTest::SetUp();
    char pattern[] = "/tmp/hoopreign-store-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    testserver::SetSandboxPurchaseRecords((dir_ / "records.json").string());
    core::PopUpLauncherQueue::ResetState();
    Forget();
  }
  void TearDown() override {
    Forget();
    testserver::SetSandboxPurchaseRecords("");
    PurchaseService::SetCurrent(nullptr);
    core::PopUpLauncherQueue::ResetState();
    ScreensRoadTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  static void Forget() {
    core::App::IapController = nullptr;
    core::App::IapExtensions = nullptr;
    MyIapManager::ClearWaiting();
  }
  // A sandbox answering as `products` says, its purchases recorded in the test's folder, set up
  // with the server's real-money products as start-up does it.
  void StartStore(const std::string& products, bool initialises = true) {
    std::ofstream(dir_ / "store.ini")
        << "initialization = " << (initialises ? "ok" : "fail")
        << "\nrecords_file = " << (dir_ / "records.json").string() << "\n[products]\n"
        << products << "\n[prices]\n2 = $1.99\n";
    store_ = std::make_shared<SandboxPurchaseService>(dir_ / "store.ini");
    PurchaseService::SetCurrent(store_);
    MyIapManager().Initialize();
    Settle();
  }
  void Buy(const std::string& productId) {
    if (ui.Find("Buy") == nullptr) {
      ShowScreen("shopGems");
      engine::Button* b = engine::CreateButton("Buy", core::links::ScreenCanvas(), "Buy");
      b->GetObject().AddBehaviour<Actions::shop::ButtonBuyGems>()->EnableLoading = true;
      ui.Frames(1);
    }
    ui.Find("Buy")->GetBehaviour<Actions::shop::ButtonBuyGems>()->ProductId = productId;
    ASSERT_TRUE(ui.Click("Buy"));
    Settle();
  }
  std::vector<std::string> States() const {
    std::vector<std::string> out;
    for (auto& [record, state] : store_->Records())
      out.push_back(record.store_product_id + ":" + state);
    return out;
  }
  static int Gems() { return core::utilities::JsonHelper::GetInt(core::App::Economy, "bills", -1); }
  std::filesystem::path dir_;
  std::shared_ptr<SandboxPurchaseService> store_;
};

TEST_F(StorePurchasesTest, EachAnswerOfTheServiceEndsAsThePlayerExpects) {
  struct Case {
    const char* name;
    const char* products;
    bool initialises;
    const char* productId;
    int handOffs;
    const char* message;  // "" for none
    std::vector<std::string> states;
  } cases[] = {
      {"success", "2 = success", true, "2", 1, "Pack added successfully", {"2:confirmed"}},
      {"cancel", "2 = cancel", true, "2", 0, "", {}},
      {"declined", "2 = fail", true, "2", 0, "The purchase could not be completed", {}},
      {"unknown product",
       "1 = success",
       true,
       "2",
       0,
       "This pack cannot be bought right now. Please try again later",
       {}},
      {"no set-up",
       "2 = success",
       false,
       "2",
       0,
       "This pack cannot be bought right now. Please try again later",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.ClearRequests();
    Forget();
    StartStore(c.products, c.initialises);
    EXPECT_EQ(MyIapManager::IsSetUp(), c.initialises);
    Buy(c.productId);
    const auto handOffs = RequestsTo(kConsume);
    ASSERT_EQ(static_cast<int>(handOffs.size()), c.handOffs);
    if (c.handOffs > 0) {
      std::vector<std::string> keys;
      for (auto& [k, v] : handOffs[0].form) keys.push_back(k);
      EXPECT_EQ(keys, (std::vector<std::string>{"productId", "orderId", "type", "packageName",
                                                "purchaseTime", "purchaseState", "purchaseToken",
                                                "market"}));
      EXPECT_EQ(handOffs[0].form[0].second, "2");
      EXPECT_EQ(handOffs[0].form[2].second, "inapp");
      EXPECT_EQ(handOffs[0].form[7].second, "GOOGLE");
      EXPECT_EQ(RequestsTo("/v1/user/storeGemsOffers").size(), 1u);
      EXPECT_EQ(Gems(), 350 + 240);
    }
    EXPECT_EQ(ui.Find(kMessage) ? ui.Read(kMessage) : "", c.message);
    EXPECT_FALSE(core::Loading::IsOpen());
    EXPECT_TRUE(core::PopUpLauncherQueue::IsBlocked());  // also when nothing was bought
    EXPECT_EQ(States(), c.states);
    core::ShowPopUp::DestroyIfExists();
    ui.Frames(2);
    std::filesystem::remove(dir_ / "records.json");
    core::PopUpLauncherQueue::ResetState();
    server_.ResetClubs();
    core::App::Economy = nullptr;
  }
}

TEST_F(StorePurchasesTest, ACancelledPurchaseLeavesTheNextOneWorking) {
  StartStore("2 = cancel\n3 = success");
  Buy("2");
  EXPECT_EQ(ui.Find(kMessage), nullptr);
  Buy("3");
  EXPECT_EQ(RequestsTo(kConsume).size(), 1u);
  EXPECT_EQ(ui.Read(kMessage), "Pack added successfully");
}

constexpr const char* kKept =
    "Your purchase is paid and kept. The gems will be added as soon as the server confirms it: "
    "there is no need to buy again";

// The messages of the information pop-ups open now.
std::vector<std::string> Messages() {
  std::vector<std::string> out;
  for (engine::Object* root : engine::Roots()) {
    if (root->Name() != "GeneralPopUp" || root->IsDestroyQueued()) continue;
    if (engine::Object* m = root->FindDeepChild("MessageText"))
      out.push_back(m->GetBehaviour<engine::Label>()->Text());
  }
  return out;
}

// The money is taken before the hand-off: a refused hand-off leaves the purchase pending in the
// service and tells the player so; the next set-up hands it off again; the server credits it once.
TEST_F(StorePurchasesTest, AFailedHandOffIsSentAgainAtTheNextStartAndCreditedOnce) {
  testserver::Override refused;
  refused.status = 500;
  refused.body = R"({"status": false, "error": {"code": 0, "message": "down"}})";
  refused.times = 1;
  server_.SetOverride("POST", kConsume, refused);
  StartStore("2 = success");
  Buy("2");
  EXPECT_EQ(RequestsTo(kConsume).size(), 1u);
  EXPECT_TRUE(ErrorPopUpsOpen().empty()) << ui.Dump();
  EXPECT_EQ(Messages(), std::vector<std::string>{kKept});
  EXPECT_EQ(States(), std::vector<std::string>{"2:pending"});
  EXPECT_FALSE(core::Loading::IsOpen());
  core::ShowPopUp::DestroyIfExists();
  ui.Frames(2);

  Forget();  // the next start
  StartStore("2 = success");
  const auto handOffs = RequestsTo(kConsume);
  ASSERT_EQ(handOffs.size(), 2u);
  EXPECT_EQ(handOffs[1].form, handOffs[0].form);
  EXPECT_EQ(States(), std::vector<std::string>{"2:confirmed"});
  EXPECT_EQ(Gems(), 350 + 240);  // the economy was refreshed, with no pop-up
  EXPECT_EQ(ui.Find(kMessage), nullptr);
  Forget();
  StartStore("2 = success");
  EXPECT_EQ(RequestsTo(kConsume).size(), 2u);
}

// A coin pack is bought with gems: one request however fast the taps, the success pop-up on the
// button and the economy reloaded; too few gems opens the pop-up towards the gem shop.
TEST_F(StorePurchasesTest, ACoinPackBuysOnceAndTooFewGemsLeadsToTheGemShop) {
  ShowScreen("shopGems");
  engine::Button* b = engine::CreateButton("Coins", core::links::ScreenCanvas(), "Coins");
  b->GetObject().AddBehaviour<Actions::shop::ButtonBuyCoins>()->ProductId = 303;
  ui.Frames(1);
  testserver::Override late;  // the answer comes after every tap
  late.delay_ms = 400;
  late.delay_only = true;
  late.times = 1;
  server_.SetOverride("POST", "/v1/user/storeGemsItems", late);
  ASSERT_TRUE(ui.Click("Coins"));
  ASSERT_TRUE(ui.Click("Coins"));
  ui.Frames(2);
  ASSERT_TRUE(ui.Click("Coins"));
  Settle();
  const auto buys = RequestsTo("/v1/user/storeGemsItems");
  ASSERT_EQ(buys.size(), 1u);
  EXPECT_EQ(buys[0].form, (std::vector<std::pair<std::string, std::string>>{{"productId", "303"}}));
  EXPECT_EQ(ui.Read(kMessage), "Coins added successfully");
  EXPECT_EQ(RequestsTo("/v1/user/economy").size(), 0u);  // no header: nothing to redraw
  core::ShowPopUp::DestroyIfExists();
  ui.Frames(2);
  testserver::Override poor;
  poor.status = 400;
  poor.body = R"({"status": false, "error": {"code": 140003, "message": "no gems"}})";
  server_.SetOverride("POST", "/v1/user/storeGemsItems", poor);
  ASSERT_TRUE(ui.Click("Coins"));
  Settle();
  EXPECT_EQ(ui.Read("PurchaseAlarmContent/Button"), "Get it");
  EXPECT_EQ(RequestsTo("/v1/user/storeGemsItems").size(), 2u);
  EXPECT_FALSE(core::Loading::IsOpen());
}

}  // namespace
