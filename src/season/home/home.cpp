/*
 * Fills the home screen and keeps its regular-season card locked until the match data is ready.
 * OnEnableView fills the blocks, and a timer then repeats RegularSeasonAccess every second; that
 * call either opens the card and stops the timer, or puts a warning on the card and asks the
 * server for the matches. While _getMyMatchesEnable is down the timer's calls do nothing, so
 * requests do not pile up; the request's callbacks go through EnableNextRequest, with a growing
 * pause after failures. Separate small behaviours fill the challenge card, the gym card and the
 * end-of-season text.
 */
#include "season/home/home.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "app_core/configs/colors.h"
#include "challenges/repositories/challenge_filler.h"
#include "challenges/repositories/challenge_repository.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "game_order/repositories/game_order_repository.h"
#include "season/next_match/preparation.h"
#include "season/repositories/scheduler_repository.h"
#include "season/repositories/standing_repository.h"
#include "season/server/loaders.h"
#include "team/repositories/team_repository.h"
#include "training/repositories/training_repository.h"
#include "tutorial/tutorial_repository.h"
#include "tutorial/views/tutorial_base.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/ui_links.h"

namespace Views::home {

namespace {

using repositories::scheduler::SchedulerRepository;
using repositories::team::TeamRepository;
using repositories::tutorial::TutorialRepository;

void Write(const engine::Handle<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}

// The pauses before the readiness check asks again after a failed request.
constexpr double kFirstRetry = 2;
constexpr double kLongestRetry = 30;

void Warn(const char* what, const std::exception& e) {
  engine::LogWarning(std::string("home: ") + what + ": " + e.what());
}

}  // namespace

void Home::OpenView() {
  // Each opening allows one failure to be reported again; RetryLater sets this flag to silence
  // those that follow.
  _failureShown = false;
  Tutorial();
  ::core::ViewBase::OpenView();
  // Shown again from the pool the screen does not fill itself, but a card still waiting for the
  // league goes on checking.
  if (_repeating == 0 && !_cardOpen) StartChecks();
}

void Home::OnEnableView() {
  // The first check runs at once instead of waiting for the timer's first second, so the card is
  // already open or locked while the other blocks are filled.
  RegularSeasonAccess();
  Texts();
  Borders();
  RegularSeason();
  RoundInfo();
  LoadAssistant();
  SetPopUps();
  StartChecks();
}

void Home::Tutorial() {
  auto* view = ObjViewHome.Get();
  Views::tutorial::TutorialBase::RunOn(view != nullptr ? view->HomeTutorial.Get() : nullptr,
                                       std::string(TutorialRepository::TypeHome));
}

void Home::StartChecks() {
  // Stops a timer that is already running, so calling this twice still leaves just one.
  CancelInvoke(_repeating);
  _repeating = InvokeRepeating([this] { RegularSeasonAccess(); }, 1.0, 1.0);
}

void Home::OnDisable() {
  CancelInvoke(_repeating);
  // Zero stands for "no timer". OpenView starts the checks again only when it finds zero, so an
  // old id left here would keep a reopened, still locked card from being checked.
  _repeating = 0;
  ::core::ViewBase::OnDisable();
}

void Home::RetryLater() {
  _failureShown = true;
  // Doubles the pause up to the limit: 2, 4, 8, 16, then 30 instead of 32, and 30 from then on. A
  // successful request sets it back to 0, so the next failure starts at 2 again.
  _retryDelay = std::min(kLongestRetry, _retryDelay == 0 ? kFirstRetry : _retryDelay * 2);
  Invoke([this] { EnableNextRequest(); }, _retryDelay);
}

void Home::RegularSeasonAccess() {
  if (!_getMyMatchesEnable) return;
  // Lowered before anything else, so the next tick cannot send a second request while this one is
  // out. When the data is ready the flag stays down, and further ticks return at once.
  _getMyMatchesEnable = false;
  // Stays false when the check throws, so an unreadable state is handled as "not ready" and leads
  // to a request.
  bool ready = false;
  try {
    ready = repositories::user::NewTeamReady::Instance().IsReady();
  } catch (const std::exception& e) {
    Warn("readiness", e);
  }
  if (ready) {
    RegularSeasonEnable();
    return;
  }
  _waitingForReload = true;
  RegularSeasonDisabled();
  auto loader = repositories::ServerConexion::ServerDataRepository::Make<
      repositories::ServerConexion::ServerDataMyMatchesRepository>();
  // The default failure handling is left on only until a request has failed since the screen was
  // opened; later retries fail quietly.
  loader->SetCallDefaultRequestKo(!_failureShown);
  // A successful answer does not open the card itself. That is left to RegularSeasonAccess, which
  // asks IsReady again.
  loader->SetActionOnOk(this, [this] {
    _retryDelay = 0;
    EnableNextRequest();
  });
  loader->SetActionOnKo(this, [this] { RetryLater(); });
  loader->GetFromServer(false);
}

void Home::RegularSeasonEnable() {
  CancelInvoke(_repeating);
  _repeating = 0;
  // Keeps OpenView from restarting the checks when the screen is shown again with the card already
  // open.
  _cardOpen = true;
  auto* view = ObjViewHome.Get();
  auto* card = view != nullptr ? view->ObjViewRegularSeason.Get() : nullptr;
  if (card != nullptr) {
    engine::Object& o = card->GetObject();
    // The card's click either leads to the season or shows a warning, so one behaviour is added
    // and the other removed. RegularSeasonDisabled makes the opposite swap.
    o.GetOrAddBehaviour<redirects::regularSeason::GoRegularSeason>();
    if (auto* waiting = o.GetBehaviour<Actions::warnings::DisplayWarningMessage>())
      engine::Destroy(waiting);
  }
  // RegularSeasonAccess sets this flag when it finds the data not ready, so only a card that had
  // to wait is filled again.
  if (!_waitingForReload) return;
  // Runs before RegularSeason, so that the team block is read after the data has been updated.
  if (UpdateDataAfterSimulation) UpdateDataAfterSimulation();
  RegularSeason();
}

void Home::RegularSeasonDisabled() {
  auto* view = ObjViewHome.Get();
  auto* card = view != nullptr ? view->ObjViewRegularSeason.Get() : nullptr;
  if (card == nullptr) return;
  engine::Object& o = card->GetObject();
  auto* waiting = o.GetOrAddBehaviour<Actions::warnings::DisplayWarningRegularSeasonNotReady>();
  waiting->TextToDisplay = "seasonNotReady";
  if (auto* go = o.GetBehaviour<redirects::regularSeason::GoRegularSeason>()) engine::Destroy(go);
}

void Home::Texts() {
  auto* view = ObjViewHome.Get();
  if (view == nullptr) return;
  using ::core::links::Translate;
  Write(view->TitleRegularSeason, Translate("regularSeason", true));
  Write(view->TitleBattle, Translate("weeklyTournament", true) + "\n" + Translate("battles", true));
  Write(view->TitleTourneys, Translate("tourney", true));
  Write(view->TitleGym, Translate("fitnessCenter", true));
  Write(view->TitleDailyTasks, Translate("assistant", true));
  Write(view->TitlePlayersMarket, Translate("playersMarket", true));
  SeasonCardTexts();
}

void Home::SeasonCardTexts() {
  auto* view = ObjViewHome.Get();
  auto* card = view != nullptr ? view->ObjViewRegularSeason.Get() : nullptr;
  if (card == nullptr) return;
  using ::core::links::Translate;
  Write(card->Title, Translate("regularSeason", true));
  Write(card->ClasifiedText, Translate("classified", true));
  Write(card->RatingText, Translate("rating", true));
}

void Home::Borders() {
  auto* view = ObjViewHome.Get();
  if (view == nullptr) return;
  for (auto* border :
       {view->RegularSeasonBorder.Get(), view->BattlesBorder.Get(), view->TournamentsBorder.Get(),
        view->GymBorder.Get(), view->TasksBorder.Get(), view->MarketBorder.Get()}) {
    if (border != nullptr) border->Load(configs::Colors::Gold);
  }
}

void Home::RegularSeason() {
  auto* view = ObjViewHome.Get();
  auto* card = view != nullptr ? view->ObjViewRegularSeason.Get() : nullptr;
  Views::regularSeason::ObjLoadTeamVsInfo info;
  // The fields are read in order, so a throw keeps those already set: if the standing fails, the
  // id and name stay, while the position, rating and matches keep their defaults. The block is
  // loaded with whatever was read.
  try {
    auto& team = TeamRepository::Instance();
    info.TeamId = team.GetTeamId();
    info.TeamName = team.GetTeamName();
    info.StandingPosition =
        repositories::standings::StandingRepository::Instance().GetTeamPositionById(info.TeamId);
    info.TeamRating =
        team.GetTeamRating(repositories::gameOrder::GameOrderRepository::Instance().GetGameOrder());
    info.TeamMatches = SchedulerRepository::Instance().GetMyPlayedMatches();
  } catch (const std::exception& e) {
    Warn("team block", e);
  }
  // The block reports the screen's one loading step.
  GetObject().GetOrAddBehaviour<Views::regularSeason::LoadTeamVsInfo>()->Load(
      card != nullptr ? card->ObjViewTeamVsInfo.Get() : nullptr, info);
  SetPreparationBar();
}

void Home::SetPreparationBar() {
  auto* view = ObjViewHome.Get();
  engine::Object* holder = view != nullptr ? view->PreparationBar.Get() : nullptr;
  if (holder == nullptr) return;
  auto* loader = GetObject().GetOrAddBehaviour<LoadHomeNextGame>();
  // Assigned before Load, which draws nothing when it has no bar.
  loader->HomeBar = holder->GetOrAddBehaviour<Views::ProgressBarV2>();
  try {
    // Switched on first because an earlier failure may have hidden it. If Load throws, the holder
    // is hidden again instead of showing a half-filled bar.
    holder->SetActive(true);
    loader->Load();
  } catch (const std::exception& e) {
    Warn("preparation bar", e);
    holder->SetActive(false);
  }
}

void LoadHomeNextGame::Load() {
  SetNextGame();
  SetLineUpList();
  // This is static state that outlives a single screen, so it is cleared before ProgressStatus
  // works out the percentage.
  Views::regularSeason::AppliedConditions::Clear();
  const int percent = ProgressStatus();
  if (Views::ProgressBarV2* bar = HomeBar.Get()) {
    bar->Load(percent, 100);
    bar->SetText(::core::links::Translate("preparationLevel", true));
  }
}

void Home::RoundInfo() {
  auto* view = ObjViewHome.Get();
  auto* card = view != nullptr ? view->ObjViewRegularSeason.Get() : nullptr;
  if (card == nullptr) return;
  // If the read throws, the label is still written from these default values. Normally, 12 matches
  // played of 30 read "12/30".
  repositories::scheduler::objects::ObjSchedulerInfo info;
  try {
    info = SchedulerRepository::Instance().GetSeasonInfo();
  } catch (const std::exception& e) {
    Warn("season info", e);
  }
  Write(card->RoundText, ::core::links::Translate("matchDay", true));
  Write(card->RoundValue,
        std::to_string(info.MatchesPlayed) + "/" + std::to_string(info.TotalMatches));
}

void Home::LoadAssistant() {
  auto* view = ObjViewHome.Get();
  if (auto* assistant = view != nullptr ? view->Assistant.Get() : nullptr) assistant->Load();
}

void Home::SetPopUps() {
  using repositories::tutorial::IsTutorialDoneOrUnlisted;
  // Stays false when the tutorial state cannot be read, so the pop-ups are held back in that case
  // as well.
  bool done = false;
  try {
    // A tutorial the server does not list holds nothing back.
    done = IsTutorialDoneOrUnlisted(TutorialRepository::TypeSignup, "home pop-ups") &&
           IsTutorialDoneOrUnlisted(TutorialRepository::TypeHome, "home pop-ups");
  } catch (const std::exception& e) {
    Warn("tutorials", e);
  }
  if (!done) return;
  // The queue is reused if the object already has one, since the view can be enabled many times.
  auto* queue = GetObject().GetOrAddBehaviour<::core::PopUpLauncherQueue>();
  queue->StartRoutine(queue->InitQueue());
}

void HomeChallengesInfoLoad::OnEnable() {
  AssignLastChallengerName();
  Load();
}

void HomeChallengesInfoLoad::AssignLastChallengerName() {
  auto* view = ObjViewHomeChallenges.Get();
  if (view == nullptr) return;
  std::string name;
  try {
    if (repositories::challenges::ChallengeRepository::Instance().HasBeenChallenged()) {
      const auto history = repositories::challenges::ChallengeFiller::FillHistory();
      // Takes the first entry as the latest challenger, so it relies on FillHistory putting the
      // newest first.
      if (!history.empty()) name = history.front().ChallengerTeamName;
    }
  } catch (const std::exception& e) {
    Warn("challenger", e);
  }
  // The dash covers three cases: no challenge yet, an empty history, and a read that failed.
  Write(view->ChallengerTeam, name.empty() ? " - " : name);
}

void HomeChallengesInfoLoad::Load() {
  // OnEnable runs at each showing, so the redirect is added only if it is not there yet.
  GetObject().GetOrAddBehaviour<redirects::challenges::GoChallenges>();
}

void HomeGymInfoLoad::OnEnable() {
  LoadGymInfo();
  Load();
}

void HomeGymInfoLoad::LoadGymInfo() {
  auto* view = ObjViewHomeGym.Get();
  if (view == nullptr) return;
  // Both labels share one try block. If the training read throws, neither is written; if only the
  // team read throws, the first label already has its new value.
  try {
    Write(view->CurrentTraining,
          std::to_string(
              repositories::gym::TrainingRepository::Instance().GetTrainingPlayers().size()));
    Write(view->TotalPlayers, std::to_string(TeamRepository::Instance().GetTotalPlayers()));
  } catch (const std::exception& e) {
    Warn("gym", e);
  }
}

void HomeGymInfoLoad::Load() {
  GetObject().GetOrAddBehaviour<redirects::regularSeason::GoGym>();
}

void HomeNoMatchesEndSeason::OnCreate() {
  ::core::PrefabBase::OnCreate();
  // Written once at creation and not at each showing, as the text depends on no repository data.
  if (auto* view = ObjViewHomeNoMatchesEndSeason.Get())
    Write(view->NoMatchesEndSeasonText, ::core::links::Translate("endOfSeasonDescription", true));
}

}  // namespace Views::home

ENGINE_REGISTER_BEHAVIOUR(Views::home::ObjViewRegularSeason, "Views.home.ObjViewRegularSeason")
ENGINE_REGISTER_BEHAVIOUR(Views::home::ObjViewHome, "Views.home.ObjViewHome")
ENGINE_REGISTER_BEHAVIOUR(Views::home::Home, "Views.home.Home")
ENGINE_REGISTER_BEHAVIOUR(Views::home::LoadHomeNextGame, "Views.home.LoadHomeNextGame")
ENGINE_REGISTER_BEHAVIOUR(Views::home::ObjViewHomeChallenges, "Views.home.ObjViewHomeChallenges")
ENGINE_REGISTER_BEHAVIOUR(Views::home::ObjViewHomeGym, "Views.home.ObjViewHomeGym")
ENGINE_REGISTER_BEHAVIOUR(Views::home::HomeChallengesInfoLoad, "Views.home.HomeChallengesInfoLoad")
ENGINE_REGISTER_BEHAVIOUR(Views::home::HomeGymInfoLoad, "Views.home.HomeGymInfoLoad")
ENGINE_REGISTER_BEHAVIOUR(Views::home::ObjViewHomeNoMatchesEndSeason,
                          "Views.home.ObjViewHomeNoMatchesEndSeason")
ENGINE_REGISTER_BEHAVIOUR(Views::home::HomeNoMatchesEndSeason, "HomeNoMatchesEndSeason")
