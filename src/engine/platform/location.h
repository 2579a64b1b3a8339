#pragma once

#include <memory>

// The phone's location service. The desktop has none: the local stand-in is stopped and holds
// no position (zeros). Tests install fakes.
namespace engine::platform {

struct GeoPosition {
  double latitude = 0;
  double longitude = 0;
};

class LocationService {
 public:
  enum class Status { Stopped, Initializing, Running, Failed };
  virtual ~LocationService() = default;
  virtual Status GetStatus() = 0;
  // The last position the service held; zeros when it has none.
  virtual GeoPosition LastKnown() = 0;
  virtual void Stop() = 0;

  static LocationService& Current();  // nullptr in SetCurrent goes back to the local one
  static void SetCurrent(std::shared_ptr<LocationService> service);
};

class LocalLocation : public LocationService {
 public:
  Status GetStatus() override { return Status::Stopped; }
  GeoPosition LastKnown() override { return {}; }
  void Stop() override {}
};

}  // namespace engine::platform
