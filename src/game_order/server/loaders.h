#pragma once

#include "server/loaders/loaders.h"

// The game order's server-data loaders; each is listed in the endpoint table where it is declared.
namespace repositories::ServerConexion {

HOOPREIGN_SLOT_LOADER(ServerDataBestGameOrder, BestGameOrder, LoaderInfo::Gets, "BestGameOrder")
HOOPREIGN_SLOT_LOADER(ServerDataGameOrderRepository, GameOrder, LoaderInfo::Gets, "GameOrderConfig")

}  // namespace repositories::ServerConexion
