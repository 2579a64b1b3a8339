// The start-up queue's offer pop-ups on home, against the test server: one stacked pop-up per
// offer, once per run of the app; closing one ends the launcher and leaves the others closable;
// a card whose countdown ends closes its pop-up once. Writes offer_popup_<code>_en.png.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/platform/purchases.h"
#include "market/views/show_offers_pop_up.h"
#include "support/client_road_fixture.h"
#include "support/screen_texts.h"
#include "test_server.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/scene_helper.h"

namespace {

std::string Offer(int id, const char* code, int seconds) {
  return R"({"userStoreOfferId": )" + std::to_string(id) + R"(, "q7Sku": 201, "code": ")" + code +
         R"(", "q7SkuOffered": 103, "discountPercent": 50, "remainingTime": )" +
         std::to_string(seconds) +
         R"(, "freeItems": {"playerLevel": 2, "alarmHours": 48, "warmUps": {"freeThrowSpecial": 5, "handleSpecial": 3}}})";
}

class OffersPopUpTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    Views::home::ShowOffersPopUp::_popUpShownThisSeason = false;
    core::PopUpLauncherQueue::ResetState();
    // Purchases from these pop-ups stay in this test's memory.
    std::ofstream(ini_) << "initialization = ok\nrecords_file =\n[products]\n* = success\n"
                        << "[prices]\noffer_day0 = $2.49\n3 = $4.99\n";
    engine::platform::PurchaseService::SetCurrent(
        std::make_shared<engine::platform::SandboxPurchaseService>(ini_));
    core::App::IapController = nullptr;
    core::App::IapExtensions = nullptr;
    PrepareBoot();
  }
  void TearDown() override {
    engine::platform::PurchaseService::SetCurrent(nullptr);
    core::App::IapController = nullptr;
    core::App::IapExtensions = nullptr;
    std::filesystem::remove(ini_);
    core::PopUpLauncherQueue::ResetState();
    ClientRoadTest::TearDown();
  }
  void ServeOffers(const std::vector<std::string>& offers) {
    std::string body = R"({"status": true, "result": [)";
    for (std::size_t i = 0; i < offers.size(); ++i) body += (i ? "," : "") + offers[i];
    testserver::Override o;
    o.body = body + "]}";
    server_.SetOverride("GET", "/v1/user/storeGemsOffers", o);
  }
  // The offer pop-ups open now, the latest last.
  static std::vector<engine::Object*> PopUps() {
    std::vector<engine::Object*> out;
    for (engine::Object* root : engine::Roots()) {
      if (root->Name() == "GeneralPopUp" && !root->IsDestroyQueued()) out.push_back(root);
    }
    return out;
  }
  static std::string Title(engine::Object* popUp) {
    engine::Object* title = popUp->Find("Window/Title");
    return title ? title->GetBehaviour<engine::Label>()->Text() : "<none>";
  }
  // A tap on the screen's corner: the backdrop of the pop-up on top.
  void TapOutside() {
    ui.ClickAt({12, 12});
    Settle();
  }
  bool Until(const std::function<bool()>& done) { return RunUntil(done); }
  const std::filesystem::path ini_ = std::filesystem::temp_directory_path() /
                                     ("hoopreign-offers-" + std::to_string(::getpid()) + ".ini");
};

TEST_F(OffersPopUpTest, TwoOffersStackAndClosingTheTopOneEndsTheLauncher) {
  ServeOffers({Offer(1, "day0", 3600), Offer(2, "recurrentNotBought", 3600), Offer(3, "day9", 60)});
  BootToHome();
  ASSERT_TRUE(Until([] { return PopUps().size() == 2; })) << ui.Dump();
  Settle();
  std::vector<engine::Object*> open = PopUps();
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(Title(open[0]), "Initial pack");
  EXPECT_EQ(Title(open[1]), "Offer unique");
  EXPECT_TRUE(core::PopUpLauncherQueue::IsBlocked());
  EXPECT_TRUE(Views::home::ShowOffersPopUp::_popUpShownThisSeason);
  engine::Object* home = core::SceneHelper::GetCurrentSceneView();
  ASSERT_NE(home->GetBehaviour<Views::home::ShowOffersPopUp>(), nullptr);

  TapOutside();  // the top one, and with it the launcher
  open = PopUps();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(Title(open[0]), "Initial pack");
  EXPECT_EQ(home->GetBehaviour<Views::home::ShowOffersPopUp>(), nullptr);
  // The one left, no longer owned, still closes; its buy button is safe to press.
  engine::Object* buy = open[0]->FindDeepChild("Buy");
  ASSERT_NE(buy, nullptr);
  ui.ClickAt(ui.CentreOf(*buy->FindDeepChild("Button")));
  Settle();
  TapOutside();
  EXPECT_TRUE(PopUps().empty());

  // The queue again in the same run: no offer pop-up, no offers asked for.
  core::PopUpLauncherQueue::ResetState();
  server_.ClearRequests();
  core::SceneHelper::LoadScene("home", true);
  Settle();
  ui.Frames(30);
  Settle();
  EXPECT_TRUE(PopUps().empty());
  EXPECT_TRUE(RequestsTo("/v1/user/storeGemsOffers").empty());
}

TEST_F(OffersPopUpTest, APopUpCardWhoseCountdownEndsClosesItsPopUpOnce) {
  ServeOffers({Offer(1, "day1", 2)});
  BootToHome();
  ASSERT_TRUE(Until([] { return PopUps().size() == 1; })) << ui.Dump();
  engine::Object* home = core::SceneHelper::GetCurrentSceneView();
  ASSERT_TRUE(Until([] { return PopUps().empty(); }));
  EXPECT_EQ(home->GetBehaviour<Views::home::ShowOffersPopUp>(), nullptr);
  ui.Frames(120);
  EXPECT_TRUE(PopUps().empty());
}

TEST_F(OffersPopUpTest, NoOfferFinishesTheLauncherAndLeavesTheFlagForALaterRun) {
  ServeOffers({});
  BootToHome();
  ui.Frames(30);
  Settle();
  EXPECT_TRUE(PopUps().empty());
  EXPECT_FALSE(Views::home::ShowOffersPopUp::_popUpShownThisSeason);
  EXPECT_EQ(core::SceneHelper::GetCurrentSceneView()->GetBehaviour<Views::home::ShowOffersPopUp>(),
            nullptr);
}

// With the purchase service down no offer has a price: no pop-up opens, and a later run of the
// queue tries again.
TEST_F(OffersPopUpTest, WithoutPricesNoOfferPopUpOpens) {
  std::ofstream(ini_) << "initialization = fail\n";
  ServeOffers({Offer(1, "day0", 3600), Offer(2, "recurrentNotBought", 3600)});
  BootToHome();
  ui.Frames(30);
  Settle();
  EXPECT_FALSE(RequestsTo("/v1/user/storeGemsOffers").empty());
  EXPECT_TRUE(PopUps().empty()) << ui.Dump();
  EXPECT_FALSE(Views::home::ShowOffersPopUp::_popUpShownThisSeason);
  EXPECT_EQ(core::SceneHelper::GetCurrentSceneView()->GetBehaviour<Views::home::ShowOffersPopUp>(),
            nullptr);
}

TEST_F(OffersPopUpTest, EachCardsPopUp) {
  const char* codes[] = {"day0", "day1", "day2", "day3", "recurrentBought"};
  std::vector<std::string> offers;
  for (int i = 0; i < 5; ++i) offers.push_back(Offer(i + 1, codes[i], 86400 + 3600 * i));
  ServeOffers(offers);
  BootToHome();
  ASSERT_TRUE(Until([] { return PopUps().size() == 5; })) << ui.Dump();
  Settle();
  for (int i = 4; i >= 0; --i) {
    SCOPED_TRACE(codes[i]);
    ASSERT_EQ(PopUps().size(), static_cast<std::size_t>(i + 1));
    ASSERT_TRUE(UiDriver::Screenshot(std::string("offer_popup_") + codes[i] + "_en.png"));
    TapOutside();
  }
  EXPECT_TRUE(PopUps().empty());

  // In Spanish, on the next run of the queue.
  screen_texts::UseLanguage("es");
  Views::home::ShowOffersPopUp::_popUpShownThisSeason = false;
  core::PopUpLauncherQueue::ResetState();
  core::SceneHelper::LoadScene("home", true);
  ASSERT_TRUE(Until([] { return PopUps().size() == 5; })) << ui.Dump();
  Settle();
  EXPECT_TRUE(screen_texts::ReadsInLanguage(PopUps().back()));
  EXPECT_EQ(Title(PopUps().front()), "Pack inicial");
  ASSERT_TRUE(UiDriver::Screenshot("offer_popup_recurrent_es.png"));
  for (int i = 0; i < 4; ++i) TapOutside();
  ASSERT_EQ(PopUps().size(), 1u);
  EXPECT_TRUE(screen_texts::ReadsInLanguage(PopUps().back()));
  ASSERT_TRUE(UiDriver::Screenshot("offer_popup_day0_es.png"));
  TapOutside();
  core::App::UserLanguage = "en";
}

}  // namespace
