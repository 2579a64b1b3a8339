/*
 * Finds the device's country by sending its last known position to the reverse-geocoding address
 * from the settings and reading the XML that comes back. GetGeographicalCoordinates runs the whole
 * path, from the location service through a blocking request to CountryFromXml. There expat calls
 * OnStart, OnText and OnEnd in document order, and the three share one Answer. Failures are logged
 * or passed over and end as an empty optional.
 */
#include "app_core/utilities/location.h"

#include <expat.h>

#include <array>
#include <charconv>
#include <exception>
#include <vector>

#include "app_core/configs/setting_keys.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/net/url.h"
#include "engine/platform/location.h"
#include "engine/platform/settings.h"

namespace core::utilities {

namespace {

// Without a precision, to_chars writes the shortest text that reads back as the same double, and
// it ignores the locale: 41.5 gives "41.5".
std::string RealText(double value) {
  std::array<char, 32> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// What the reader keeps of a geocoding answer while expat walks it.
struct Answer {
  // Names of the elements now open, root first; OnStart pushes and OnEnd pops, so its size is the
  // current depth.
  std::vector<std::string> open;
  std::string text;
  std::string status;
  bool inComponent = false;
  bool isCountry = false;
  std::string shortName;
  std::optional<std::string> country;
};

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char**) {
  auto& a = *static_cast<Answer*>(data);
  a.open.emplace_back(name);
  // Cleared at each start and end tag, so a leaf element sees only its own characters at its end.
  a.text.clear();
  if (a.open.back() == "address_component") {
    a.inComponent = true;
    a.isCountry = false;
    a.shortName.clear();
  }
}

void XMLCALL OnEnd(void* data, const XML_Char*) {
  auto& a = *static_cast<Answer*>(data);
  // A copy, because pop_back below destroys the string it comes from.
  const std::string name = a.open.back();
  const std::string text = Trim(a.text);
  // Depth 2 means a direct child of the root; a "status" nested deeper is ignored.
  if (name == "status" && a.open.size() == 2) a.status = text;
  if (a.inComponent && name == "short_name") a.shortName = text;
  if (a.inComponent && name == "type" && text == "country") a.isCountry = true;
  if (name == "address_component") {
    // Decided when the component closes, since its "type" may come before or after its
    // "short_name". Later countries do not replace the first.
    if (a.isCountry && !a.country) a.country = a.shortName;
    a.inComponent = false;
  }
  a.open.pop_back();
  a.text.clear();
}

void XMLCALL OnText(void* data, const XML_Char* s, int length) {
  // expat may deliver one text in several pieces, without a terminating zero, hence the append
  // with a length.
  static_cast<Answer*>(data)->text.append(s, static_cast<size_t>(length));
}

}  // namespace

std::string Location::Query(double latitude, double longitude) {
  return "latlng=" + engine::net::EscapeUrl(RealText(latitude) + "," + RealText(longitude)) +
         "&sensor=true";
}

std::optional<std::string> Location::CountryFromXml(std::string_view xml) {
  XML_Parser parser = XML_ParserCreate("UTF-8");
  if (parser == nullptr) return std::nullopt;
  Answer answer;
  XML_SetUserData(parser, &answer);
  XML_SetElementHandler(parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser, OnText);
  // The final 1 marks the input as complete, so a document cut short is an error.
  const bool ok = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
  if (!ok)
    engine::LogError(std::string("location: answer is not XML: ") +
                     XML_ErrorString(XML_GetErrorCode(parser)));
  XML_ParserFree(parser);
  if (!ok || answer.status != "OK") return std::nullopt;
  return answer.country;
}

std::optional<std::string> Location::GetGeographicalCoordinates() {
  try {
    auto& service = engine::platform::LocationService::Current();
    for (int i = 0; i < MaxStatusChecks &&
                    service.GetStatus() == engine::platform::LocationService::Status::Initializing;
         ++i) {
    }
    const engine::platform::GeoPosition at = service.LastKnown();
    service.Stop();
    const std::string base =
        engine::platform::Settings::Current().Get(configs::SettingKeys::ReverseGeocodingUrl);
    // Tested after Stop, so the service is stopped even when no address is set.
    if (base.empty()) return std::nullopt;
    const engine::net::HttpResponse answer =
        engine::net::BlockingGet(base + "?" + Query(at.latitude, at.longitude), {});
    // A request can finish and still carry an HTTP error, so both the state and the 2xx range are
    // checked.
    if (answer.state != engine::net::FinalState::Finished || answer.status < 200 ||
        answer.status > 299) {
      engine::LogError("location: reverse geocoding failed: " + answer.reason);
      return std::nullopt;
    }
    return CountryFromXml(answer.body);
  } catch (const std::exception& e) {
    engine::LogError(std::string("location: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace core::utilities

ENGINE_REGISTER_BEHAVIOUR(core::utilities::Location, "core.utilities.Location")
