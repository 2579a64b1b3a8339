#pragma once

#include "server/loaders/server_data_repository.h"

namespace repositories::ServerConexion {

// Starts fresh GETs of the loaders' slots without waiting for them; failures have the default
// handling.
template <class... Loaders>
void StartReloads() {
  (ServerDataRepository::Make<Loaders>()->GetFromServer(false), ...);
}

}  // namespace repositories::ServerConexion
