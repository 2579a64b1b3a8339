#include "server/request/posts/posts.h"

#include "app_core/analytics/device_helper.h"

namespace repositories::ServerConexion::request::posts {

std::string ObjPostAnayticsEvent::DefaultUuid() {
  return core::DeviceHelper::AnalyticsId();
}

}  // namespace repositories::ServerConexion::request::posts
