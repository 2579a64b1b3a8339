#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/platform/purchases.h"
#include "market/views/show_offers_pop_up.h"
#include "support/client_road_fixture.h"
#include "test_server.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/pop_ups.h"

// The real client with the start-up queue's offer pop-ups let in: the offers list the test
// server answers, a purchase service that pays every product from this test's memory, and the
// general pop-ups open now.
//
//   ServeOffers({Offer(1, "day0", 3600), Offer(2, "day1", 0)});
//   BootToHome();
//   ASSERT_TRUE(RunUntil([] { return PopUps().size() == 2; }));
class OffersRoadTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    Views::home::ShowOffersPopUp::_popUpShownThisSeason = false;
    core::PopUpLauncherQueue::ResetState();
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

  // An offer of the pack 201 with that code, lasting that many seconds, giving the gems of the
  // pack `offered` (103: 600 gems).
  static std::string Offer(int id, const char* code, int seconds, int offered = 103) {
    return R"({"userStoreOfferId": )" + std::to_string(id) + R"(, "q7Sku": 201, "code": ")" + code +
           R"(", "q7SkuOffered": )" + std::to_string(offered) +
           R"(, "discountPercent": 50, "remainingTime": )" + std::to_string(seconds) +
           R"(, "freeItems": {"playerLevel": 2, "alarmHours": 48, "warmUps": {"freeThrowSpecial": 5, "handleSpecial": 3}}})";
  }
  void ServeOffers(const std::vector<std::string>& offers) {
    std::string body = R"({"status": true, "result": [)";
    for (std::size_t i = 0; i < offers.size(); ++i) body += (i ? "," : "") + offers[i];
    testserver::Override o;
    o.body = body + "]}";
    server_.SetOverride("GET", "/v1/user/storeGemsOffers", o);
  }
  // The start-up queue again on the current screen, as a return from the background starts it.
  static void RunQueueAgain(engine::Object& screen) {
    Views::home::ShowOffersPopUp::_popUpShownThisSeason = false;
    core::PopUpLauncherQueue::ResetState();
    auto* queue = screen.GetOrAddBehaviour<core::PopUpLauncherQueue>();
    queue->StartRoutine(queue->InitQueue());
  }
  // The general pop-ups open now, the latest last.
  static std::vector<engine::Object*> PopUps() {
    std::vector<engine::Object*> out;
    for (engine::Object* root : engine::Roots())
      if (root->Name() == "GeneralPopUp" && !root->IsDestroyQueued()) out.push_back(root);
    return out;
  }
  static std::string Title(engine::Object* popUp) {
    engine::Object* title = popUp->Find("Window/Title");
    return title ? title->GetBehaviour<engine::Label>()->Text() : "<none>";
  }
  // The pop-up's owner, when it still has one.
  static core::ShowPopUp* Owner(engine::Object* popUp) {
    auto* view = popUp->GetBehaviour<core::ViewObjectsGeneralPopUpPrefab>();
    return view != nullptr ? view->ShowPopUpOpener.Get() : nullptr;
  }

  const std::filesystem::path ini_ = std::filesystem::temp_directory_path() /
                                     ("hoopreign-offers-" + std::to_string(::getpid()) + ".ini");
};
