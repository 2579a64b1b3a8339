#include "market/repositories/my_iap_manager.h"

#include <vector>

#include "app_core/app.h"
#include "market/repositories/store_iapp_billing_repository.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"

namespace repositories::shop {
namespace {

std::function<void()>& WaitingCallback() {
  static std::function<void()> callback;
  return callback;
}

std::string ServiceId(std::string_view productId) {
  return std::string(productId) + std::string(MyIapManager::ProductIdExtend);
}

}  // namespace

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

void MyIapManager::OnInitializeFailed(std::string_view) {
  SetUpReportedFlag() = true;
}

bool& MyIapManager::SetUpReportedFlag() {
  static bool reported = false;
  return reported;
}

void MyIapManager::BuyConsumable(const std::string& productId, std::function<void()> onConsumed) {
  WaitingCallback() = std::move(onConsumed);
  BuyProductId(productId);
}

void MyIapManager::BuyProductId(const std::string& productId) {
  if (!IsSetUp()) return;
  const std::string id = ServiceId(productId);
  if (core::App::IapController->CanBuy(id)) core::App::IapController->InitiatePurchase(id);
}

void MyIapManager::RestorePurchases() {
  if (!IsSetUp() || !core::App::IapExtensions->CanRestore()) return;
  core::App::IapExtensions->RestoreTransactions([](bool) {});
}

void MyIapManager::ConsumedOk() {
  if (WaitingCallback()) WaitingCallback()();
}

bool MyIapManager::ProcessPurchase(const engine::platform::PurchaseRecord& record) {
  ServerConexion::request::posts::ObjPostBuyGems body;
  body.ProductId = record.store_product_id;
  body.OrderId = record.order_id;
  body.Type = "inapp";
  body.PackageName = record.package_name;
  body.PurchaseTime = record.purchase_time;
  body.PurchaseState = record.purchase_state;
  body.PurchaseToken = record.purchase_token;
  body.Market = "GOOGLE";
  InAppBillingConsumePurchase::Instance().Consume(body, &MyIapManager::ConsumedOk);
  return true;
}

void MyIapManager::OnPurchaseFailed(std::string_view, engine::platform::PurchaseFailure) {}

void InAppBillingConsumePurchase::Consume(
    const ServerConexion::request::posts::ObjPostBuyGems& body, std::function<void()> onOk) {
  // The callback travels with its own call: a second purchase cannot redirect the first.
  auto call = ServerConexion::ServerDataRepository::Make<ServerConexion::CustomServerData>();
  call->SetUrlName(configs::Urls::ConsumePurchase());
  call->SetForm(body.GetWwwForm());
  call->SetRequestOk([onOk = std::move(onOk)](const engine::json::Node&) {
    if (onOk) onOk();
  });
  call->PostToServerGetJson(false);
}

}  // namespace repositories::shop
