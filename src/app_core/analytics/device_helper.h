#pragma once

#include <string>
#include <string_view>

namespace core {

// The device as the game describes it. Each call reads the platform afresh.
class DeviceHelper {
 public:
  // The preference that keeps the analytics id.
  static constexpr std::string_view AnalyticsIdKey = "analyticsId";

  // The device's unique identifier. The guest account is built from it, so it is never sent in
  // analytics and never logged.
  static std::string UuId();
  // The id analytics records carry: random, made once per installation and kept in the
  // preferences, unrelated to any credential.
  static std::string AnalyticsId();
  static std::string GetDeviceModel();
  static std::string GetOperatingSystem();
};

}  // namespace core
