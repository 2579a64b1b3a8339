/*
 * Keeps a table of loader classes sorted by name and derives from it the blocking reload of each
 * store slot. Listing lines in the headers fill it through ListLoader before main runs;
 * RegisterSlotReloaders then walks it and hands the reloads to SlotReloaders, so it must come
 * after the listings. The same early phase connects the analytics to their server loader.
 */
#include "server/loaders/loaders.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app_core/analytics/analytics_manager.h"
#include "app_core/repository_base.h"
#include "engine/core/log.h"
#include "server/configs/request_config.h"

namespace repositories::ServerConexion {
namespace {

// The analytics' game-server copy: one record, posted without the response cache.
void SendAnalytics(std::string_view usersId, std::string_view action, std::string_view label,
                   std::int32_t value) {
  request::posts::ObjPostAnayticsEvent body;
  body.UsersId = std::string(usersId);
  body.Action = std::string(action);
  body.Label = std::string(label);
  body.Value = value;
  auto loader = ServerDataRepository::Make<ServerDataAnalytics>();
  loader->SetFormAnalytics(body);
  loader->PostToServerGetJson(false);
}

// Exists for the side effect of its initialiser, which installs the send function and time-out
// before main.
[[maybe_unused]] const bool analyticsLinked = [] {
  core::analytics::ServerLink() = {.Send = &SendAnalytics,
                                   .TimeOut = configs::RequestConfig::TimeOut};
  return true;
}();

// A local static is built on first use, so ListLoader works from an initialiser in whichever
// source file happens to run first.
std::vector<LoaderInfo>& Table() {
  static std::vector<LoaderInfo> loaders;
  return loaders;
}

std::vector<std::pair<std::string, std::function<void()>>>& SpecialReloads() {
  static std::vector<std::pair<std::string, std::function<void()>>> reloads;
  return reloads;
}

}  // namespace

const std::vector<LoaderInfo>& ServerDataLoaders() {
  return Table();
}

// The pointer leads into the vector; a later ListLoader may move the entries and leave it
// dangling.
const LoaderInfo* FindLoader(std::string_view name) {
  const std::vector<LoaderInfo>& loaders = Table();
  auto at = std::lower_bound(loaders.begin(), loaders.end(), name,
                             [](const LoaderInfo& l, std::string_view n) { return l.Name < n; });
  return at != loaders.end() && at->Name == name ? &*at : nullptr;
}

bool ListLoader(LoaderInfo info) {
  std::vector<LoaderInfo>& loaders = Table();
  auto at =
      std::lower_bound(loaders.begin(), loaders.end(), info.Name,
                       [](const LoaderInfo& l, std::string_view name) { return l.Name < name; });
  if (at != loaders.end() && at->Name == info.Name) {
    // Two loaders of one name: a build fault, seen at the first start.
    engine::LogError("loader listed twice: " + std::string(info.Name));
    std::abort();
  }
  // Inserting at the lower bound keeps the order that the binary search in FindLoader relies on.
  loaders.insert(at, std::move(info));
  return true;
}

bool ListLoader(std::string_view name, std::string_view path, unsigned sends,
                std::initializer_list<std::string_view> slots,
                std::shared_ptr<ServerDataRepository> (*make)()) {
  return ListLoader(LoaderInfo{name, path, std::vector<std::string_view>(slots), sends, make});
}

bool ListSlotReload(std::string_view slot, std::function<void()> reload) {
  SpecialReloads().emplace_back(std::string(slot), std::move(reload));
  return true;
}

void RegisterSlotReloaders() {
  std::vector<std::string_view> done;
  for (const LoaderInfo& info : ServerDataLoaders()) {
    const bool getSync = (info.Sends & LoaderInfo::GetSync) != 0;
    const bool postSync = (info.Sends & LoaderInfo::PostSync) != 0;
    // Loaders with asynchronous sends alone cannot serve a blocking reload: Get (1) is skipped,
    // Gets (3) reloads by GET and Posts (12) by POST.
    if (!getSync && !postSync) continue;
    for (std::string_view slot : info.Slots) {
      // The table is in name order, so the first suitable loader claims the slot and later ones
      // are passed over.
      if (std::find(done.begin(), done.end(), slot) != done.end()) continue;
      done.push_back(slot);
      // Copied because the registered function outlives this loop and must not refer to the table
      // entry.
      auto make = info.Make;
      repositories::SlotReloaders::Register(std::string(slot), [make, getSync] {
        auto loader = make();
        if (getSync) {
          loader->GetFromServerSync();
        } else {
          loader->PostToServerGetJsonSync();
        }
      });
    }
  }
  // Has to follow the loop, since the later registration of a slot replaces the earlier one.
  for (const auto& [slot, reload] : SpecialReloads())
    repositories::SlotReloaders::Register(slot, reload);
  repositories::SlotReloaders::Register("Languages",
                                        [] { ServerDataLanguages::GetFromServerSync(); });
  repositories::SlotReloaders::Register("UserLanguage",
                                        [] { ServerDataUserLanguage::SetUserLanguage(); });
}

}  // namespace repositories::ServerConexion
