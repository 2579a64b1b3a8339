#pragma once

#include <memory>
#include <string>

#include "server/loaders/server_data_repository.h"

namespace repositories::session {

// A call of the session flows, with or without the default failure handling first.
inline std::shared_ptr<ServerConexion::CustomServerData> NewCall(std::string url, bool defaultKo) {
  auto call = ServerConexion::ServerDataRepository::Make<ServerConexion::CustomServerData>();
  call->SetUrlName(std::move(url));
  call->SetCallDefaultRequestKo(defaultKo);
  return call;
}

}  // namespace repositories::session
