#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The phone's in-app purchase service. Here a sandbox store stands in for it, answering as its
// configuration file says (resources/sandbox_store.ini documents the format). Answers come
// back inside the call that causes them, on the caller's (main) thread.
namespace engine::platform {

// A consumable product the game registers: its own id and the store's id for it.
struct ProductDefinition {
  std::string id;
  std::string store_id;
};

// A completed purchase as the store reports it. Texts, as the store's purchase data holds them.
struct PurchaseRecord {
  std::string product_id;        // the game's id of the product
  std::string store_product_id;  // the store's id ("productId" of the store's record)
  std::string order_id;
  std::string package_name;
  std::string purchase_time;   // milliseconds since 1970
  std::string purchase_state;  // "0": purchased
  std::string purchase_token;
};

enum class PurchaseFailure { Cancelled, ProductUnavailable, PaymentDeclined };
const char* PurchaseFailureName(PurchaseFailure failure);

class PurchaseController {
 public:
  virtual ~PurchaseController() = default;
  // Known to the store and purchasable now.
  virtual bool CanBuy(std::string_view product_id) const = 0;
  virtual void InitiatePurchase(std::string_view product_id) = 0;
  // The store's price text of a product in the player's currency; none for an unknown product.
  virtual std::optional<std::string> LocalizedPrice(std::string_view /*product_id*/) const {
    return std::nullopt;
  }
  // Completes a purchase the listener left pending (ProcessPurchase false). Until then the store
  // delivers it again at each set-up.
  virtual void ConfirmPendingPurchase(const PurchaseRecord& /*record*/) {}
  // Hands every purchase still pending to the listener again, as a set-up does.
  virtual void DeliverPendingPurchases() {}
};

class PurchaseExtensions {
 public:
  virtual ~PurchaseExtensions() = default;
  // Restoring earlier transactions exists on Apple's stores only.
  virtual bool CanRestore() const = 0;
  virtual void RestoreTransactions(std::function<void(bool ok)> done) = 0;
};

class PurchaseListener {
 public:
  virtual ~PurchaseListener() = default;
  virtual void OnInitialized(std::shared_ptr<PurchaseController> controller,
                             std::shared_ptr<PurchaseExtensions> extensions) = 0;
  virtual void OnInitializeFailed(std::string_view reason) = 0;
  // True when the purchase is complete at once (consumed); false leaves it pending.
  virtual bool ProcessPurchase(const PurchaseRecord& record) = 0;
  virtual void OnPurchaseFailed(std::string_view product_id, PurchaseFailure reason) = 0;
};

class PurchaseService {
 public:
  virtual ~PurchaseService() = default;
  // Registers the products and reports to the listener, which the service keeps.
  virtual void Initialize(std::vector<ProductDefinition> products,
                          std::shared_ptr<PurchaseListener> listener) = 0;

  // nullptr goes back to the sandbox store configured by the setting sandbox.store_file
  // (relative to the resource folder).
  static PurchaseService& Current();
  static void SetCurrent(std::shared_ptr<PurchaseService> service);
};

// The local stand-in. Its file is read at each Initialize:
//   initialization = ok | fail, initialization_failure = reason text,
//   records_file = where purchases are recorded (relative to the state folder; empty, or no
//     state folder: in memory for this service only),
//   [products] store id (or "*") = success | cancel | fail,
//   [prices] store id = the localized price text.
// A registered product whose store id the file does not list (and no "*") is unknown. Every
// purchase is recorded (order id, token, time, state) as "pending" until the listener completes
// it; pending purchases of registered products are delivered again after each set-up.
class SandboxPurchaseService : public PurchaseService {
 public:
  explicit SandboxPurchaseService(std::filesystem::path config_file);
  void Initialize(std::vector<ProductDefinition> products,
                  std::shared_ptr<PurchaseListener> listener) override;
  // Purchases paid but not yet completed by the listener, from the record file when there is one.
  std::vector<PurchaseRecord> Pending() const;
  // Every recorded purchase with its status ("pending" or "confirmed"), oldest first.
  std::vector<std::pair<PurchaseRecord, std::string>> Records() const;

 private:
  class Store;
  std::filesystem::path config_file_;
  std::shared_ptr<Store> store_;
};

}  // namespace engine::platform
