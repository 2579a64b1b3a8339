#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app_core/repository_base.h"
#include "engine/platform/purchases.h"
#include "market/server/posts.h"

namespace repositories::shop {

// The game's listener of the in-app purchase service. A new one is made for each use; its state
// lives in App (controller and extensions) and in one static waiting callback.
class MyIapManager : public engine::platform::PurchaseListener,
                     public std::enable_shared_from_this<MyIapManager> {
 public:
  static constexpr std::string_view ProductIdExtend = "_productId";

  MyIapManager() = default;

  // Registers every real-money product of the all-items list and starts the service, unless
  // it is already set up.
  void Initialize();
  // Buys a product by its ProductId; `onConsumed` runs once the server has credited it.
  void BuyConsumable(const std::string& productId, std::function<void()> onConsumed);
  static void BuyProductId(const std::string& productId);
  // Only where the store offers it (Apple's).
  void RestorePurchases();
  static void ConsumedOk();

  void OnInitialized(std::shared_ptr<engine::platform::PurchaseController> controller,
                     std::shared_ptr<engine::platform::PurchaseExtensions> extensions) override;
  void OnInitializeFailed(std::string_view reason) override;
  // Hands the purchase to the game server and answers the service at once.
  bool ProcessPurchase(const engine::platform::PurchaseRecord& record) override;
  void OnPurchaseFailed(std::string_view productId,
                        engine::platform::PurchaseFailure reason) override;

  static bool IsSetUp();
  // Whether the service has answered the set-up, either way, since the last reset (start-up
  // resets it on each pass). Without it a service that cannot start would hold start-up.
  static bool SetUpReported() { return SetUpReportedFlag(); }
  static void ResetSetUpReport() { SetUpReportedFlag() = false; }

 private:
  static bool& SetUpReportedFlag();
};

// The hand-off of a completed purchase to the game server.
class InAppBillingConsumePurchase : public RepositoryBase<InAppBillingConsumePurchase> {
 public:
  InAppBillingConsumePurchase() = default;
  void Consume(const ServerConexion::request::posts::ObjPostBuyGems& body,
               std::function<void()> onOk);
};

}  // namespace repositories::shop
