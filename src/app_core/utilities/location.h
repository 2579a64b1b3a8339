#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app_core/scene_agent_base.h"

// The country the device is in, as a short code, from its last known position and the
// reverse-geocoding service (setting location.reverse_geocoding_url) that answers in XML.
// Nothing in the game calls it yet.
namespace core::utilities {

class Location : public SceneAgentBase {
 public:
  // Checks of a service still starting, one after the other without a pause.
  static constexpr int MaxStatusChecks = 20;

  // The country code, or none on any failure (no service answer, a refused or broken answer,
  // a status other than "OK", no country). Blocks until the request ends.
  std::optional<std::string> GetGeographicalCoordinates();

  // "latlng=<lat>,<lng>&sensor=true" with the numbers written with a decimal point whatever
  // the culture, the value escaped.
  static std::string Query(double latitude, double longitude);
  // The "short_name" of the first "address_component" with a "type" of "country" in an answer
  // whose "status" is "OK"; none otherwise, and for text that is not well-formed XML.
  static std::optional<std::string> CountryFromXml(std::string_view xml);
};

}  // namespace core::utilities
