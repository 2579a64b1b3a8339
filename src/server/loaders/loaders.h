#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/language/language_loaders.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "server/request/posts/posts.h"

// One loader per endpoint whose answer goes into a store slot.
namespace repositories::ServerConexion {

// An endpoint whose answer's "result" fills one slot, with nothing else of its own.
#define HOOPREIGN_SLOT_LOADER(Name, UrlName, Slot)                          \
  class Name : public ServerDataRepository {                                \
   public:                                                                   \
    Name() = default;                                                        \
                                                                             \
   protected:                                                                \
    void SetUrl() override { Url = configs::Urls::UrlName(); }               \
    void SetAppName() override { AppVarName = Slot; }                        \
  };

HOOPREIGN_SLOT_LOADER(ServerDataAlarmConfigRepository, ChallengeAlarmConfig, "ChallengeAlarmConfig")
HOOPREIGN_SLOT_LOADER(ServerDataAlarmRepository, ChallengeAlarm, "ChallengeAlarm")
HOOPREIGN_SLOT_LOADER(ServerDataBattleHistory, BattlesHistory, "BattleHistory")
HOOPREIGN_SLOT_LOADER(ServerDataBattleStatus, BattleStatus, "BattleStatus")
HOOPREIGN_SLOT_LOADER(ServerDataBattleUserPossibleRewards, BattleUserPossibleRewards, "BattleUserPossibleRewards")
HOOPREIGN_SLOT_LOADER(ServerDataBestGameOrder, BestGameOrder, "BestGameOrder")
HOOPREIGN_SLOT_LOADER(ServerDataChallengeCosts, GetChallengeCosts, "ChallengeCosts")
HOOPREIGN_SLOT_LOADER(ServerDataChallengeHistory, ChallengeHistory, "ChallengeHistory")
HOOPREIGN_SLOT_LOADER(ServerDataChallengeLives, ChallengeLives, "ChallengeLives")
HOOPREIGN_SLOT_LOADER(ServerDataChallengeOnePlayerLevels, OnePlayerLevels, "ChallengeOnePlayerLevels")
HOOPREIGN_SLOT_LOADER(ServerDataConditionItemsRepository, ConditionItems, "ConditionItems")
HOOPREIGN_SLOT_LOADER(ServerDataEconomyCollectRepository, EconomyCollect, "Economy")
HOOPREIGN_SLOT_LOADER(ServerDataEconomyRepository, Economy, "Economy")
HOOPREIGN_SLOT_LOADER(ServerDataFacilitiesConfig, AllLevelsConfig, "LevelsConfig")
HOOPREIGN_SLOT_LOADER(ServerDataFacilitiesRefreshStatus, AllLevelsRefreshStatus, "UserLevels")
HOOPREIGN_SLOT_LOADER(ServerDataGameOrderRepository, GameOrder, "GameOrderConfig")
HOOPREIGN_SLOT_LOADER(ServerDataIntensifiersRepository, UserIntensifiersConfig, "IntensifiersConfig")
HOOPREIGN_SLOT_LOADER(ServerDataMarketConfiguration, MarketConfiguration, "MarketConfiguration")
HOOPREIGN_SLOT_LOADER(ServerDataMyMatchesRepository, RegSesMyMatches, "MyMatches")
HOOPREIGN_SLOT_LOADER(ServerDataRewards, Rewards, "Rewards")
HOOPREIGN_SLOT_LOADER(ServerDataRosterPlayerStatsRepository, RosterPlayersStats, "RosterPlayersStats")
HOOPREIGN_SLOT_LOADER(ServerDataRosterRepository, RosterPlayers, "Roster")
HOOPREIGN_SLOT_LOADER(ServerDataSchedulerInfoRepository, RegSesSchedulerInfo, "SchedulerInfo")
HOOPREIGN_SLOT_LOADER(ServerDataSchedulerNextGame, SchedulerNextMatch, "SchedulerNextMatch")
HOOPREIGN_SLOT_LOADER(ServerDataStandingHistoryRepository, StandingHistory, "StandingHistory")
HOOPREIGN_SLOT_LOADER(ServerDataStandingRepository, RegSesStanding, "Standing")
HOOPREIGN_SLOT_LOADER(ServerDataStoreCoinsRepository, StoreCoinsItems, "StoreCoins")
HOOPREIGN_SLOT_LOADER(ServerDataStoreGemsOffersRepository, StoreGemsOffers, "GemsOffers")
HOOPREIGN_SLOT_LOADER(ServerDataStoreGemsRepository, StoreItems, "StoreGems")
HOOPREIGN_SLOT_LOADER(ServerDataStoreInjuriesRepository, StoreInjuriesItems, "StoreInjuries")
HOOPREIGN_SLOT_LOADER(ServerDataStoreMoraleRepository, StoreMoraleItems, "StoreMorale")
HOOPREIGN_SLOT_LOADER(ServerDataStoreRestsRepository, StoreRestsItems, "StoreRests")
HOOPREIGN_SLOT_LOADER(ServerDataTeamHistoryRepository, TransfersHistory, "TeamHistory")
HOOPREIGN_SLOT_LOADER(ServerDataTeamRepository, TeamInfo, "TeamInfo")
HOOPREIGN_SLOT_LOADER(ServerDataTutorial, Tutorial, "Tutorial")
HOOPREIGN_SLOT_LOADER(ServerDataUserNotificationSettings, UserSettingsNotif, "UserNotificationsSettings")
HOOPREIGN_SLOT_LOADER(ServerDataVideoReward, RewardsVideo, "VideoReward")
HOOPREIGN_SLOT_LOADER(ServerDataWarmsUpCreatingRepository, UserWarmUpsCreating, "WarmsUpCreating")
HOOPREIGN_SLOT_LOADER(ServerDataWarmsUpRepository, UserWarmUpsConfig, "WarmsUpConfig")
HOOPREIGN_SLOT_LOADER(ServerDataWarmsUpUserInfoRepository, WarmUpUserInfo, "WarmsUpUserInfo")

// The same endpoint as its base; the reloads use this one.
class ServerDataFacilitiesRepository : public ServerDataFacilitiesRefreshStatus {};

// What three loaders need of the features above them. Each feature fills its part at start-up,
// beside its own code; an empty hook does nothing (and the team id reads 0).
struct LoaderFeatureHooks {
  void (*AchievementsWritten)() = nullptr;   // the achievements' icon download
  std::int32_t (*OwnTeamId)() = nullptr;     // the team a bought challenge life is for
  void (*StoreProductsArrived)() = nullptr;  // the in-app purchase set-up
};
LoaderFeatureHooks& FeatureHooks();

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

class ServerDataAchievementsDoneCollected : public ServerDataRepository {
 public:
  void RequestKo(const Node& answer, const ObjError& error) override;

 protected:
  void SetUrl() override { Url = configs::Urls::GetAchievementsDoneAndCollected(); }
  void SetAppName() override { AppVarName = "AchievementsDoneAndCollected"; }
};

// One analytics record; its answer and any failure are ignored, and it is never cached.
class ServerDataAnalytics : public ServerDataRepository {
 public:
  void SetFormAnalytics(const request::posts::ObjPostAnayticsEvent& body) {
    _body = body;
    Form = body.GetWwwForm();
  }
  void RequestOk(const Node&) override {}
  void RequestKo(const Node&, const ObjError&) override {}

 protected:
  void SetUrl() override { Url = configs::Urls::Analytics(); }

 private:
  request::posts::ObjPostAnayticsEvent _body;
};

// Buys a challenge life for the own team (its id is read when the loader is made).
class ServerDataChallengeBuyLive : public ServerDataRepository {
 protected:
  void SetUrl() override { Url = configs::Urls::ChallengeLives(); }
  void SetForm() override;
  void SetAppName() override { AppVarName = "ChallengeLives"; }
};

// Discards a task; the answer replaces the active tasks.
class ServerDataDiscardTasks : public ServerDataRepository {
 public:
  void SetObjToPost(const request::posts::ObjPostDiscardTask& body) { Form = body.GetWwwForm(); }

 protected:
  void SetUrl() override { Url = configs::Urls::TasksDiscard(); }
  void SetAppName() override { AppVarName = "TasksActive"; }
};

class ServerDataGetTutorial : public ServerDataRepository {
 protected:
  void SetUrl() override { Url = configs::Urls::GetTutorial(); }
  void SetForm() override;
  void SetAppName() override { AppVarName = "Tutorial"; }
};

class ServerDataMarkNotificationAsRead : public ServerDataRepository {
 public:
  // The mark-one URL followed by the id's digits (the path already ends in "/").
  void SetNotificationId(std::int32_t id) { Url = configs::Urls::MarkOneAsRead() + std::to_string(id); }

 protected:
  void SetUrl() override { Url = configs::Urls::MarkOneAsRead(); }
  void SetAppName() override { AppVarName = "NotificationsUnRead"; }
};

class ServerDataNewSession : public ServerDataRepository {
 public:
  // Every sender calls it first: the server wants the application version.
  void SetVersion();

 protected:
  void SetUrl() override { Url = configs::Urls::GetGamifRecurrence(); }
  void SetAppName() override { AppVarName = "NewSession"; }
};

class ServerDataNotificationsRepository : public ServerDataRepository {
 protected:
  void SetUrl() override { Url = configs::Urls::NotificationsUnread(); }
  void SetForm() override { Form = request::posts::ObjPostNotificationsUnRead{}.GetWwwForm(); }
  void SetAppName() override { AppVarName = "NotificationsUnRead"; }
};

// The device's push registration; its answer and any failure are ignored.
class ServerDataPushNotification : public ServerDataRepository {
 public:
  void SetFormPush(engine::net::Form form) { Form = std::move(form); }
  void RequestOk(const Node&) override {}
  void RequestKo(const Node&, const ObjError&) override {}

 protected:
  void SetUrl() override { Url = configs::Urls::SavePushUserData(); }
};

// League leaders: five posts, one per statistic, each into its own slot; never cached.
class ServerDataSeasonStatsRepository : public ServerDataRepository {
 public:
  struct Stat {
    std::string_view Code;
    std::string_view Slot;
  };
  static constexpr Stat Stats[] = {{"ppp", "SeasonPppStats"},
                                   {"ast", "SeasonAstStats"},
                                   {"reb", "SeasonRebStats"},
                                   {"stl", "SeasonStlStats"},
                                   {"blk", "SeasonBlkStats"}};

  void PostToServerGetJson(bool cache) override;
  void PostToServerGetJsonSync() override;
  // The success handling of one statistic's answer: its slot, then the success action.
  request::OkCallback StatHandler(const Stat& stat);

 protected:
  void SetUrl() override { Url = configs::Urls::RegSesStats(); }

 private:
  static engine::net::Form FormOf(const Stat& stat);
};

// The real-money product list; its arrival starts the in-app purchase set-up.
class ServerDataStoreAllItemsGemsRepository : public ServerDataRepository {
 public:
  void RequestOkCallBack(const Node& result) override;

 protected:
  void SetUrl() override { Url = configs::Urls::StoreAllItems(); }
  void SetAppName() override { AppVarName = "StoreGemsAllItems"; }
};

// Tasks never show a pop-up: any failure leaves an empty list in the slot.
class ServerDataTasks : public ServerDataRepository {
 public:
  void RequestKo(const Node& answer, const ObjError& error) override;

 protected:
  void SetUrl() override { Url = configs::Urls::TasksActive(); }
  void SetAppName() override { AppVarName = "TasksActive"; }
};

class ServerDataTasksGroups : public ServerDataRepository {
 public:
  // The POST that activates a group.
  void SetObjToPost(const request::posts::ObjPostActivateTasksGroup& body) { Form = body.GetWwwForm(); }
  void RequestKo(const Node& answer, const ObjError& error) override;

 protected:
  void SetUrl() override { Url = configs::Urls::TasksGroup(); }
  void SetAppName() override { AppVarName = "TasksGroups"; }
};

class ServerDataTrainingBlocksRepository : public ServerDataRepository {
 protected:
  void SetUrl() override { Url = configs::Urls::TrainingBlocks(); }
  void SetForm() override;
  void SetAppName() override { AppVarName = "TrainingBlocks"; }
};

// The endpoint table: every loader class with its path, slots and send operations.
struct LoaderInfo {
  enum Send : unsigned { Get = 1, GetSync = 2, Post = 4, PostSync = 8 };
  std::string_view Name;
  std::string_view Path;
  std::vector<std::string_view> Slots;
  unsigned Sends = 0;
  std::function<std::shared_ptr<ServerDataRepository>()> Make;
};
const std::vector<LoaderInfo>& ServerDataLoaders();

// Registers, for every slot a loader can fill with a blocking send, that reload with the
// repository base. Start-up calls it before any repository is reached; calling it again
// replaces the registrations.
void RegisterSlotReloaders();

}  // namespace repositories::ServerConexion
