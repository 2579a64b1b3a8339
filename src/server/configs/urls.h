/*
 * Expands one list of endpoint names and paths three times: into a compile-time path constant per
 * entry, into a static accessor per entry that returns the full address, and into the table that
 * All returns. A call such as Login() goes through Of to Root, which reads the setting server.root
 * and drops its trailing slashes before the path is appended. The only state kept is that table,
 * built on the first call of All. Names in the list must be unique, because each becomes members
 * of the class, while paths may repeat.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The game server's addresses: the configurable root (setting server.root) followed by a path
// that begins with "/v1". Every endpoint is reached through one of these; nothing builds a
// server address any other way.
namespace configs {

// Name and path of every endpoint, in one list so the table and the accessors cannot drift.
#define HOOPREIGN_SERVER_PATHS(X)                                                \
  X(Login, "/v1/auth")                                                           \
  X(SignUp, "/v1/signup")                                                        \
  X(CheckSession, "/v1/auth")                                                    \
  X(CloseSession, "/v1/auth")                                                    \
  X(DeleteAccount, "/v1/user/deleteAccount")                                     \
  X(Profile, "/v1/user/profile")                                                 \
  X(NotificationsUnread, "/v1/user/notifications")                               \
  X(MarkAllAsRead, "/v1/user/notificationsMarkAllAsRead")                        \
  X(MarkOneAsRead, "/v1/user/notificationsMarkOneAsRead/")                       \
  X(AllLevelsConfig, "/v1/user/allLevelsConfig")                                 \
  X(AllLevelsRefreshStatus, "/v1/user/level/refreshStatus")                      \
  X(UpgradeLevel, "/v1/user/level-upgrade")                                      \
  X(BuyLevelUpgrade, "/v1/user/buyLevelUpgrade")                                 \
  X(Economy, "/v1/user/economy")                                                 \
  X(EconomyCollect, "/v1/user/economy-collect")                                  \
  X(RegSesStanding, "/v1/user/standing")                                         \
  X(RegSesStats, "/v1/user/seasonStats")                                         \
  X(RegSesScheduler, "/v1/user/scheduler")                                       \
  X(RegSesSchedulerInfo, "/v1/user/schedulerInfo")                               \
  X(RegSesMyMatches, "/v1/user/myMatches")                                       \
  X(RosterPlayers, "/v1/user/roster")                                            \
  X(RosterPlayersStats, "/v1/user/seasonPlayerStats")                            \
  X(GameOrder, "/v1/user/gameOrderPositions")                                    \
  X(GameOrderForMatchSave, "/v1/user/gameOrderForMatchPositions")                \
  X(GameOrderForMatch, "/v1/user/getGameOrderForMatchPositions")                 \
  X(BestGameOrder, "/v1/user/bestGameOrder")                                     \
  X(GameSummary, "/v1/user/gameSummary")                                         \
  X(GameBoxScore, "/v1/user/gameBoxScore")                                       \
  X(StoreItems, "/v1/user/storeGemsItems")                                       \
  X(StoreAllItems, "/v1/user/storeAllItems")                                     \
  X(StoreCoinsItems, "/v1/user/storeCoinsItems")                                 \
  X(StoreGemsOffers, "/v1/user/storeGemsOffers")                                 \
  X(ConsumePurchase, "/v1/user/consumePurchase")                                 \
  X(SellPlayer, "/v1/user/sellPlayer")                                           \
  X(FirePlayer, "/v1/user/firePlayer")                                           \
  X(BuyingPlayers, "/v1/user/buyingPlayers")                                     \
  X(TrainingBlocks, "/v1/user/trainingsBlocks")                                  \
  X(TrainingPlayers, "/v1/user/trainings")                                       \
  X(ChallengeAlarmConfig, "/v1/user/challenge/getAlarmsConfig")                  \
  X(BuyAlarm, "/v1/user/challenge/buyAlarm")                                     \
  X(ChallengeAlarm, "/v1/user/challenge/challengeAlarm")                         \
  X(ChallengeHistory, "/v1/user/challenge/history")                              \
  X(ChallengeLives, "/v1/user/challenge/lives")                                  \
  X(TransfersHistory, "/v1/user/transfersHistory")                               \
  X(SavePushUserData, "/v1/pushNotifications/saveUserData")                      \
  X(Player, "/v1/player")                                                        \
  X(PlayerCareer, "/v1/player/career")                                           \
  X(GetGamifRecurrence, "/v1/gamification/newSession")                           \
  X(TeamInfo, "/v1/user/teamInfo")                                               \
  X(TasksGroup, "/v1/user/tasks/activeGroup")                                    \
  X(TasksActive, "/v1/user/tasksActive")                                         \
  X(TasksDiscard, "/v1/user/tasks/discarded")                                    \
  X(TasksDone, "/v1/user/tasks/done")                                            \
  X(Rewards, "/v1/user/rewards")                                                 \
  X(RewardsVideo, "/v1/user/rewards/video")                                      \
  X(Tutorial, "/v1/user/tutorial")                                               \
  X(GetTutorial, "/v1/user/getTutorial")                                         \
  X(SchedulerNextMatch, "/v1/user/schedulerNextMatch")                           \
  X(GooglePlayServices, "/v1/google/signInUser")                                 \
  X(GetAchievements, "/v1/user/getAchievements")                                 \
  X(GetAchievementsDoneAndCollected, "/v1/user/getAchievementsDoneAndCollected") \
  X(OnePlayerLevels, "/v1/user/challenge/onePlayer/levels")                      \
  X(GetChallengeCosts, "/v1/user/challenge/multiPlayer/price")                   \
  X(ChallengeConfig, "/v1/user/v2/challenge/configuration")                      \
  X(ChallengeSimulation, "/v1/user/v1/challenge/simulation")                     \
  X(UserSettingsNotif, "/v1/user/settings/notifications")                        \
  X(UserWarmUpsConfig, "/v1/user/warmUp/configs")                                \
  X(UserWarmUpsCreating, "/v1/user/warmUp/creating")                             \
  X(BuyWarmUp, "/v1/user/warmUp/buy")                                            \
  X(WarmUpRefreshStatus, "/v1/user/warmUp/refreshStatus")                        \
  X(WarmUpFinishAll, "/v1/user/warmUp/finishAll")                                \
  X(WarmUpUserInfo, "/v1/user/warmUp/userInfo")                                  \
  X(UserIntensifiersConfig, "/v1/user/intensifiers/configs")                     \
  X(BuyIntensifiers, "/v1/user/intensifiers/buy")                                \
  X(NoLevelGemsCost, "/v1/user/noLevelGemsCost")                                 \
  X(NoLevelGemsOffer, "/v1/user/noLevelGemsOffer")                               \
  X(UserCanRate, "/v1/user/getPopUpToShow")                                      \
  X(UserRateApp, "/v1/user/postRateApp")                                         \
  X(MarketConfiguration, "/v1/user/marketConfiguration")                         \
  X(AgencyPlayers, "/v1/user/agencyPlayers")                                     \
  X(AgencyPlayerInfo, "/v1/user/agencyPlayerInfo")                               \
  X(SimilarPlayersBought, "/v1/user/similarPlayersBought")                       \
  X(PlayersFaSearch, "/v1/user/playersFaSearch")                                 \
  X(MakeOffer, "/v1/user/makeOffer")                                             \
  X(BattleStatus, "/v1/user/challenge/battleStatus")                             \
  X(BattleUserPossibleRewards, "/v1/user/challenge/battleUserRewardsConfig")     \
  X(BattleUserRewardCollect, "/v1/user/challenge/battleCollectReward")           \
  X(BattlesHistory, "/v1/user/challenge/battleHistory")                          \
  X(StandingHistory, "/v1/user/standingsHistory")                                \
  X(Network, "/v1/network")                                                      \
  X(StoreMoraleItems, "/v1/user/storeMoraleItems")                               \
  X(StoreRestsItems, "/v1/user/storeRestsItems")                                 \
  X(StoreInjuriesItems, "/v1/user/storeInjuriesItems")                           \
  X(ConditionItems, "/v1/user/conditionItems")                                   \
  X(ApplyConditionsToPlayer, "/v1/user/applyConditionsToPlayer")                 \
  X(Analytics, "/v1/analytics")

// Has static members only, so it needs no instance. Accessors build a new string at each call: a
// changed server.root shows in the next call, but an address already stored, for example in a
// loader's Url, keeps the old root. Root ends without a slash and each path starts with one, so a
// root of "host//" and "/v1/auth" join as "host/v1/auth". List names share this scope with the
// hand-written members, so an entry cannot be called Root, BaseUrl, Of, All or Entry. Nor can a
// name equal another one plus "Path": Player already declares PlayerPath.
class Urls {
 public:
  // One row of the table behind All. Both views point at string literals, which last as long as
  // the program, so a copied row stays valid and costs no allocation. Look rows up by Name, not by
  // Path: Login, CheckSession and CloseSession share "/v1/auth", so a search by path would find
  // just the first of them.
  struct Entry {
    // The accessor's own spelling, made by the # operator: BuyAlarm() has the row "BuyAlarm".
    // Renaming an entry in the list therefore changes this text too. It is unique in the table,
    // since a repeated name would declare the same class member twice and fail to compile.
    std::string_view Name;
    // Holds no root, so the table does not depend on server.root; pass it to Of for the full
    // address. MarkOneAsRead is stored with a closing slash because the notification's id is
    // appended as it stands: id 42 gives "/v1/user/notificationsMarkOneAsRead/42". Without that
    // slash the digits would run into the word before them.
    std::string_view Path;
  };

  // The server root without a trailing slash: the setting server.root, read at each call.
  static std::string Root();

  // The root followed by "/v1".
  static std::string BaseUrl() { return Root() + "/v1"; }
  // The root followed by a path that begins with "/v1".
  static std::string Of(std::string_view path) { return Root() + std::string(path); }

// Pastes "Path" onto the name, so Login yields LoginPath with the value "/v1/auth". The constants
// must stay constexpr: HOOPREIGN_LIST_LOADER reads them in initialisers that run before main, and
// a constant fixed at compile time is ready whatever order those run in. They leave the root out
// for the same reason, as no setting has to be read that early.
#define HOOPREIGN_URL_PATH(name, path) static constexpr std::string_view name##Path = path;
  // Passes the helper macro in as X, so each row of the list turns into one declaration. The
  // helper supplies its own semicolon, which is why none follows here. A new row in the list is
  // enough to get the constant, the accessor and the table entry together. Each row but the last
  // needs its closing backslash; when one is added at the end, the former last row needs a
  // backslash too, or the macro stops there.
  HOOPREIGN_SERVER_PATHS(HOOPREIGN_URL_PATH)
#undef HOOPREIGN_URL_PATH

#define HOOPREIGN_URL_ACCESSOR(name, path) \
  static std::string name() {              \
    return Of(path);                       \
  }
  HOOPREIGN_SERVER_PATHS(HOOPREIGN_URL_ACCESSOR)
#undef HOOPREIGN_URL_ACCESSOR

  // Every endpoint constant, in declared order.
  static const std::vector<Entry>& All();
};

}  // namespace configs
