/*
 * Simulates a store whose answers come from a settings file. Initialize builds a Store out of the
 * products that file lists, gives it to the listener and then delivers the purchases still
 * pending. A new purchase is saved as "pending" before the listener sees it, and becomes
 * "confirmed" when ProcessPurchase returns true or the listener later calls
 * ConfirmPendingPurchase. Each change loads the whole record list, edits it and saves it again,
 * either in a JSON file or in memory. Pending and Records read that same list.
 */
#include "engine/platform/purchases.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/platform/private_files.h"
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

// Holds only the maker's address at start-up; the settings are read when Current() first needs the
// default store.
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
  // Reached only by a value outside the enumerators. With no default case in the switch, compilers
  // can warn when a new enumerator is not handled.
  return "Unknown";
}

PurchaseService& PurchaseService::Current() {
  return current.Get();
}

void PurchaseService::SetCurrent(std::shared_ptr<PurchaseService> service) {
  // Drops the slot's share of the previous service, so a reference taken earlier from Current()
  // may dangle unless somebody else still owns that service.
  current.Set(std::move(service));
}

namespace {

using RecordList = std::vector<std::pair<PurchaseRecord, std::string>>;

json::Node RecordToJson(const PurchaseRecord& r, const std::string& status) {
  json::Node o = json::NewObject();
  // "product" is the game's id while "productId" is the store's. ReadRecords looks up these same
  // key names, so the two functions must change together.
  o->Set("product", json::NewText(r.product_id));
  o->Set("productId", json::NewText(r.store_product_id));
  o->Set("orderId", json::NewText(r.order_id));
  o->Set("packageName", json::NewText(r.package_name));
  o->Set("purchaseTime", json::NewText(r.purchase_time));
  o->Set("purchaseState", json::NewText(r.purchase_state));
  o->Set("purchaseToken", json::NewText(r.purchase_token));
  o->Set("status", json::NewText(status));
  return o;
}

std::string TextOf(const json::Node& o, std::string_view key) {
  const json::Node v = o->Get(key);
  // A missing key and a value of another type both give an empty string, so a purchaseTime stored
  // as a JSON number reads as "".
  return v && v->IsText() ? v->AsText() : std::string();
}

// The record file; a missing one is an empty list, a broken one is logged and read as empty.
RecordList ReadRecords(const std::filesystem::path& file) {
  RecordList records;
  std::ifstream in(file, std::ios::binary);
  if (!in) return records;
  std::stringstream text;
  text << in.rdbuf();
  json::ParseResult parsed = json::Parse(text.str());
  if (!parsed.value || !parsed.value->IsArray()) {
    LogWarning("purchases: the record file does not read: " + file.string());
    return records;
  }
  for (const json::Node& o : parsed.value->Elements()) {
    // One unusable entry is skipped without losing the rest. An object without a status gets "",
    // which neither Pending nor DeliverPendingPurchases counts as pending.
    if (!o || !o->IsObject()) continue;
    PurchaseRecord r;
    r.product_id = TextOf(o, "product");
    r.store_product_id = TextOf(o, "productId");
    r.order_id = TextOf(o, "orderId");
    r.package_name = TextOf(o, "packageName");
    r.purchase_time = TextOf(o, "purchaseTime");
    r.purchase_state = TextOf(o, "purchaseState");
    r.purchase_token = TextOf(o, "purchaseToken");
    records.emplace_back(std::move(r), TextOf(o, "status"));
  }
  return records;
}

// Written whole to a new private file, then moved over the old one.
void WriteRecords(const std::filesystem::path& file, const RecordList& records) {
  json::Node list = json::NewArray();
  for (const auto& [r, status] : records) list->Append(RecordToJson(r, status));
  std::string error;
  if (file.has_parent_path() && !MakePrivateDirectory(file.parent_path(), error)) {
    LogWarning("purchases: " + error);
    return;
  }
  // Sits in the same folder as the target, so the rename stays within one file system and replaces
  // the old file in a single step: records.json is written as records.json.new first.
  const std::filesystem::path temp = file.string() + ".new";
  std::error_code ignored;
  // A leftover from an interrupted run must go first: mode 0600 applies only to a file that open
  // creates, and O_NOFOLLOW makes open fail on a link.
  std::filesystem::remove(temp, ignored);
  const int fd = OpenPrivateFile(temp, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) {
    LogWarning("purchases: the record file cannot be written: " + file.string());
    return;
  }
  const bool written = WriteAll(fd, json::Write(list));
  ::close(fd);
  std::error_code moved;
  // Renamed only after every byte was written, so a failed write leaves the previous records in
  // place.
  if (written) std::filesystem::rename(temp, file, moved);
  if (!written || moved)
    LogWarning("purchases: the record file cannot be written: " + file.string());
}

}  // namespace

// The initialised store: controller and (empty) extensions at once.
class SandboxPurchaseService::Store : public PurchaseController,
                                      public PurchaseExtensions,
                                      public std::enable_shared_from_this<Store> {
 public:
  // Being in this map is what makes a product purchasable. Initialize fills it and the store id
  // map with the same ids; std::less<> lets a string_view be looked up without building a string.
  std::map<std::string, std::string, std::less<>> outcome_by_product;  // game id -> outcome
  std::map<std::string, std::string, std::less<>> store_id_by_product;
  std::map<std::string, std::string, std::less<>> price_by_product;
  std::shared_ptr<PurchaseListener> listener;
  std::filesystem::path records_file;  // empty: memory only
  RecordList memory_records;
  int orders = 0;

  // Returns a copy, so a caller can loop over it while a listener's answer saves a changed list.
  RecordList Load() const {
    return records_file.empty() ? memory_records : ReadRecords(records_file);
  }
  void Save(const RecordList& records) {
    if (records_file.empty()) {
      memory_records = records;
    } else {
      WriteRecords(records_file, records);
    }
  }

  bool CanBuy(std::string_view product_id) const override {
    return outcome_by_product.find(product_id) != outcome_by_product.end();
  }

  std::optional<std::string> LocalizedPrice(std::string_view product_id) const override {
    auto it = price_by_product.find(product_id);
    if (it == price_by_product.end()) return std::nullopt;
    return it->second;
  }

  void ConfirmPendingPurchase(const PurchaseRecord& record) override {
    RecordList records = Load();
    for (auto& [r, status] : records) {
      // Matched by token alone; a token that is not in the list leaves every status as it was.
      if (r.purchase_token == record.purchase_token) status = "confirmed";
    }
    Save(records);
  }

  // The listener's answer: complete at once, or pending until confirmed.
  void Deliver(const PurchaseRecord& record) {
    if (listener->ProcessPurchase(record)) ConfirmPendingPurchase(record);
  }

  void InitiatePurchase(std::string_view product_id) override {
    // Without this share the Store could be destroyed in the middle of the method, and the code
    // after the callback would use freed members.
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
    // Any text other than "success" or "cancel" ends here, so "fail" and a misspelt outcome are
    // both reported as declined.
    if (it->second != "success") {
      listener->OnPurchaseFailed(product_id, PurchaseFailure::PaymentDeclined);
      return;
    }
    PurchaseRecord record;
    record.product_id = std::string(product_id);
    record.store_product_id = store_id_by_product[record.product_id];
    // The counter starts again with each Store, so the random part is what tells the first order
    // of one set-up, SANDBOX.1-..., from the first order of the next.
    record.order_id = "SANDBOX." + std::to_string(++orders) + "-" + RandomHex(4);
    record.package_name = Device::Current().AppId();
    record.purchase_time = std::to_string(
        std::chrono::duration_cast<std::chrono::milliseconds>(Time::Wall().utc.time_since_epoch())
            .count());
    record.purchase_state =
        std::string(1, '0');  // purchased (a literal here trips GCC 12's -Wrestrict)
    record.purchase_token = RandomHex(24);
    RecordList records = Load();
    records.emplace_back(record, "pending");
    // Must come before Deliver: confirming searches the saved list, and a purchase whose handling
    // is cut short is still there as pending for the next set-up.
    Save(records);
    Deliver(record);
  }

  // Purchases paid earlier and never completed, for products registered now.
  void DeliverPendingPurchases() override {
    auto keep = shared_from_this();
    for (const auto& [r, status] : Load()) {
      // A pending purchase of a product that is not registered now is left untouched, and is
      // delivered once a later set-up registers it.
      if (status == "pending" && CanBuy(r.product_id)) Deliver(r);
    }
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
  // Without a listener nobody could be told the result, so nothing is read or changed. The failure
  // exits below also leave store_ alone, keeping the store of an earlier successful call.
  if (!listener) return;
  Settings config;
  std::string error;
  if (!config.LoadFile(config_file_, &error)) {
    LogWarning("purchases: " + error);
    listener->OnInitializeFailed("PurchasingUnavailable");
    return;
  }
  // Get gives "" for a missing key, so a file without this line counts as a failed initialization.
  if (config.Get("initialization") != "ok") {
    std::string reason = config.Get("initialization_failure");
    listener->OnInitializeFailed(reason.empty() ? "PurchasingUnavailable" : reason);
    return;
  }
  auto store = std::make_shared<Store>();
  store->listener = listener;
  if (std::string file = config.Get("records_file"); !file.empty()) {
    store->records_file = file;
    if (store->records_file.is_relative()) {
      const std::filesystem::path state = StateDirectory();
      // With no state folder the path is made empty, which switches Load and Save to memory.
      store->records_file = state.empty() ? std::filesystem::path() : state / store->records_file;
    }
  }
  // Each set-up makes a new Store, so records held only in memory are carried over; otherwise
  // pending purchases would vanish when Initialize is called again.
  if (store->records_file.empty() && store_) store->memory_records = store_->memory_records;
  const std::optional<std::string> fallback = config.Find("products.*");
  for (const ProductDefinition& p : products) {
    // An entry for the product itself beats the "*" entry. With "* = cancel" and "coins = success"
    // under [products], store id coins succeeds and every other registered product is cancelled.
    std::optional<std::string> outcome = config.Find("products." + p.store_id);
    if (!outcome) outcome = fallback;
    if (!outcome) continue;  // unknown to this store
    store->outcome_by_product[p.id] = *outcome;
    store->store_id_by_product[p.id] = p.store_id;
    if (std::optional<std::string> price = config.Find("prices." + p.store_id))
      store->price_by_product[p.id] = *price;
  }
  if (store->outcome_by_product.empty()) {
    listener->OnInitializeFailed("NoProductsAvailable");
    return;
  }
  // Set before the callbacks, so a listener that asks for Pending or Records while answering sees
  // the new store.
  store_ = store;
  listener->OnInitialized(store, store);
  // Comes after OnInitialized so that the listener already has the controller when the first old
  // purchase reaches ProcessPurchase.
  store->DeliverPendingPurchases();
}

std::vector<PurchaseRecord> SandboxPurchaseService::Pending() const {
  std::vector<PurchaseRecord> pending;
  for (auto& [r, status] : Records()) {
    if (status == "pending") pending.push_back(r);
  }
  return pending;
}

std::vector<std::pair<PurchaseRecord, std::string>> SandboxPurchaseService::Records() const {
  // Empty until an Initialize has succeeded.
  return store_ ? store_->Load() : RecordList{};
}

}  // namespace engine::platform
