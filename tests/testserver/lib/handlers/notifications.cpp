// Notifications: read one or all, the switches, the push registration.
#include <algorithm>

#include "handlers/handlers.h"

namespace testserver::handlers {

void Notifications(Routes& routes) {
  routes.AddPrefix("GET /v1/user/notificationsMarkOneAsRead/", [](Context& c) {
    auto id = ParseInt(c.request.path.substr(c.request.path.rfind('/') + 1));
    if (!id) return GameServer::Fail(404, 404, "No such notification");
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
    for (Json& s : switches) {
      if (s.value("code", "") == code && s.value("type", "") == type) {
        s["notifActivated"] = !s.value("notifActivated", false);
        return Ok(switches);
      }
    }
    return Reject(0, "No such notification switch");
  });
  routes.Add("POST /v1/pushNotifications/saveUserData", [](Context&) { return Ok(Json::array()); });
}

}  // namespace testserver::handlers
