#include "server/configs/urls.h"

#include "app_core/configs/setting_keys.h"
#include "engine/platform/settings.h"

namespace configs {
namespace {

std::string WithoutTrailingSlash(std::string root) {
  while (!root.empty() && root.back() == '/') root.pop_back();
  return root;
}

}  // namespace

std::string Urls::Root() {
  // Read each time: the settings may be replaced (tests) and the look-up is a map find.
  return WithoutTrailingSlash(engine::platform::Settings::Current().Get(SettingKeys::ServerRoot));
}

const std::vector<Urls::Entry>& Urls::All() {
  static const std::vector<Entry> all = {
#define HOOPREIGN_URL_ENTRY(name, path) Entry{#name, path},
      HOOPREIGN_SERVER_PATHS(HOOPREIGN_URL_ENTRY)
#undef HOOPREIGN_URL_ENTRY
  };
  return all;
}

}  // namespace configs
