#include "app_core/app_repository.h"

#include "engine/platform/device.h"

namespace repositories {

using engine::platform::Device;

std::string AppRepository::GetBundleCode() const {
  return Device::Current().AppId();
}
std::string AppRepository::GetMarket() const {
  return Device::Current().Installer();
}
std::string AppRepository::GetDeviceLang() const {
  return Device::Current().SystemLanguage();
}
std::string AppRepository::GetAppVersion() const {
  return Device::Current().AppVersion();
}

}  // namespace repositories
