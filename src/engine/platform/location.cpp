/*
 * Keeps the process's location service in a replaceable slot, which supplies LocalLocation until
 * SetCurrent installs another; callers fetch it through Current().
 */
#include "engine/platform/location.h"

#include <utility>

#include "engine/platform/service_slot.h"

namespace engine::platform {
namespace {

constinit ServiceSlot<LocationService> current(&MakeService<LocationService, LocalLocation>);

}  // namespace

LocationService& LocationService::Current() {
  return current.Get();
}

void LocationService::SetCurrent(std::shared_ptr<LocationService> service) {
  current.Set(std::move(service));
}

}  // namespace engine::platform
