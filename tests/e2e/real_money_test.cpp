// Real-money buys on the real screens, booted against the test server with the sandbox store in
// memory: every buy button is locked until its purchase ends, and a hand-off the server refused
// is handed off again when the gem shop opens or the app comes back from the background.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"
#include "engine/behaviour/behaviour.h"
#include "engine/platform/purchases.h"
#include "market/actions/shop_buy_buttons.h"
#include "market/repositories/my_iap_manager.h"
#include "market/views/show_offers_pop_up.h"
#include "support/client_road_fixture.h"
#include "support/screen_texts.h"
#include "test_server.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/pop_ups_info.h"
#include "ui_kit/scene_helper.h"

namespace {

using Actions::shop::ButtonBuyGems;
using engine::platform::SandboxPurchaseService;
using repositories::shop::MyIapManager;

constexpr const char* kConsume = "/v1/user/consumePurchase";
constexpr const char* kKept =
    "Your purchase is paid and kept. The gems will be added as soon as the server confirms it: "
    "there is no need to buy again";

// The first real-money buy button under `root` for that product.
ButtonBuyGems* BuyButtonUnder(engine::Object* root, const std::string& productId) {
  if (root == nullptr || root->IsDestroyQueued() || !root->ActiveInHierarchy()) return nullptr;
  if (auto* buy = root->GetBehaviour<ButtonBuyGems>();
      buy != nullptr && buy->ProductId == productId)
    return buy;
  for (int i = 0; i < root->ChildCount(); ++i) {
    if (auto* buy = BuyButtonUnder(root->GetChild(i), productId)) return buy;
  }
  return nullptr;
}

class RealMoneyTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    core::PopUpLauncherQueue::ResetState();
    // The start-up offer pop-ups stay out of the way unless a test opens them.
    Views::home::ShowOffersPopUp::_popUpShownThisSeason = true;
    std::ofstream(ini_) << "initialization = ok\nrecords_file =\n[products]\n* = success\n"
                        << "[prices]\n2 = $1.99\noffer_day0 = $2.49\noffer_day3 = $5.99\n"
                        << "offer_recurrent = $5.99\n";
    store_ = std::make_shared<SandboxPurchaseService>(ini_);
    engine::platform::PurchaseService::SetCurrent(store_);
    core::App::IapController = nullptr;
    core::App::IapExtensions = nullptr;
    MyIapManager::ClearWaiting();
    PrepareBoot();
  }
  void TearDown() override {
    MyIapManager::ClearWaiting();
    engine::platform::PurchaseService::SetCurrent(nullptr);
    core::App::IapController = nullptr;
    core::App::IapExtensions = nullptr;
    std::filesystem::remove(ini_);
    core::PopUpLauncherQueue::ResetState();
    Views::home::ShowOffersPopUp::_popUpShownThisSeason = false;
    ClientRoadTest::TearDown();
  }
  void OpenShop() {
    core::SceneHelper::LoadScene("shopGems", true);
    ASSERT_TRUE(RunUntil([] { return core::SceneHelper::CurrentSceneName() == "shopGems"; }));
    Settle();
  }
  static int Gems() { return core::utilities::JsonHelper::GetInt(core::App::Economy, "bills", -1); }
  std::vector<std::string> States() const {
    std::vector<std::string> out;
    for (auto& [record, state] : store_->Records())
      out.push_back(record.store_product_id + ":" + state);
    return out;
  }
  // The messages of the general pop-ups open now.
  static std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (engine::Object* root : engine::Roots()) {
      if (root->Name() != "GeneralPopUp" || root->IsDestroyQueued()) continue;
      if (engine::Object* m = root->FindDeepChild("MessageText"))
        out.push_back(m->GetBehaviour<engine::Label>()->Text());
    }
    return out;
  }
  // A press on the button the action sits on.
  void Tap(ButtonBuyGems& buy) {
    engine::Object* pressed = buy.GetObject().FindDeepChild("Button");
    ui.ClickAt(ui.CentreOf(pressed != nullptr ? *pressed : buy.GetObject()));
  }
  static void CloseMessages() {
    for (engine::Object* root : engine::Roots())
      if (root->Name() == "GeneralPopUp") engine::Destroy(root);
  }
  const std::filesystem::path ini_ = std::filesystem::temp_directory_path() /
                                     ("hoopreign-money-" + std::to_string(::getpid()) + ".ini");
  std::shared_ptr<SandboxPurchaseService> store_;
};

// Two taps in one frame, and a third while the hand-off is under way: one store order and one
// pack's gems, from the gem tile, the shop's offer card and the offer pop-up's card alike.
TEST_F(RealMoneyTest, ADoubleTapOnAnyRealMoneyButtonBuysOnce) {
  struct Case {
    const char* name;
    const char* productId;
    int gems;
  } cases[] = {
      {"gem tile", "2", 240},
      {"shop offer card", "offer_day0", 600},
      {"pop-up offer card", "offer_day0", 600},
  };
  BootToHome();
  int gems = Gems();
  std::size_t orders = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    server_.ClearRequests();
    ButtonBuyGems* buy = nullptr;
    if (name == "pop-up offer card") {
      // One offer: one pop-up (how stacked pop-ups share their opener is another matter).
      testserver::Override one;
      one.body = R"({"status": true, "result": [{"userStoreOfferId": 601, "q7Sku": 201, )"
                 R"("code": "day0", "q7SkuOffered": 103, "discountPercent": 50, )"
                 R"("remainingTime": 3600, "freeItems": {}}]})";
      server_.SetOverride("GET", "/v1/user/storeGemsOffers", one);
      Views::home::ShowOffersPopUp::_popUpShownThisSeason = false;
      auto* launcher =
          engine::Object::Create("Offers")->AddBehaviour<Views::home::ShowOffersPopUp>();
      launcher->StartRoutine(launcher->Check());
      Settle();
      for (engine::Object* root : engine::Roots())
        if (root->Name() == "GeneralPopUp" && buy == nullptr)
          buy = BuyButtonUnder(root, c.productId);
    } else {
      engine::Object* shop = core::SceneHelper::GetCurrentSceneView();
      engine::Object* card = shop ? shop->FindDeepChild("ShopOfferDay0Prefab") : nullptr;
      buy = BuyButtonUnder(name == "gem tile" ? shop : card, c.productId);
    }
    ASSERT_NE(buy, nullptr) << ui.Dump();
    engine::Handle<ButtonBuyGems> button(buy);
    testserver::Override late;  // the hand-off answers after every tap
    late.delay_ms = 300;
    late.delay_only = true;
    late.times = 1;
    server_.SetOverride("POST", kConsume, late);
    buy->OnClick();
    buy->OnClick();
    ui.Frames(2);
    if (button.Get() != nullptr && button->GetObject().ActiveInHierarchy()) {
      EXPECT_TRUE(button->Locked());
      Tap(*button);
    }
    Settle();
    EXPECT_EQ(store_->Records().size(), ++orders);
    EXPECT_EQ(RequestsTo(kConsume).size(), 1u);
    gems += c.gems;
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Pack added successfully"});
    if (button.Get() != nullptr) {
      EXPECT_FALSE(button->Locked());  // free for the next purchase
    }
    CloseMessages();
    server_.ClearOverrides();
    Settle();
    core::PopUpLauncherQueue::ResetState();
  }
}

// A refused hand-off tells the player the purchase is kept; opening the gem shop again, or
// coming back from the background, hands it off again in the same session: credited once, the
// kept message shown once and the arrival once; nothing more afterwards.
TEST_F(RealMoneyTest, ARefusedHandOffIsCreditedOnceWhenTheShopOpensOrTheAppResumes) {
  BootToHome();
  for (const char* again : {"shop", "resume"}) {
    SCOPED_TRACE(again);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    const int before = Gems();
    const std::size_t orders = store_->Records().size();
    server_.ClearRequests();
    testserver::Override refused;
    refused.status = 500;
    refused.body = R"({"status": false, "error": {"code": 0, "message": "down"}})";
    refused.times = 1;
    server_.SetOverride("POST", kConsume, refused);
    ButtonBuyGems* buy = BuyButtonUnder(core::SceneHelper::GetCurrentSceneView(), "2");
    ASSERT_NE(buy, nullptr) << ui.Dump();
    buy->OnClick();  // the tile may sit below the offer cards, out of the view
    Settle();
    ASSERT_EQ(RequestsTo(kConsume).size(), 1u);
    EXPECT_TRUE(ErrorPopUpsOpen().empty());
    EXPECT_EQ(Messages(), std::vector<std::string>{kKept});
    ASSERT_TRUE(UiDriver::Screenshot(std::string("purchase_kept_") + again + "_en.png"));
    EXPECT_EQ(store_->Pending().size(), 1u);
    EXPECT_EQ(Gems(), before);
    CloseMessages();
    Settle();
    if (std::string(again) == "shop") {
      core::SceneHelper::LoadScene("home", true);
      Settle();
      ASSERT_NO_FATAL_FAILURE(OpenShop());
    } else {
      engine::SendApplicationPause();
      ui.Frames(1);
      engine::SendApplicationResume();
      Settle();
    }
    ASSERT_EQ(RequestsTo(kConsume).size(), 2u);
    EXPECT_TRUE(store_->Pending().empty());
    EXPECT_EQ(store_->Records().size(), orders + 1);
    EXPECT_EQ(Gems(), before + 240);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Pack added successfully"});
    CloseMessages();
    Settle();
    // Nothing pending any more: the shop again sends nothing and says nothing.
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    EXPECT_EQ(RequestsTo(kConsume).size(), 2u);
    EXPECT_TRUE(Messages().empty());
  }
  // The message in Spanish, for the look.
  screen_texts::UseLanguage("es");
  engine::Object::Create("Kept")->AddBehaviour<core::ShowPopUpInfo>()->Open("purchaseKept");
  Settle();
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "Tu compra está pagada y guardada. Las gemas se añadirán en cuanto el "
                            "servidor la confirme: no hace falta volver a comprar"});
  ASSERT_TRUE(UiDriver::Screenshot("purchase_kept_es.png"));
  screen_texts::UseLanguage("en");
}

}  // namespace
