#pragma once

#include "server/loaders/loaders.h"

// The team's server-data loaders; each is listed in the endpoint table where it is declared.
namespace repositories::ServerConexion {

HOOPREIGN_SLOT_LOADER(ServerDataRosterRepository, RosterPlayers, LoaderInfo::Gets, "Roster")
HOOPREIGN_SLOT_LOADER(ServerDataTeamHistoryRepository, TransfersHistory, LoaderInfo::Gets,
                      "TeamHistory")
HOOPREIGN_SLOT_LOADER(ServerDataTeamRepository, TeamInfo, LoaderInfo::Gets, "TeamInfo")

}  // namespace repositories::ServerConexion
