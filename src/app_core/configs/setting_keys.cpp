/*
 * Builds the settings-key table once, on the first call, and hands every caller the same constant
 * list; GuestMailDomain carries no flag.
 */
#include "app_core/configs/setting_keys.h"

namespace configs {

const std::vector<engine::platform::SettingKey>& SettingKeys::All() {
  static const std::vector<engine::platform::SettingKey> all = {
      {ServerRoot, "--server"},
      {SupportMail, "--support-mail"},
      {GuestMailDomain},
      {PushAppCode, "--push-app-code"},
      {PushSenderNumber, "--push-sender"},
      {ReverseGeocodingUrl, "--geocoding-url"},
  };
  return all;
}

}  // namespace configs
