#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app_core/repository_base.h"
#include "engine/platform/purchases.h"
#include "market/server/posts.h"
#include "server/request/obj_error.h"

namespace repositories::shop {

// The game's listener of the in-app purchase service. A new one is made for each use; its state
// lives in App (controller and extensions) and in the static slots of the purchase under way.
//
// A purchase stays pending in the service until the game server has credited it: only then is
// it confirmed there. A failed hand-off tells the player the purchase is kept, and is handed off
// again at the next set-up, when the gem shop opens and when the app comes back from the
// background (HandOffPending).
class MyIapManager : public engine::platform::PurchaseListener,
                     public std::enable_shared_from_this<MyIapManager> {
 public:
  static constexpr std::string_view ProductIdExtend = "_productId";

  // Why a purchase did not reach the server.
  // HandOffFailed: paid, but the server has not credited it yet (the player is told it is kept).
  enum class BuyFailure { NotSetUp, UnknownProduct, Cancelled, Failed, HandOffFailed };

  MyIapManager() = default;

  // Registers every real-money product of the all-items list and starts the service, unless
  // it is already set up.
  void Initialize();
  // Buys a product by its ProductId; `onConsumed` runs once the server has credited it,
  // `onFailed` when the purchase ends without the server's credit. A new purchase replaces both,
  // ending the replaced one as cancelled.
  void BuyConsumable(const std::string& productId, std::function<void()> onConsumed,
                     std::function<void(BuyFailure)> onFailed = {});
  static void BuyProductId(const std::string& productId);
  // Only where the store offers it (Apple's).
  void RestorePurchases();
  // The server credited a purchase: the waiting callback runs once; with none waiting (a
  // purchase delivered again) the economy is refreshed, and a player told earlier that a
  // purchase was kept hears that it has arrived.
  static void ConsumedOk();
  // Asks the service for the purchases still pending, each handed off again (none while its
  // hand-off is under way). Nothing before the set-up, which delivers them itself.
  static void HandOffPending();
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
  // Forgets the purchase under way and a kept purchase the player was told of (tests, log-out).
  static void ClearWaiting();

  // The value of the hand-off's "type": a one-time (consumable) product of the store.
  static constexpr std::string_view PurchaseType = "inapp";

 private:
  static bool& SetUpReportedFlag();
  static void ForgetWaiting();
  static void Fail(BuyFailure reason);
  // A hand-off the server refused or did not answer: the expired session goes to the log-in,
  // anything else tells the player, once while the message is shown, that the pack will come.
  static void HandOffFailed(const std::string& product,
                            const ServerConexion::request::ObjError& error);
};

// The hand-off of a completed purchase to the game server.
class InAppBillingConsumePurchase : public RepositoryBase<InAppBillingConsumePurchase> {
 public:
  InAppBillingConsumePurchase() = default;
  // No default failure handling: `onKo` gets the error and decides what the player sees.
  void Consume(const ServerConexion::request::posts::ObjPostBuyGems& body,
               std::function<void()> onOk,
               std::function<void(const ServerConexion::request::ObjError&)> onKo);
};

}  // namespace repositories::shop
