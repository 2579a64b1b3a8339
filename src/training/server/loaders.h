/*
 * Declares the loaders that fill the store slots for training, warm-ups and facilities. Most need
 * only a macro line naming the class, its endpoint, its request kind and its slot. Two classes are
 * written out: one reuses a facilities loader under a second name, the other posts a form.
 */
#pragma once

#include "server/loaders/loaders.h"

// Training's and the facilities' server-data loaders; each is listed in the endpoint table where it
// is declared.
namespace repositories::ServerConexion {

// The last argument is the slot name. It has to match the name a repository gives to DependsOn,
// such as "WarmsUpConfig" or "UserLevels".
HOOPREIGN_SLOT_LOADER(ServerDataConditionItemsRepository, ConditionItems, LoaderInfo::Gets,
                      "ConditionItems")
HOOPREIGN_SLOT_LOADER(ServerDataFacilitiesConfig, AllLevelsConfig, LoaderInfo::Gets, "LevelsConfig")
HOOPREIGN_SLOT_LOADER(ServerDataFacilitiesRefreshStatus, AllLevelsRefreshStatus, LoaderInfo::Get,
                      "UserLevels")
HOOPREIGN_SLOT_LOADER(ServerDataIntensifiersRepository, UserIntensifiersConfig, LoaderInfo::Gets,
                      "IntensifiersConfig")
HOOPREIGN_SLOT_LOADER(ServerDataWarmsUpCreatingRepository, UserWarmUpsCreating, LoaderInfo::Gets,
                      "WarmsUpCreating")
HOOPREIGN_SLOT_LOADER(ServerDataWarmsUpRepository, UserWarmUpsConfig, LoaderInfo::Gets,
                      "WarmsUpConfig")
HOOPREIGN_SLOT_LOADER(ServerDataWarmsUpUserInfoRepository, WarmUpUserInfo, LoaderInfo::Gets,
                      "WarmsUpUserInfo")

// The same endpoint as its base; the reloads use this one.
class ServerDataFacilitiesRepository : public ServerDataFacilitiesRefreshStatus {};
// Lists the derived class for the same slot, "UserLevels", but as Gets where its base has Get.
HOOPREIGN_LIST_LOADER(ServerDataFacilitiesRepository, AllLevelsRefreshStatus, LoaderInfo::Gets,
                      "UserLevels")

class ServerDataTrainingBlocksRepository : public ServerDataRepository {
 protected:
  void SetUrl() override { Url = configs::Urls::TrainingBlocks(); }
  void SetForm() override;
  void SetAppName() override { AppVarName = "TrainingBlocks"; }
};
// Listed as Posts because the request carries the form that SetForm builds.
HOOPREIGN_LIST_LOADER(ServerDataTrainingBlocksRepository, TrainingBlocks, LoaderInfo::Posts,
                      "TrainingBlocks")

}  // namespace repositories::ServerConexion
