#pragma once

#include "market/server/posts.h"
#include "server/loaders/loaders.h"

// The market's, the shop's and the rewards' server-data loaders; each is listed in the endpoint
// table where it is declared.
namespace repositories::ServerConexion {

HOOPREIGN_SLOT_LOADER(ServerDataEconomyCollectRepository, EconomyCollect, LoaderInfo::Get,
                      "Economy")
HOOPREIGN_SLOT_LOADER(ServerDataEconomyRepository, Economy, LoaderInfo::Gets, "Economy")
HOOPREIGN_SLOT_LOADER(ServerDataMarketConfiguration, MarketConfiguration, LoaderInfo::Gets,
                      "MarketConfiguration")
HOOPREIGN_SLOT_LOADER(ServerDataRewards, Rewards, LoaderInfo::Gets, "Rewards")
HOOPREIGN_SLOT_LOADER(ServerDataStoreCoinsRepository, StoreCoinsItems, LoaderInfo::Gets,
                      "StoreCoins")
HOOPREIGN_SLOT_LOADER(ServerDataStoreGemsOffersRepository, StoreGemsOffers, LoaderInfo::Gets,
                      "GemsOffers")
HOOPREIGN_SLOT_LOADER(ServerDataStoreGemsRepository, StoreItems, LoaderInfo::Gets, "StoreGems")
HOOPREIGN_SLOT_LOADER(ServerDataStoreInjuriesRepository, StoreInjuriesItems, LoaderInfo::Gets,
                      "StoreInjuries")
HOOPREIGN_SLOT_LOADER(ServerDataStoreMoraleRepository, StoreMoraleItems, LoaderInfo::Gets,
                      "StoreMorale")
HOOPREIGN_SLOT_LOADER(ServerDataStoreRestsRepository, StoreRestsItems, LoaderInfo::Gets,
                      "StoreRests")
HOOPREIGN_SLOT_LOADER(ServerDataVideoReward, RewardsVideo, LoaderInfo::Gets, "VideoReward")

// Achievements: success also starts the icon download; codes 401 and 2300001 to 2300003 leave
// an empty list in the slot instead of a pop-up.
class ServerDataAchievements : public ServerDataRepository {
 public:
  void RequestOk(const Node& answer) override;
  void RequestKo(const Node& answer, const ObjError& error) override;

 protected:
  void SetUrl() override { Url = configs::Urls::GetAchievements(); }
  void SetAppName() override { AppVarName = "Achievements"; }
};
HOOPREIGN_LIST_LOADER(ServerDataAchievements, GetAchievements, LoaderInfo::Gets, "Achievements")

class ServerDataAchievementsDoneCollected : public ServerDataRepository {
 public:
  void RequestKo(const Node& answer, const ObjError& error) override;

 protected:
  void SetUrl() override { Url = configs::Urls::GetAchievementsDoneAndCollected(); }
  void SetAppName() override { AppVarName = "AchievementsDoneAndCollected"; }
};
HOOPREIGN_LIST_LOADER(ServerDataAchievementsDoneCollected, GetAchievementsDoneAndCollected,
                      LoaderInfo::Gets, "AchievementsDoneAndCollected")

// Discards a task; the answer replaces the active tasks.
class ServerDataDiscardTasks : public ServerDataRepository {
 public:
  void SetObjToPost(const request::posts::ObjPostDiscardTask& body) { Form = body.GetWwwForm(); }

 protected:
  void SetUrl() override { Url = configs::Urls::TasksDiscard(); }
  void SetAppName() override { AppVarName = "TasksActive"; }
};
HOOPREIGN_LIST_LOADER(ServerDataDiscardTasks, TasksDiscard, LoaderInfo::Post, "TasksActive")

class ServerDataNewSession : public ServerDataRepository {
 public:
  // Every sender calls it first: the server wants the application version.
  void SetVersion();

 protected:
  void SetUrl() override { Url = configs::Urls::GetGamifRecurrence(); }
  void SetAppName() override { AppVarName = "NewSession"; }
};
HOOPREIGN_LIST_LOADER(ServerDataNewSession, GetGamifRecurrence, LoaderInfo::Gets, "NewSession")

// The real-money product list; its arrival starts the in-app purchase set-up.
class ServerDataStoreAllItemsGemsRepository : public ServerDataRepository {
 public:
  void RequestOkCallBack(const Node& result) override;

 protected:
  void SetUrl() override { Url = configs::Urls::StoreAllItems(); }
  void SetAppName() override { AppVarName = "StoreGemsAllItems"; }
};
HOOPREIGN_LIST_LOADER(ServerDataStoreAllItemsGemsRepository, StoreAllItems, LoaderInfo::Gets,
                      "StoreGemsAllItems")

// Tasks never show a pop-up: any failure leaves an empty list in the slot.
class ServerDataTasks : public ServerDataRepository {
 public:
  void RequestKo(const Node& answer, const ObjError& error) override;

 protected:
  void SetUrl() override { Url = configs::Urls::TasksActive(); }
  void SetAppName() override { AppVarName = "TasksActive"; }
};
HOOPREIGN_LIST_LOADER(ServerDataTasks, TasksActive, LoaderInfo::Gets, "TasksActive")

class ServerDataTasksGroups : public ServerDataRepository {
 public:
  // The POST that activates a group.
  void SetObjToPost(const request::posts::ObjPostActivateTasksGroup& body) {
    Form = body.GetWwwForm();
  }
  void RequestKo(const Node& answer, const ObjError& error) override;

 protected:
  void SetUrl() override { Url = configs::Urls::TasksGroup(); }
  void SetAppName() override { AppVarName = "TasksGroups"; }
};
HOOPREIGN_LIST_LOADER(ServerDataTasksGroups, TasksGroup, LoaderInfo::Gets | LoaderInfo::Post,
                      "TasksGroups")

}  // namespace repositories::ServerConexion
