#include "app_core/analytics/device_helper.h"

#include "engine/platform/device.h"
#include "engine/platform/preferences.h"

namespace core {

std::string DeviceHelper::UuId() {
  return engine::platform::Device::Current().UniqueId();
}

std::string DeviceHelper::AnalyticsId() {
  auto& preferences = engine::platform::Preferences::Current();
  std::string id = preferences.Get(AnalyticsIdKey);
  if (id.empty()) {
    id = engine::platform::RandomHex(16);
    // When the write fails the id still serves this run; the next run makes another.
    preferences.Set(AnalyticsIdKey, id);
  }
  return id;
}

std::string DeviceHelper::GetDeviceModel() {
  return engine::platform::Device::Current().Model();
}
std::string DeviceHelper::GetOperatingSystem() {
  return engine::platform::Device::Current().OperatingSystem();
}

}  // namespace core
