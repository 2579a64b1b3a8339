#include "market/repositories/my_iap_manager.h"

#include <set>
#include <utility>
#include <vector>

#include "app_core/app.h"
#include "engine/core/log.h"
#include "market/repositories/store_iapp_billing_repository.h"
#include "market/repositories/store_repositories.h"
#include "market/server/loaders.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "server/loaders/server_error_policy.h"
#include "ui_kit/header.h"
#include "ui_kit/pop_ups_info.h"
#include "ui_kit/reload_data.h"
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

// The service's id of the product the waiting callbacks belong to: a purchase delivered again
// (an older one) does not answer for the one under way.
std::string& WaitingProduct() {
  static std::string product;
  return product;
}

std::string ServiceId(std::string_view productId) {
  return std::string(productId) + std::string(MyIapManager::ProductIdExtend);
}

// The tokens whose hand-off is under way: a purchase delivered again meanwhile is not sent twice.
std::set<std::string>& InFlight() {
  static std::set<std::string> tokens;
  return tokens;
}

// The "kept" message while it is shown, and whether the player was told of a kept purchase that
// has not arrived yet.
engine::Handle<core::ShowPopUpInfo>& KeptMessage() {
  static engine::Handle<core::ShowPopUpInfo> shown;
  return shown;
}
bool& ToldKept() {
  static bool told = false;
  return told;
}

// An information pop-up on a root of its own, so that it opens over whatever is shown.
core::ShowPopUpInfo* OpenInfo(std::string_view key) {
  auto* info = engine::Object::Create("PurchaseInfo")->AddBehaviour<core::ShowPopUpInfo>();
  info->Open(key);
  return info;
}

// A purchase left pending is handed off again when the app comes back from the background.
[[maybe_unused]] const bool resumeHookRegistered = [] {
  core::ReloadData::HandOffPendingPurchases = &MyIapManager::HandOffPending;
  return true;
}();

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
  // One purchase waits at a time: the one it replaces ends quietly, so that its button is free.
  auto replaced = std::move(WaitingFailure());
  WaitingCallback() = std::move(onConsumed);
  WaitingFailure() = std::move(onFailed);
  WaitingProduct() = ServiceId(productId);
  if (replaced) replaced(BuyFailure::Cancelled);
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

void MyIapManager::ForgetWaiting() {
  WaitingCallback() = nullptr;
  WaitingFailure() = nullptr;
  WaitingProduct().clear();
}

void MyIapManager::ClearWaiting() {
  ForgetWaiting();
  ToldKept() = false;
}

void MyIapManager::Fail(BuyFailure reason) {
  auto onFailed = std::move(WaitingFailure());
  ForgetWaiting();
  if (onFailed) onFailed(reason);
}

void MyIapManager::ConsumedOk() {
  auto callback = std::move(WaitingCallback());
  ForgetWaiting();
  if (callback) {
    ToldKept() = false;
    callback();
    return;
  }
  RefreshEconomy();
  if (ToldKept()) {
    ToldKept() = false;
    OpenInfo("ingotsAdded");
  }
}

void MyIapManager::HandOffPending() {
  if (!IsSetUp()) return;
  core::App::IapController->DeliverPendingPurchases();
}

void MyIapManager::HandOffFailed(const std::string& product,
                                 const ServerConexion::request::ObjError& error) {
  if (error.Code == 401) {
    ServerConexion::ServerErrorPolicy::Current().DefaultRequestKo(error);
  } else {
    engine::LogWarning("purchases: the hand-off failed (" + std::to_string(error.Code) +
                       "), the purchase stays pending");
    ToldKept() = true;
    if (KeptMessage().Get() == nullptr) KeptMessage() = OpenInfo("purchaseKept");
  }
  if (!WaitingProduct().empty() && product == WaitingProduct()) Fail(BuyFailure::HandOffFailed);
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
  // Delivered again while its hand-off is under way: that hand-off answers for it.
  if (!InFlight().insert(record.purchase_token).second) return false;
  InAppBillingConsumePurchase::Instance().Consume(
      body,
      [record] {
        InFlight().erase(record.purchase_token);
        // Completed in the service only now that the server holds the gems.
        if (core::App::IapController) core::App::IapController->ConfirmPendingPurchase(record);
        if (!WaitingProduct().empty() && record.product_id != WaitingProduct()) {
          RefreshEconomy();  // an older purchase; the one under way still waits
          return;
        }
        ConsumedOk();
      },
      [record](const ServerConexion::request::ObjError& error) {
        InFlight().erase(record.purchase_token);
        HandOffFailed(record.product_id, error);
      });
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
    std::function<void(const ServerConexion::request::ObjError&)> onKo) {
  // The callbacks travel with their own call: a second purchase cannot redirect the first.
  auto call = ServerConexion::ServerDataRepository::Make<ServerConexion::CustomServerData>();
  call->SetUrlName(configs::Urls::ConsumePurchase());
  call->SetForm(body.GetWwwForm());
  call->SetCallDefaultRequestKo(false);
  call->SetRequestOk([onOk = std::move(onOk)](const engine::json::Node&) {
    if (onOk) onOk();
  });
  call->SetRequestKo([onKo = std::move(onKo)](const engine::json::Node&,
                                              const ServerConexion::request::ObjError& error) {
    if (onKo) onKo(error);
  });
  call->PostToServerGetJson(false);
}

}  // namespace repositories::shop
