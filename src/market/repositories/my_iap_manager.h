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
// lives in App (controller and extensions) and in the static slots of the purchase under way.
//
// A purchase stays pending in the service until the game server has credited it: only then is
// it confirmed there, so a failed hand-off is handed off again when the service delivers the
// purchase at the next set-up.
class MyIapManager : public engine::platform::PurchaseListener,
                     public std::enable_shared_from_this<MyIapManager> {
 public:
  static constexpr std::string_view ProductIdExtend = "_productId";

  // Why a purchase did not reach the server.
  enum class BuyFailure { NotSetUp, UnknownProduct, Cancelled, Failed };

  MyIapManager() = default;

  // Registers every real-money product of the all-items list and starts the service, unless
  // it is already set up.
  void Initialize();
  // Buys a product by its ProductId; `onConsumed` runs once the server has credited it,
  // `onFailed` when the purchase ends without reaching the server. A new purchase replaces both.
  void BuyConsumable(const std::string& productId, std::function<void()> onConsumed,
                     std::function<void(BuyFailure)> onFailed = {});
  static void BuyProductId(const std::string& productId);
  // Only where the store offers it (Apple's).
  void RestorePurchases();
  // The server credited a purchase: the waiting callback runs once; with none waiting (a
  // purchase delivered again at start) the economy is refreshed.
  static void ConsumedOk();
  // The header, when one is shown, redraws from a fresh economy; without one the economy slot is
  // refreshed for the next screen.
  static void RefreshEconomy();

  void OnInitialized(std::shared_ptr<engine::platform::PurchaseController> controller,
                     std::shared_ptr<engine::platform::PurchaseExtensions> extensions) override;
  void OnInitializeFailed(std::string_view reason) override;
  // Hands the purchase to the game server and leaves it pending in the service until the
  // server answers.
  bool ProcessPurchase(const engine::platform::PurchaseRecord& record) override;
  void OnPurchaseFailed(std::string_view productId,
                        engine::platform::PurchaseFailure reason) override;

  static bool IsSetUp();
  // Whether the service has answered the set-up, either way, since the last reset (start-up
  // resets it on each pass). Without it a service that cannot start would hold start-up.
  static bool SetUpReported() { return SetUpReportedFlag(); }
  static void ResetSetUpReport() { SetUpReportedFlag() = false; }
  // Forgets the purchase under way (tests, log-out).
  static void ClearWaiting();

  // The value of the hand-off's "type": a one-time (consumable) product of the store.
  static constexpr std::string_view PurchaseType = "inapp";

 private:
  static bool& SetUpReportedFlag();
  static void Fail(BuyFailure reason);
};

// The hand-off of a completed purchase to the game server.
class InAppBillingConsumePurchase : public RepositoryBase<InAppBillingConsumePurchase> {
 public:
  InAppBillingConsumePurchase() = default;
  // The default failure handling (error pop-up, overlay closed), then `onKo` when given.
  void Consume(const ServerConexion::request::posts::ObjPostBuyGems& body,
               std::function<void()> onOk, std::function<void()> onKo = {});
};

}  // namespace repositories::shop
