#pragma once

#include <optional>
#include <string>

#include "app_core/repository_base.h"

namespace repositories {

// Application and device facts, read from the platform on every call.
class AppRepository : public RepositoryBase<AppRepository> {
 public:
  std::string GetBundleCode() const;  // the application identifier
  std::string GetMarket() const;      // the installer's name
  std::string GetDeviceLang() const;  // the system language's English name ("Spanish")
  std::string GetAppVersion() const;
  // The country the device is in (Location); none when it cannot be found. Blocks.
  std::optional<std::string> GetDeviceLocation() const;
};

}  // namespace repositories
