#include "server/request/posts/posts.h"

#include <charconv>
#include <system_error>

#include "app_core/analytics/device_helper.h"

namespace repositories::ServerConexion::request::posts {

std::string ObjPostAnayticsEvent::DefaultUuid() {
  return core::DeviceHelper::AnalyticsId();
}

}  // namespace repositories::ServerConexion::request::posts

namespace repositories::ServerConexion::request::posts {

void ObjUserInfo::SetUserGeneralLevel(float level) {
  // to_chars ignores the locale: always a decimal point, the shortest text that reads back.
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof(text), level);
  UserGeneralLevel = ec == std::errc() ? std::string(text, end) : "0";
}

}  // namespace repositories::ServerConexion::request::posts
