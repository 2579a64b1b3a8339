#include "market/repositories/my_iap_manager.h"

#include <utility>
#include <vector>

#include "app_core/app.h"
#include "engine/core/log.h"
#include "market/repositories/store_iapp_billing_repository.h"
#include "market/repositories/store_repositories.h"
#include "market/server/loaders.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "ui_kit/header.h"
#include "ui_kit/ui_links.h"

namespace repositories::shop {
namespace {

std::function<void()>& WaitingCallback() {
  static std::function<void()> callback;
  return callback;
}

std::function<void(MyIapManager::BuyFailure)>& WaitingFailure() {
  static std::function<void(MyIapManager::BuyFailure)> callback;
  return callback;
}

std::string ServiceId(std::string_view productId) {
  return std::string(productId) + std::string(MyIapManager::ProductIdExtend);
}

}  // namespace

void MyIapManager::RefreshEconomy() {
  if (auto* header = dynamic_cast<core::Header*>(core::links::CurrentHeader())) {
    header->UpdateEconomy();
    return;
  }
  ServerConexion::ServerDataRepository::Make<ServerConexion::ServerDataEconomyRepository>()
      ->GetFromServer(false);
}

bool MyIapManager::IsSetUp() {
  return core::App::IapController != nullptr && core::App::IapExtensions != nullptr;
}

void MyIapManager::Initialize() {
  if (IsSetUp()) return;
  std::vector<engine::platform::ProductDefinition> products;
  for (const ObjShopItem& item : StoreIAppBillingRepository::Instance().GetAllItems()) {
    products.push_back({ServiceId(item.ProductId), item.ProductId});
  }
  engine::platform::PurchaseService::Current().Initialize(std::move(products),
                                                          std::make_shared<MyIapManager>());
}

void MyIapManager::OnInitialized(std::shared_ptr<engine::platform::PurchaseController> controller,
                                 std::shared_ptr<engine::platform::PurchaseExtensions> extensions) {
  core::App::IapController = std::move(controller);
  core::App::IapExtensions = std::move(extensions);
  SetUpReportedFlag() = true;
}

void MyIapManager::OnInitializeFailed(std::string_view reason) {
  engine::LogWarning("purchases: the store could not be set up: " + std::string(reason));
  SetUpReportedFlag() = true;
}

bool& MyIapManager::SetUpReportedFlag() {
  static bool reported = false;
  return reported;
}

void MyIapManager::BuyConsumable(const std::string& productId, std::function<void()> onConsumed,
                                 std::function<void(BuyFailure)> onFailed) {
  WaitingCallback() = std::move(onConsumed);
  WaitingFailure() = std::move(onFailed);
  BuyProductId(productId);
}

void MyIapManager::BuyProductId(const std::string& productId) {
  if (!IsSetUp()) {
    Fail(BuyFailure::NotSetUp);
    return;
  }
  const std::string id = ServiceId(productId);
  if (!core::App::IapController->CanBuy(id)) {
    Fail(BuyFailure::UnknownProduct);
    return;
  }
  core::App::IapController->InitiatePurchase(id);
}

void MyIapManager::RestorePurchases() {
  if (!IsSetUp() || !core::App::IapExtensions->CanRestore()) return;
  core::App::IapExtensions->RestoreTransactions([](bool) {});
}

void MyIapManager::ClearWaiting() {
  WaitingCallback() = nullptr;
  WaitingFailure() = nullptr;
}

void MyIapManager::Fail(BuyFailure reason) {
  auto onFailed = std::move(WaitingFailure());
  ClearWaiting();
  if (onFailed) onFailed(reason);
}

void MyIapManager::ConsumedOk() {
  auto callback = std::move(WaitingCallback());
  ClearWaiting();
  if (callback) {
    callback();
  } else {
    RefreshEconomy();
  }
}

bool MyIapManager::ProcessPurchase(const engine::platform::PurchaseRecord& record) {
  ServerConexion::request::posts::ObjPostBuyGems body;
  body.ProductId = record.store_product_id;
  body.OrderId = record.order_id;
  body.Type = std::string(PurchaseType);
  body.PackageName = record.package_name;
  body.PurchaseTime = record.purchase_time;
  body.PurchaseState = record.purchase_state;
  body.PurchaseToken = record.purchase_token;
  body.Market = "GOOGLE";
  InAppBillingConsumePurchase::Instance().Consume(
      body,
      [record] {
        // Completed in the service only now that the server holds the gems.
        if (core::App::IapController) core::App::IapController->ConfirmPendingPurchase(record);
        ConsumedOk();
      },
      [] { ClearWaiting(); });
  return false;
}

void MyIapManager::OnPurchaseFailed(std::string_view productId,
                                    engine::platform::PurchaseFailure reason) {
  engine::LogInfo("purchases: " + std::string(productId) +
                  " not bought: " + engine::platform::PurchaseFailureName(reason));
  Fail(reason == engine::platform::PurchaseFailure::Cancelled ? BuyFailure::Cancelled
       : reason == engine::platform::PurchaseFailure::ProductUnavailable
           ? BuyFailure::UnknownProduct
           : BuyFailure::Failed);
}

void InAppBillingConsumePurchase::Consume(
    const ServerConexion::request::posts::ObjPostBuyGems& body, std::function<void()> onOk,
    std::function<void()> onKo) {
  // The callbacks travel with their own call: a second purchase cannot redirect the first.
  StorePost(configs::Urls::ConsumePurchase(), body.GetWwwForm(), std::move(onOk), std::move(onKo));
}

}  // namespace repositories::shop
