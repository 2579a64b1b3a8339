// Notifications: read one or all, the switches, the push registration; and the reverse-geocoding
// service the client's country look-up asks (not the game's: open, answering XML).
#include <algorithm>

#include "handlers/handlers.h"

namespace testserver::handlers {

namespace {

// Madrid is in a country, a point of the Atlantic is in none, any other place finds nothing.
std::string GeocodeAnswer(const std::string& latlng) {
  // Matching is on the type "country", which only this component carries; the city has "locality"
  // instead.
  const std::string country = R"(
  <address_component><long_name>Spain</long_name><short_name>ES</short_name>
   <type>country</type><type>political</type></address_component>)";
  const std::string city = R"(
  <address_component><long_name>Madrid</long_name><short_name>Madrid</short_name>
   <type>locality</type><type>political</type></address_component>)";
  // The status starts as OK, so the Atlantic point answers OK with no country component, which a
  // client must tell apart from ZERO_RESULTS.
  std::string status = "OK", components;
  // The comparison is on the exact text: "40.41680,-3.7038" names the same point but falls through
  // to ZERO_RESULTS.
  if (latlng == "40.4168,-3.7038")
    components = city + country;
  else if (latlng == "0.5,-30.25")
    components = "";
  else
    status = "ZERO_RESULTS";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse>\n <status>" + status +
         "</status>\n <result>\n  <type>street_address</type>" + components +
         "\n </result>\n</GeocodeResponse>\n";
}

}  // namespace

void Notifications(Routes& routes) {
  // The id is part of the path, so the route is matched by prefix and the number is taken after
  // the last slash: ".../notificationsMarkOneAsRead/42" gives 42.
  routes.AddPrefix("GET /v1/user/notificationsMarkOneAsRead/", [](Context& c) {
    auto id = ParseInt(c.request.path.substr(c.request.path.rfind('/') + 1));
    if (!id) return GameServer::Fail(404, 404, "No such notification");
    // The list is edited through a reference to the answer of the list route, the same one the
    // mark-all handler empties.
    Json& unread = c.Result("POST /v1/user/notifications");
    if (unread.is_array()) {
      long long read = *id;
      unread.erase(std::remove_if(unread.begin(), unread.end(),
                                  [read](const Json& n) { return Member(n, "id") == read; }),
                   unread.end());
    }
    return Ok(unread);
  });
  routes.Add("POST /v1/user/notificationsMarkAllAsRead", [](Context& c) {
    Json& unread = c.Result("POST /v1/user/notifications");
    unread = Json::array();
    return Ok(unread);
  });
  routes.Add("POST /v1/user/settings/notifications", [](Context& c) {
    Json& switches = c.Result("GET /v1/user/settings/notifications");
    std::string code = FormText(c.request.form, "code"), type = FormText(c.request.form, "type");
    // Code and type must both match, since one code can appear under several types. The first
    // match is flipped; a switch without the flag counts as off and turns on.
    for (Json& s : switches) {
      if (s.value("code", "") == code && s.value("type", "") == type) {
        s["notifActivated"] = !s.value("notifActivated", false);
        return Ok(switches);
      }
    }
    return Reject(0, "No such notification switch");
  });
  routes.Add("POST /v1/pushNotifications/saveUserData", [](Context&) { return Ok(Json::array()); });
  // An open route gets the bare request and no Context, so the answer depends on the latlng
  // parameter alone.
  routes.AddOpen("GET /geocode/xml", [](const HttpRequest& request) {
    return HttpReply{200, GeocodeAnswer(FormText(request.params, "latlng")), "application/xml"};
  });
}

}  // namespace testserver::handlers
