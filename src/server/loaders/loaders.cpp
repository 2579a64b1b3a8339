#include "server/loaders/loaders.h"

#include <algorithm>
#include <exception>

#include "app_core/analytics/analytics_manager.h"
#include "app_core/app.h"
#include "app_core/app_repository.h"
#include "app_core/repository_base.h"
#include "server/configs/request_config.h"
#include "server/loaders/server_error_policy.h"

namespace repositories::ServerConexion {
namespace {

using request::Request;
using request::posts::ObjPostDailyTraining;
using request::posts::ObjPostGetTutorial;
using request::posts::ObjPostSeasonStats;

std::string AppVersion() { return repositories::AppRepository::Instance().GetAppVersion(); }

// The "result" of the empty success answer: an empty list.
Node EmptyResult() { return Request::GetEmptyRequest()->Get("result"); }

// A tolerant loader's failure: the slot counts as loaded, with nothing in it. A time-out is no
// answer at all (start-up has counted it already): the slot stays as it was.
void WriteEmpty(ServerDataRepository& loader, const ObjError& error) {
  try {
    if (loader.AppVarName && !error.IsTimeOut()) core::App::SetSlot(*loader.AppVarName, EmptyResult());
    if (loader.CallBackKoAction) loader.CallBackKoAction();
  } catch (const std::exception& e) {
    ServerErrorPolicy::Current().HandlerFailure(error, e);
  }
}

// The analytics' game-server copy: one record, posted without the response cache.
void SendAnalytics(std::string_view usersId, std::string_view action, std::string_view label, std::int32_t value) {
  request::posts::ObjPostAnayticsEvent body;
  body.UsersId = std::string(usersId);
  body.Action = std::string(action);
  body.Label = std::string(label);
  body.Value = value;
  auto loader = ServerDataRepository::Make<ServerDataAnalytics>();
  loader->SetFormAnalytics(body);
  loader->PostToServerGetJson(false);
}

[[maybe_unused]] const bool analyticsLinked = [] {
  core::analytics::ServerLink() = {.Send = &SendAnalytics, .TimeOut = configs::RequestConfig::TimeOut};
  return true;
}();

}  // namespace

LoaderFeatureHooks& FeatureHooks() {
  static LoaderFeatureHooks hooks;
  return hooks;
}

void ServerDataAchievements::RequestOk(const Node& answer) {
  const bool written = HasResult(answer);
  ServerDataRepository::RequestOk(answer);
  if (!written) return;
  try {
    if (FeatureHooks().AchievementsWritten) FeatureHooks().AchievementsWritten();
  } catch (const std::exception&) {
    // Icons are a nicety: the default icon shows instead.
  }
}

void ServerDataAchievements::RequestKo(const Node&, const ObjError& error) {
  // A time-out is no answer at all: the slot stays as it was.
  if (!error.IsTimeOut() && ServerErrorPolicy::Current().AchievementsRequestKo(error)) {
    core::App::SetSlot(*AppVarName, EmptyResult());
  }
  if (CallBackKoAction) CallBackKoAction();
}

void ServerDataAchievementsDoneCollected::RequestKo(const Node&, const ObjError& error) {
  if (!error.IsTimeOut() && ServerErrorPolicy::Current().AchievementsRequestKo(error)) {
    core::App::SetSlot(*AppVarName, EmptyResult());
  }
  if (CallBackKoAction) CallBackKoAction();
}

void ServerDataChallengeBuyLive::SetForm() {
  request::posts::ObjPostBuyLive body;
  if (FeatureHooks().OwnTeamId) body.TeamId = FeatureHooks().OwnTeamId();
  Form = body.GetWwwForm();
}

void ServerDataGetTutorial::SetForm() {
  ObjPostGetTutorial body;
  body.AppVersion = AppVersion();
  Form = body.GetWwwForm();
}

void ServerDataNewSession::SetVersion() { Url += "?version=" + engine::net::EscapeUrl(AppVersion()); }

engine::net::Form ServerDataSeasonStatsRepository::FormOf(const Stat& stat) {
  ObjPostSeasonStats body;
  body.Stat = std::string(stat.Code);
  return body.GetWwwForm();
}

request::OkCallback ServerDataSeasonStatsRepository::StatHandler(const Stat& stat) {
  auto self = std::static_pointer_cast<ServerDataSeasonStatsRepository>(shared_from_this());
  std::string slot(stat.Slot);
  return [self, slot](const Node& answer) {
    if (!HasResult(answer)) {
      self->RequestKo(answer, ObjError{0, "Answer without result", self->Path()});
      return;
    }
    try {
      core::App::SetSlot(slot, answer->Get("result"));
      if (self->CallBackOkAction) self->CallBackOkAction();
    } catch (const std::exception& e) {
      ServerErrorPolicy::Current().HandlerFailure(ObjError{0, e.what(), self->Path()}, e);
    }
  };
}

void ServerDataSeasonStatsRepository::PostToServerGetJson(bool) {
  for (const Stat& stat : Stats) Request::Create()->PostUrl(Url, FormOf(stat), StatHandler(stat), KoHandler());
}

void ServerDataSeasonStatsRepository::PostToServerGetJsonSync() {
  for (const Stat& stat : Stats) {
    request::RequestSync::Create()->PostUrl(Url, FormOf(stat), StatHandler(stat), KoHandler());
  }
}

void ServerDataStoreAllItemsGemsRepository::RequestOkCallBack(const Node& result) {
  ServerDataRepository::RequestOkCallBack(result);
  if (FeatureHooks().StoreProductsArrived) FeatureHooks().StoreProductsArrived();
}

void ServerDataTasks::RequestKo(const Node&, const ObjError& error) { WriteEmpty(*this, error); }
void ServerDataTasksGroups::RequestKo(const Node&, const ObjError& error) { WriteEmpty(*this, error); }

void ServerDataTrainingBlocksRepository::SetForm() {
  ObjPostDailyTraining body;
  body.Type = "daily";
  body.Training = "technical";
  Form = body.GetWwwForm();
}

const std::vector<LoaderInfo>& ServerDataLoaders() {
  using S = LoaderInfo::Send;
  constexpr unsigned G = S::Get, GS = S::Get | S::GetSync, P = S::Post, PS = S::Post | S::PostSync;
#define HOOPREIGN_LOADER(Name, UrlName, Sends, ...)                                                    \
  LoaderInfo {                                                                                        \
    #Name, configs::Urls::UrlName##Path, {__VA_ARGS__}, Sends,                                        \
        [] { return std::static_pointer_cast<ServerDataRepository>(ServerDataRepository::Make<Name>()); } \
  }
  // A slot's blocking reload is the first loader below that fills it with a blocking send.
  static const std::vector<LoaderInfo> loaders = {
      HOOPREIGN_LOADER(ServerDataAchievements, GetAchievements, GS, "Achievements"),
      HOOPREIGN_LOADER(ServerDataAchievementsDoneCollected, GetAchievementsDoneAndCollected, GS,
                       "AchievementsDoneAndCollected"),
      HOOPREIGN_LOADER(ServerDataAlarmConfigRepository, ChallengeAlarmConfig, GS, "ChallengeAlarmConfig"),
      HOOPREIGN_LOADER(ServerDataAlarmRepository, ChallengeAlarm, GS, "ChallengeAlarm"),
      HOOPREIGN_LOADER(ServerDataAnalytics, Analytics, P),
      HOOPREIGN_LOADER(ServerDataBattleHistory, BattlesHistory, G, "BattleHistory"),
      HOOPREIGN_LOADER(ServerDataBattleStatus, BattleStatus, G, "BattleStatus"),
      HOOPREIGN_LOADER(ServerDataBattleUserPossibleRewards, BattleUserPossibleRewards, G, "BattleUserPossibleRewards"),
      HOOPREIGN_LOADER(ServerDataBestGameOrder, BestGameOrder, G, "BestGameOrder"),
      HOOPREIGN_LOADER(ServerDataChallengeBuyLive, ChallengeLives, P, "ChallengeLives"),
      HOOPREIGN_LOADER(ServerDataChallengeCosts, GetChallengeCosts, GS, "ChallengeCosts"),
      HOOPREIGN_LOADER(ServerDataChallengeHistory, ChallengeHistory, GS, "ChallengeHistory"),
      HOOPREIGN_LOADER(ServerDataChallengeLives, ChallengeLives, GS, "ChallengeLives"),
      HOOPREIGN_LOADER(ServerDataChallengeOnePlayerLevels, OnePlayerLevels, GS, "ChallengeOnePlayerLevels"),
      HOOPREIGN_LOADER(ServerDataConditionItemsRepository, ConditionItems, GS, "ConditionItems"),
      HOOPREIGN_LOADER(ServerDataDiscardTasks, TasksDiscard, P, "TasksActive"),
      HOOPREIGN_LOADER(ServerDataEconomyCollectRepository, EconomyCollect, G, "Economy"),
      HOOPREIGN_LOADER(ServerDataEconomyRepository, Economy, GS, "Economy"),
      HOOPREIGN_LOADER(ServerDataFacilitiesConfig, AllLevelsConfig, GS, "LevelsConfig"),
      HOOPREIGN_LOADER(ServerDataFacilitiesRefreshStatus, AllLevelsRefreshStatus, G, "UserLevels"),
      HOOPREIGN_LOADER(ServerDataFacilitiesRepository, AllLevelsRefreshStatus, GS, "UserLevels"),
      HOOPREIGN_LOADER(ServerDataGameOrderRepository, GameOrder, GS, "GameOrderConfig"),
      HOOPREIGN_LOADER(ServerDataGetTutorial, GetTutorial, P, "Tutorial"),
      HOOPREIGN_LOADER(ServerDataIntensifiersRepository, UserIntensifiersConfig, GS, "IntensifiersConfig"),
      HOOPREIGN_LOADER(ServerDataMarkNotificationAsRead, MarkOneAsRead, G, "NotificationsUnRead"),
      HOOPREIGN_LOADER(ServerDataMarketConfiguration, MarketConfiguration, G, "MarketConfiguration"),
      HOOPREIGN_LOADER(ServerDataMyMatchesRepository, RegSesMyMatches, GS, "MyMatches"),
      HOOPREIGN_LOADER(ServerDataNewSession, GetGamifRecurrence, GS, "NewSession"),
      HOOPREIGN_LOADER(ServerDataNotificationsRepository, NotificationsUnread, PS, "NotificationsUnRead"),
      HOOPREIGN_LOADER(ServerDataPushNotification, SavePushUserData, P),
      HOOPREIGN_LOADER(ServerDataRewards, Rewards, GS, "Rewards"),
      HOOPREIGN_LOADER(ServerDataRosterPlayerStatsRepository, RosterPlayersStats, GS, "RosterPlayersStats"),
      HOOPREIGN_LOADER(ServerDataRosterRepository, RosterPlayers, GS, "Roster"),
      HOOPREIGN_LOADER(ServerDataSchedulerInfoRepository, RegSesSchedulerInfo, GS, "SchedulerInfo"),
      HOOPREIGN_LOADER(ServerDataSchedulerNextGame, SchedulerNextMatch, GS, "SchedulerNextMatch"),
      HOOPREIGN_LOADER(ServerDataSeasonStatsRepository, RegSesStats, PS, "SeasonPppStats", "SeasonAstStats",
                       "SeasonRebStats", "SeasonStlStats", "SeasonBlkStats"),
      HOOPREIGN_LOADER(ServerDataStandingHistoryRepository, StandingHistory, GS, "StandingHistory"),
      HOOPREIGN_LOADER(ServerDataStandingRepository, RegSesStanding, GS, "Standing"),
      HOOPREIGN_LOADER(ServerDataStoreAllItemsGemsRepository, StoreAllItems, GS, "StoreGemsAllItems"),
      HOOPREIGN_LOADER(ServerDataStoreCoinsRepository, StoreCoinsItems, GS, "StoreCoins"),
      HOOPREIGN_LOADER(ServerDataStoreGemsOffersRepository, StoreGemsOffers, GS, "GemsOffers"),
      HOOPREIGN_LOADER(ServerDataStoreGemsRepository, StoreItems, GS, "StoreGems"),
      HOOPREIGN_LOADER(ServerDataStoreInjuriesRepository, StoreInjuriesItems, GS, "StoreInjuries"),
      HOOPREIGN_LOADER(ServerDataStoreMoraleRepository, StoreMoraleItems, GS, "StoreMorale"),
      HOOPREIGN_LOADER(ServerDataStoreRestsRepository, StoreRestsItems, GS, "StoreRests"),
      HOOPREIGN_LOADER(ServerDataTasks, TasksActive, GS, "TasksActive"),
      HOOPREIGN_LOADER(ServerDataTasksGroups, TasksGroup, GS | P, "TasksGroups"),
      HOOPREIGN_LOADER(ServerDataTeamHistoryRepository, TransfersHistory, GS, "TeamHistory"),
      HOOPREIGN_LOADER(ServerDataTeamRepository, TeamInfo, GS, "TeamInfo"),
      HOOPREIGN_LOADER(ServerDataTrainingBlocksRepository, TrainingBlocks, PS, "TrainingBlocks"),
      HOOPREIGN_LOADER(ServerDataTutorial, Tutorial, G, "Tutorial"),
      HOOPREIGN_LOADER(ServerDataUserNotificationSettings, UserSettingsNotif, GS, "UserNotificationsSettings"),
      HOOPREIGN_LOADER(ServerDataVideoReward, RewardsVideo, GS, "VideoReward"),
      HOOPREIGN_LOADER(ServerDataWarmsUpCreatingRepository, UserWarmUpsCreating, GS, "WarmsUpCreating"),
      HOOPREIGN_LOADER(ServerDataWarmsUpRepository, UserWarmUpsConfig, GS, "WarmsUpConfig"),
      HOOPREIGN_LOADER(ServerDataWarmsUpUserInfoRepository, WarmUpUserInfo, GS, "WarmsUpUserInfo"),
  };
#undef HOOPREIGN_LOADER
  return loaders;
}

void RegisterSlotReloaders() {
  std::vector<std::string_view> done;
  for (const LoaderInfo& info : ServerDataLoaders()) {
    const bool getSync = (info.Sends & LoaderInfo::GetSync) != 0;
    const bool postSync = (info.Sends & LoaderInfo::PostSync) != 0;
    if (!getSync && !postSync) continue;
    for (std::string_view slot : info.Slots) {
      if (std::find(done.begin(), done.end(), slot) != done.end()) continue;
      done.push_back(slot);
      auto make = info.Make;
      repositories::SlotReloaders::Register(std::string(slot), [make, getSync] {
        auto loader = make();
        if (getSync) {
          loader->GetFromServerSync();
        } else {
          loader->PostToServerGetJsonSync();
        }
      });
    }
  }
  // The new-session URL needs its version query before it is sent.
  repositories::SlotReloaders::Register("NewSession", [] {
    auto loader = ServerDataRepository::Make<ServerDataNewSession>();
    loader->SetVersion();
    loader->GetFromServerSync();
  });
  repositories::SlotReloaders::Register("Languages", [] { ServerDataLanguages::GetFromServerSync(); });
  repositories::SlotReloaders::Register("UserLanguage", [] { ServerDataUserLanguage::SetUserLanguage(); });
}

}  // namespace repositories::ServerConexion
