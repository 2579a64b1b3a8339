#include "engine/platform/purchases.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/service_slot.h"
#include "engine/platform/settings.h"
#include "engine/time/time.h"

namespace engine::platform {
namespace {

std::shared_ptr<PurchaseService> MakeSandboxStore() {
  std::filesystem::path file = Settings::Current().Get(setting::kSandboxStoreFile);
  if (file.is_relative()) file = ResourceDirectory() / file;
  return std::make_shared<SandboxPurchaseService>(file);
}

constinit ServiceSlot<PurchaseService> current(&MakeSandboxStore);

}  // namespace

const char* PurchaseFailureName(PurchaseFailure failure) {
  switch (failure) {
    case PurchaseFailure::Cancelled:
      return "UserCancelled";
    case PurchaseFailure::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailure::PaymentDeclined:
      return "PaymentDeclined";
  }
  return "Unknown";
}

PurchaseService& PurchaseService::Current() {
  return current.Get();
}

void PurchaseService::SetCurrent(std::shared_ptr<PurchaseService> service) {
  current.Set(std::move(service));
}

// The initialised store: controller and (empty) extensions at once.
class SandboxPurchaseService::Store : public PurchaseController,
                                      public PurchaseExtensions,
                                      public std::enable_shared_from_this<Store> {
 public:
  std::map<std::string, std::string, std::less<>> outcome_by_product;  // game id -> outcome
  std::map<std::string, std::string, std::less<>> store_id_by_product;
  std::shared_ptr<PurchaseListener> listener;
  std::vector<PurchaseRecord> pending;
  int orders = 0;

  bool CanBuy(std::string_view product_id) const override {
    return outcome_by_product.find(product_id) != outcome_by_product.end();
  }

  void InitiatePurchase(std::string_view product_id) override {
    auto keep = shared_from_this();  // the listener may drop the controller while answering
    auto it = outcome_by_product.find(product_id);
    if (it == outcome_by_product.end()) {
      listener->OnPurchaseFailed(product_id, PurchaseFailure::ProductUnavailable);
      return;
    }
    if (it->second == "cancel") {
      listener->OnPurchaseFailed(product_id, PurchaseFailure::Cancelled);
      return;
    }
    if (it->second != "success") {
      listener->OnPurchaseFailed(product_id, PurchaseFailure::PaymentDeclined);
      return;
    }
    PurchaseRecord record;
    record.product_id = std::string(product_id);
    record.store_product_id = store_id_by_product[record.product_id];
    record.order_id = "SANDBOX." + std::to_string(++orders) + "-" + RandomHex(4);
    record.package_name = Device::Current().AppId();
    record.purchase_time = std::to_string(
        std::chrono::duration_cast<std::chrono::milliseconds>(Time::Wall().utc.time_since_epoch())
            .count());
    record.purchase_state =
        std::string(1, '0');  // purchased (a literal here trips GCC 12's -Wrestrict)
    record.purchase_token = RandomHex(24);
    if (!listener->ProcessPurchase(record)) pending.push_back(record);
  }

  bool CanRestore() const override { return false; }
  void RestoreTransactions(std::function<void(bool)> done) override {
    if (done) done(false);
  }
};

SandboxPurchaseService::SandboxPurchaseService(std::filesystem::path config_file)
    : config_file_(std::move(config_file)) {}

void SandboxPurchaseService::Initialize(std::vector<ProductDefinition> products,
                                        std::shared_ptr<PurchaseListener> listener) {
  if (!listener) return;
  Settings config;
  std::string error;
  if (!config.LoadFile(config_file_, &error)) {
    LogWarning("purchases: " + error);
    listener->OnInitializeFailed("PurchasingUnavailable");
    return;
  }
  if (config.Get("initialization") != "ok") {
    std::string reason = config.Get("initialization_failure");
    listener->OnInitializeFailed(reason.empty() ? "PurchasingUnavailable" : reason);
    return;
  }
  auto store = std::make_shared<Store>();
  store->listener = listener;
  const std::optional<std::string> fallback = config.Find("products.*");
  for (const ProductDefinition& p : products) {
    std::optional<std::string> outcome = config.Find("products." + p.store_id);
    if (!outcome) outcome = fallback;
    if (!outcome) continue;  // unknown to this store
    store->outcome_by_product[p.id] = *outcome;
    store->store_id_by_product[p.id] = p.store_id;
  }
  if (store->outcome_by_product.empty()) {
    listener->OnInitializeFailed("NoProductsAvailable");
    return;
  }
  store_ = store;
  listener->OnInitialized(store, store);
}

const std::vector<PurchaseRecord>& SandboxPurchaseService::Pending() const {
  static const std::vector<PurchaseRecord> none;
  return store_ ? store_->pending : none;
}

}  // namespace engine::platform
