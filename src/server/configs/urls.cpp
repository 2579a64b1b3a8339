#include "server/configs/urls.h"

#include <optional>

#include "app_core/configs/setting_keys.h"
#include "engine/platform/settings.h"

namespace configs {
namespace {

std::optional<std::string>& Override() {
  static std::optional<std::string> root;
  return root;
}

std::string WithoutTrailingSlash(std::string root) {
  while (!root.empty() && root.back() == '/') root.pop_back();
  return root;
}

}  // namespace

std::string Urls::Root() {
  if (Override()) return *Override();
  // Read each time: the settings may be replaced (tests) and the look-up is a map find.
  return WithoutTrailingSlash(engine::platform::Settings::Current().Get(SettingKeys::ServerRoot));
}

void Urls::SetRoot(std::string root) {
  if (root.empty()) {
    Override().reset();
  } else {
    Override() = WithoutTrailingSlash(std::move(root));
  }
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
