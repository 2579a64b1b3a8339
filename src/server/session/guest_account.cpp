/*
 * Makes the user name and password with which a device signs up as a guest. The name is built from
 * the device's id on each call, whereas the password is random, made once and then read back from
 * the preferences, so the pair stays the same as long as the id, the mail domain and the store do.
 */
#include "server/session/guest_account.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "app_core/configs/setting_keys.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/platform/settings.h"
#include "server/session/session.h"

namespace repositories::session {
namespace {

engine::platform::Preferences& Prefs() {
  return engine::platform::Preferences::Current();
}

// 128 bits from the system's random source, as 32 hex digits.
std::string RandomSecret() {
  std::random_device source;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  for (int i = 0; i < 4; ++i) {
    // Four words of eight digits give the 32. Digits are taken from the low end, so 0x1234abcd is
    // written as dcba4321.
    std::uint32_t word = source();
    for (int j = 0; j < 8; ++j) {
      out.push_back(kHex[word & 0xF]);
      word >>= 4;
    }
  }
  return out;
}

}  // namespace

std::string SignUpAsInvited::GetUserName() {
  const std::string domain(
      engine::platform::Settings::Current().Get(configs::SettingKeys::GuestMailDomain));
  return engine::platform::Device::Current().UniqueId() + std::string(InvitedMark) + domain;
}

std::string SignUpAsInvited::GetPasswordInvited() {
  std::optional<std::string> secret = Prefs().Find(Session::GuestSecretDatabase);
  // A stored but unusable value is treated like a missing one and replaced.
  if (secret && Session::IsUsableToken(*secret)) return *secret;
  std::string made = RandomSecret();
  if (!Prefs().Set(Session::GuestSecretDatabase, made)) {
    engine::LogWarning("guest secret could not be written: it lasts for this run only");
  }
  // Returned even if the write failed, so the caller still has a password.
  return made;
}

}  // namespace repositories::session

ENGINE_REGISTER_BEHAVIOUR(repositories::session::SignUpAsInvited,
                          "repositories.session.SignUpAsInvited")
