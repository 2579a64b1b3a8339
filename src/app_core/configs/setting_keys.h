#pragma once

#include <string_view>
#include <vector>

#include "engine/platform/settings.h"

// The game's settings keys, each documented with its default in resources/settings.ini. The
// program declares them to the settings at start-up, which gives them their environment
// variables and lets the command line set them.
namespace configs {

struct SettingKeys {
  using Key = std::string_view;

  static constexpr Key ServerRoot = "server.root";
  static constexpr Key SupportMail = "support.mail";
  static constexpr Key GuestMailDomain = "support.guest_mail_domain";
  static constexpr Key PushAppCode = "push.app_code";
  static constexpr Key PushSenderNumber = "push.sender_number";
  static constexpr Key ReverseGeocodingUrl = "location.reverse_geocoding_url";

  // Every key above, with its command-line flag ("--server" for ServerRoot).
  static const std::vector<engine::platform::SettingKey>& All();
};

}  // namespace configs
