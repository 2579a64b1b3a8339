/*
 * Answers each question with a fresh call to the current platform device and keeps nothing between
 * calls. The country alone takes more work: a temporary scene object carries the location
 * behaviour for the length of the call.
 */
#include "app_core/app_repository.h"

#include "app_core/utilities/location.h"
#include "engine/platform/device.h"
#include "engine/scene/object.h"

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

std::optional<std::string> AppRepository::GetDeviceLocation() const {
  engine::Object* host = engine::Object::Create("Location");
  auto* location = host->AddBehaviour<core::utilities::Location>();
  std::optional<std::string> country = location->GetGeographicalCoordinates();
  // The country must be fetched before this line, and location not used after it.
  engine::DestroyImmediate(host);
  return country;
}

}  // namespace repositories
