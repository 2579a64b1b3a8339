/*
 * Drives start-up frame by frame. Start asks for the network, InitializeGame resets the store and
 * readies the bar, and Update then compares the count of filled slots with App::NumberOfVars. Once
 * the public slots are filled, Update starts the session check, whose callback sends every loader
 * group; once the count is full, it starts the two routines that open the loading overlay and
 * change the scene. The member flags hold for one pass of one object, while _status is static and
 * outlives it. Three of the senders also serve Home as its reload after a simulation.
 */
#include "boot/init_game.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app_core/analytics/analytics_manager.h"
#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/configs/scenes.h"
#include "app_core/system_references/obj_view_preload_assets.h"
#include "app_core/system_references/system_references.h"
#include "boot/boot_screens.h"
#include "challenges/server/loaders.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/scene/scene.h"
#include "engine/ui/components.h"
#include "game_order/server/loaders.h"
#include "market/repositories/my_iap_manager.h"
#include "market/server/loaders.h"
#include "season/home/home.h"
#include "season/server/loaders.h"
#include "server/configs/urls.h"
#include "server/loaders/loaders.h"
#include "server/push/push_notificator.h"
#include "server/session/log_in_manager.h"
#include "server/session/network_checker.h"
#include "team/server/loaders.h"
#include "training/server/loaders.h"
#include "tutorial/server/loaders.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/ui_helper.h"

namespace core {

namespace {

namespace sd = repositories::ServerConexion;

template <class T>
void Get() {
  sd::ServerDataRepository::Make<T>()->GetFromServer(false);
}
template <class T>
void Post() {
  sd::ServerDataRepository::Make<T>()->PostToServerGetJson(false);
}

// The loader groups, in the order start-up sends them. Each sends its requests at once.
struct LoaderGroup {
  std::string_view Name;
  // A plain function pointer, so the lambdas in the table must stay without captures. What they
  // need comes in as host, which may be null.
  void (*Send)(engine::Behaviour* host);
};

// This sender and the next two are named functions because UpdateDataAfterSimulation calls them as
// well as the table. They ignore the host, so that call can pass null.
void SendStanding(engine::Behaviour*) {
  Get<sd::ServerDataStandingRepository>();
  Get<sd::ServerDataStandingHistoryRepository>();
}
void SendSeasonStats(engine::Behaviour*) {
  Get<sd::ServerDataRosterPlayerStatsRepository>();
  Post<sd::ServerDataSeasonStatsRepository>();
}
void SendScheduler(engine::Behaviour*) {
  Get<sd::ServerDataSchedulerNextGame>();
  Get<sd::ServerDataSchedulerInfoRepository>();
  Get<sd::ServerDataMyMatchesRepository>();
}

// The size is written out. A group added without raising it does not compile; a size raised
// without a group leaves an entry with a null Send, which CheckSessionOk would call.
const std::array<LoaderGroup, 23> kGroups{{
    {"PushNotifications",
     [](engine::Behaviour* host) {
       // The launcher is a behaviour and needs an object to live on, so without a host this group
       // sends nothing.
       if (host != nullptr)
         host->GetOrAddBehaviour<repositories::push::PushNotificatorLauncher>()->Load();
     }},
    {"Tutorial", [](engine::Behaviour*) { Post<sd::ServerDataGetTutorial>(); }},
    {"Standing", SendStanding},
    {"SeasonStats", SendSeasonStats},
    {"ShopItems",
     [](engine::Behaviour*) {
       Get<sd::ServerDataStoreAllItemsGemsRepository>();
       Get<sd::ServerDataStoreGemsRepository>();
       Get<sd::ServerDataStoreCoinsRepository>();
       Get<sd::ServerDataStoreGemsOffersRepository>();
       Get<sd::ServerDataStoreMoraleRepository>();
       Get<sd::ServerDataStoreRestsRepository>();
       Get<sd::ServerDataStoreInjuriesRepository>();
     }},
    {"TeamInfo",
     [](engine::Behaviour*) {
       Get<sd::ServerDataTeamRepository>();
       Get<sd::ServerDataRosterRepository>();
       Get<sd::ServerDataTeamHistoryRepository>();
     }},
    {"Scheduler", SendScheduler},
    {"GameOrderConfig",
     [](engine::Behaviour*) {
       Get<sd::ServerDataGameOrderRepository>();
       Get<sd::ServerDataBestGameOrder>();
     }},
    {"WarmUps",
     [](engine::Behaviour*) {
       Get<sd::ServerDataWarmsUpRepository>();
       Get<sd::ServerDataWarmsUpUserInfoRepository>();
       Get<sd::ServerDataWarmsUpCreatingRepository>();
     }},
    {"IntensifiersConfig", [](engine::Behaviour*) { Get<sd::ServerDataIntensifiersRepository>(); }},
    {"Economy", [](engine::Behaviour*) { Get<sd::ServerDataEconomyRepository>(); }},
    {"Challenge",
     [](engine::Behaviour*) {
       Get<sd::ServerDataAlarmRepository>();
       Get<sd::ServerDataAlarmConfigRepository>();
       Get<sd::ServerDataChallengeCosts>();
       Get<sd::ServerDataChallengeLives>();
       Get<sd::ServerDataChallengeHistory>();
       Get<sd::ServerDataChallengeOnePlayerLevels>();
     }},
    {"Facilities",
     [](engine::Behaviour*) {
       Get<sd::ServerDataFacilitiesRepository>();
       Get<sd::ServerDataFacilitiesConfig>();
     }},
    {"Notifications",
     [](engine::Behaviour*) {
       Post<sd::ServerDataNotificationsRepository>();
       Get<sd::ServerDataUserNotificationSettings>();
     }},
    {"NewSessionRecurrence",
     [](engine::Behaviour*) {
       // Spelled out instead of going through Get because SetVersion has to be called on this same
       // loader before its request goes out.
       auto loader = sd::ServerDataRepository::Make<sd::ServerDataNewSession>();
       loader->SetVersion();
       loader->GetFromServer(false);
     }},
    {"Trainings", [](engine::Behaviour*) { Post<sd::ServerDataTrainingBlocksRepository>(); }},
    {"VideoReward", [](engine::Behaviour*) { Get<sd::ServerDataVideoReward>(); }},
    {"Tasks", [](engine::Behaviour*) { Get<sd::ServerDataTasks>(); }},
    {"TasksGroups", [](engine::Behaviour*) { Get<sd::ServerDataTasksGroups>(); }},
    {"TasksRewards", [](engine::Behaviour*) { Get<sd::ServerDataRewards>(); }},
    {"PlayersMarket", [](engine::Behaviour*) { Get<sd::ServerDataMarketConfiguration>(); }},
    {"Battle", [](engine::Behaviour*) { Get<sd::ServerDataBattleHistory>(); }},
    {"ConditionItems", [](engine::Behaviour*) { Get<sd::ServerDataConditionItemsRepository>(); }},
}};

// May give null; the callers here test for it, so start-up goes on without analytics.
core::analytics::AnalyticsManager* Analytics() {
  return UiHelper::GetAnalyticsManager();
}

}  // namespace

void InitGame::Start() {
  AddComponent<SystemReferencesLoader>();
  if (SystemReferences* refs = App::SystemReferences.Get()) {
    // Only references set in the template are copied; an empty handle leaves what refs already
    // holds.
    if (ObjViewPreloadAssets) refs->Assets = ObjViewPreloadAssets;
    if (Canvas) refs->Canvas = Canvas;
  }
  if (auto* analytics = Analytics()) analytics->LogScene(configs::Scenes::LoadGame);

  // Each pass asks afresh; an earlier pass's answer is not taken for this one.
  _barReady = false;
  _sessionCheckStarted = false;
  _closingStarted = false;
  // The answer may come when this object is gone, so the callbacks keep a handle and look the
  // object up again instead of holding this.
  engine::Handle<InitGame> self(this);
  AddComponent<repositories::session::NetworkChecker>()->CheckForInternet(
      [self] {
        if (InitGame* g = self.Get()) g->InitializeGame();
      },
      [self] {
        if (InitGame* g = self.Get()) g->OnInternetUnavailable();
      });
}

// _barReady stays false on this path, so Update keeps returning early and neither the session
// check nor the loaders start.
void InitGame::OnInternetUnavailable() {
  ShowNoInternetWarning(GetObject(), NoInternetText);
  if (auto* analytics = Analytics())
    analytics->LogServerException("Network", 0, configs::Urls::Network());
}

void InitGame::InitializeGame() {
  // The reset comes before the three public slots are requested; done after them, it would drop
  // what they had filled.
  Garbage::Clean();
  repositories::shop::MyIapManager::ResetSetUpReport();
  // Update starts the session check only from Waiting. The status is static, so a value left by an
  // earlier pass, such as DataLoaded, must be overwritten here.
  _status = std::string(Waiting);

  repositories::ServerConexion::ServerDataLanguages::GetFromServer(false);
  repositories::ServerConexion::ServerDataUserLanguage::SetUserLanguage();
  LoadBuiltInErrors();

  // The bar set in the template wins. Failing that, the first one found among the children is
  // taken and stored in the handle, where Update looks for it.
  Views::ProgressBar* bar = ProgressBar.Get();
  if (bar == nullptr) {
    for (Views::ProgressBar* found : GetObject().GetBehavioursInChildren<Views::ProgressBar>()) {
      bar = found;
      break;
    }
  }
  if (bar != nullptr) {
    bar->SetBackground(1);
    bar->SetFilled(1);
    bar->SetBarColor(configs::Colors::White);
    ProgressBar = engine::Handle<Views::ProgressBar>(bar);
  } else {
    engine::LogWarning("loadGame: no start-up progress bar");
  }
  // Set last, and also when no bar was found: Update waits for this flag and not for the bar, so
  // loading goes on without a display.
  _barReady = true;
}

// Slots that are not watched are left out, and the purchase slot adds one at most, even when it is
// both filled and reported. With 5 other watched slots filled, a purchase set-up that reported
// failure and ErrorsToIgnore at 1, the result is 5 + 1 + 1 = 7.
int InitGame::CountLoaded() {
  int count = 0;
  for (const App::MemberInfo& member : App::Members()) {
    if (!member.Watched) continue;
    if (member.Name == "IapController") {
      // A purchase service that cannot start must not hold start-up on the bar.
      if (App::IsFilled(member) || repositories::shop::MyIapManager::SetUpReported()) ++count;
      continue;
    }
    if (App::IsFilled(member)) ++count;
  }
  return count + App::ErrorsToIgnore;
}

// Looks only at whether the lists are there, not at what they hold.
bool InitGame::PublicSlotsFilled() {
  return !App::UserLanguage.empty() && App::Languages != nullptr && App::ErrorList != nullptr;
}

void InitGame::Update() {
  if (!_barReady) return;
  const int n = CountLoaded();
  if (Views::ProgressBar* bar = ProgressBar.Get()) bar->Load(n, App::NumberOfVars, true);

  // Once per pass, on the public slots rather than on the count: a purchase controller kept
  // from an earlier pass makes the count 4 at this point.
  if (!_sessionCheckStarted && _status == Waiting && PublicSlotsFilled()) {
    _status = std::string(Ongoing);
    StartSessionCheck();
    // The closing test is left to a later frame, with a fresh count.
    return;
  }
  // The count includes ErrorsToIgnore and can pass the target, hence >=: with 30 wanted, 29 filled
  // and 2 ignored it is 31. _closingStarted is needed beside the status because DataLoaded is set
  // only after LoadGameLogged has waited a frame, and Update could start the routines again before
  // that. _sessionCheckStarted keeps a count that is already full from closing start-up before the
  // session check has begun.
  if (n >= App::NumberOfVars && _status != DataLoaded && !_closingStarted && _sessionCheckStarted) {
    _closingStarted = true;
    StartRoutine(OpenLoading());
    StartRoutine(LoadGameLogged());
  }
}

void InitGame::StartSessionCheck() {
  _sessionCheckStarted = true;
  engine::Handle<InitGame> self(this);
  // The loaders wait for this callback; until it comes the status stays Ongoing.
  AddComponent<repositories::session::LogInManager>()->Run([self] {
    if (InitGame* g = self.Get()) g->CheckSessionOk();
  });
}

// Sends the groups in table order without waiting for one before the next; Update sees the results
// as slots fill. Passing this gives PushNotifications the host it needs.
void InitGame::CheckSessionOk() {
  _status = std::string(Logged);
  for (const LoaderGroup& group : kGroups) group.Send(this);
}

engine::Routine InitGame::OpenLoading() {
  co_await engine::NextFrame{};
  OpenStartUpLoading();
}

engine::Routine InitGame::LoadGameLogged() {
  co_await engine::NextFrame{};
  _status = std::string(DataLoaded);
  // The scene is chosen only now, with the count full, because FirstSceneName reads the tutorial
  // status, which one of the loader groups requests.
  LoadFirstScene(FirstSceneName());
}

// Static and without a host, so it can run when no InitGame object is alive.
void InitGame::UpdateDataAfterSimulation() {
  SendStanding(nullptr);
  SendScheduler(nullptr);
  SendSeasonStats(nullptr);
}

namespace {
// Home calls the reload through this pointer; the constant serves only to make the assignment run
// at static initialisation.
[[maybe_unused]] const bool homeReloadPlugged = [] {
  Views::home::Home::UpdateDataAfterSimulation = &InitGame::UpdateDataAfterSimulation;
  return true;
}();
}  // namespace

void InitGame::RegisterBootScene() {
  // Registering builds nothing yet; the template is instantiated when the registered function is
  // called.
  engine::Scenes::Register(std::string(configs::Scenes::LoadGame), [] {
    engine::Templates::Instantiate(std::string_view("scenes/loadGame"));
  });
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::InitGame, "core.InitGame")
