#pragma once

#include "server/loaders/loaders.h"

// The tutorial's server-data loaders; each is listed in the endpoint table where it is declared.
namespace repositories::ServerConexion {

// Also the blocking reload of the slot when a repository finds it empty.
HOOPREIGN_SLOT_LOADER(ServerDataTutorial, Tutorial, LoaderInfo::Gets, "Tutorial")

class ServerDataGetTutorial : public ServerDataRepository {
 protected:
  void SetUrl() override { Url = configs::Urls::GetTutorial(); }
  void SetForm() override;
  void SetAppName() override { AppVarName = "Tutorial"; }
};
HOOPREIGN_LIST_LOADER(ServerDataGetTutorial, GetTutorial, LoaderInfo::Post, "Tutorial")

}  // namespace repositories::ServerConexion
