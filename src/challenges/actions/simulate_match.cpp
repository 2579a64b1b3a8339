/*
 * Runs a match from the click to the screen that shows its outcome. The base class fixes the
 * order: set the type, gather the data, check the warm-ups, send, then stop the counter.
 * Subclasses supply the type, the source of the data and what follows the reply. Battles and
 * one-player matches go to a replay whose finish picks the result screen, multiplayer has its own
 * simulation scene, and the league variant saves the game order and shows the next match's time.
 * Results travel between screens through the views' statics, which are set before the scene is
 * loaded.
 */
#include "challenges/actions/simulate_match.h"

#include <exception>
#include <utility>

#include "app_core/configs/view_names.h"
#include "app_core/event_dispatcher.h"
#include "app_core/exceptions/exceptions.h"
#include "challenges/repositories/challenge_match_repository.h"
#include "challenges/server/loaders.h"
#include "challenges/server/reloads.h"
#include "challenges/views/battle_result.h"
#include "challenges/views/challenges_config_base.h"
#include "challenges/views/challenges_game_simulation.h"
#include "challenges/views/challenges_result.h"
#include "challenges/views/intensifiers_warm_ups.h"
#include "challenges/views/match_simulation.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/views/load_match_line_up.h"
#include "market/server/loaders.h"
#include "season/repositories/game_simulation_repository.h"
#include "season/repositories/scheduler_repository.h"
#include "season/server/loaders.h"
#include "season/show_next_match_time_popup.h"
#include "training/server/loaders.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups_info.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace Actions::challenge {

using repositories::challenges::SimulateChallengeRepository;
using repositories::challenges::objects::ObjChallengeSimulated;
using repositories::challenges::objects::ObjSimulationTeamInfo;
using namespace repositories::ServerConexion;

namespace {

// Steps added per click, which each path must use up. In the base flow CheckWarmUpsSelected
// completes one, OnClickAction the next, and the reply's callback the last. The league flow
// completes all three at its end.
constexpr int kSteps = 3;

// Flattens a selector's choice to code and amount. A missing selector and one that returns no
// choice both give an empty list, so callers need no null check.
Selected Items(const Views::challenges::LoadIntensifiersWarmUps* loader) {
  Selected out;
  if (loader == nullptr) return out;
  if (auto chosen = loader->GetAndCheckWarmUpsSelected()) {
    for (const auto& item : *chosen) {
      repositories::challenges::objects::ObjViewWarmUpsSelected entry;
      entry.Code = item.Code;
      entry.Amount = item.Amount;
      out.push_back(entry);
    }
  }
  return out;
}

// The selector under the current screen's object of that name.
const Views::challenges::LoadIntensifiersWarmUps* SetUpSelector(std::string_view panel) {
  engine::Object* view = core::SceneHelper::GetCurrentSceneView();
  engine::Object* found = view != nullptr ? view->FindDeepChild(panel) : nullptr;
  if (found == nullptr) return nullptr;
  auto loaders = found->GetBehavioursInChildren<Views::challenges::LoadIntensifiersWarmUps>();
  // If the panel holds several selectors, the first one found is used.
  return loaders.empty() ? nullptr : loaders.front();
}

// Null when the current screen has no such holder; GetObjToSimulate also uses this to tell whether
// the wizard is on screen.
const Views::matchSettings::ObjViewMatchSettingsWarmups* WizardSelectors() {
  engine::Object* view = core::SceneHelper::GetCurrentSceneView();
  if (view == nullptr) return nullptr;
  auto holders = view->GetBehavioursInChildren<Views::matchSettings::ObjViewMatchSettingsWarmups>();
  return holders.empty() ? nullptr : holders.front();
}

void StartWarmUpReloads() {
  StartReloads<ServerDataWarmsUpRepository, ServerDataWarmsUpUserInfoRepository,
               ServerDataIntensifiersRepository>();
}

}  // namespace

Selected SimulateMatchBase::GetFullWarmUpsAndIntensifiersList() {
  using Names = configs::ViewNames::ChallengesMultiplayerSearch;
  // Each panel is looked up separately, so a missing one only leaves its part of the list empty.
  Selected out = Items(SetUpSelector(Names::IntensifiersPanel));
  Selected more = Items(SetUpSelector(Names::WarmUpsPanel));
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

ObjSimulationTeamInfo SimulateMatchBase::GetObjToSimulate() {
  ObjSimulationTeamInfo info;
  // The opponent comes from the static that the challenge buttons fill, not from this button's own
  // ObjChallengeConfig member, which the battle variant reads. Without a configuration the id
  // keeps its default.
  if (const auto& config = Views::challenges::ChallengesConfigBase::ObjChallengeConfig)
    info.OpponentTeamId = config->OpponentTeam.TeamId;
  info.ChallengeType = Type;
  info.AllSelectedWarmUps = GetFullWarmUpsAndIntensifiersList();
  return info;
}

void SimulateMatchBase::CheckWarmUpsSelected(const Selected& selected) const {
  // An empty list passes only when AreWarmUpsNeeded is false. The throw comes before the step is
  // completed, and OnClickAction answers it by closing the overlay.
  if (selected.empty() && AreWarmUpsNeeded) throw core::exceptions::NoWarmUpsSelectedException();
  core::Loading::AddStepCompleted();
}

void SimulateMatchBase::LogSelectedWarmUps(const Selected&) {
  core::Loading::AddStepCompleted();
}

void SimulateMatchBase::OnClickAction() {
  // Must come first: GetObjToSimulate copies Type into the request.
  SetType();
  core::Loading::Open(1);
  core::Loading::AddSteps(kSteps);
  try {
    const ObjSimulationTeamInfo info = GetObjToSimulate();
    CheckWarmUpsSelected(info.AllSelectedWarmUps);
    core::Loading::AddStepCompleted();
    Simulate(info);
    // Reached only when the request has been issued, so a click refused for lack of warm-ups
    // leaves the counter running.
    core::EventDispatcher::OnStopCounterAction();
  } catch (const core::exceptions::NoWarmUpsSelectedException&) {
    // The remaining steps will not be completed after a refusal, so the overlay is closed directly
    // before the message opens. Other exceptions are not caught here.
    core::LoadingOverlayPrefab::Close();
    GetObject().GetOrAddBehaviour<core::ShowPopUpInfo>()->Open("warmUpNotSelectedForChallenge");
  }
}

void SimulateMatchBase::Simulate(const ObjSimulationTeamInfo& info) {
  // The answer may arrive after the button is gone. The handle then yields null, the result is
  // dropped, and the callback's one step is completed in its place.
  engine::Handle<SimulateMatchBase> self(this);
  SimulateChallengeRepository::Instance().RunSimulation(
      info,
      [self](const ObjChallengeSimulated& result) {
        if (auto* button = self.Get()) {
          button->CallbackOk(result);
        } else {
          core::Loading::AddStepCompleted();
        }
      },
      [self] {
        if (auto* button = self.Get()) {
          button->CallbackKo();
        } else {
          core::Loading::AddStepCompleted();
        }
      });
}

// Takes both selectors from the wizard's holder instead of finding panels by name, keeping the
// same order: intensifiers, then warm-ups. Off the wizard the list is empty.
Selected SimulateMatchBattle::GetFullWarmUpsAndIntensifiersList() {
  const auto* wizard = WizardSelectors();
  Selected out = Items(wizard != nullptr ? wizard->IntensifiersLoader.Get() : nullptr);
  Selected more = Items(wizard != nullptr ? wizard->WarmUpsLoader.Get() : nullptr);
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

ObjSimulationTeamInfo SimulateMatchBattle::GetObjToSimulate() {
  ObjSimulationTeamInfo info;
  if (ObjChallengeConfig) info.OpponentTeamId = ObjChallengeConfig->OpponentTeam.TeamId;
  info.ChallengeType = Type;
  info.AllSelectedWarmUps = GetFullWarmUpsAndIntensifiersList();
  std::optional<request::posts::ObjPostSaveGameOrderForMatch> order;
  // The wizard's line-up is used only while the wizard is on screen, so one left in the static
  // from an earlier visit is not sent from elsewhere. If there is none, the club's current game
  // order is sent.
  if (WizardSelectors() != nullptr) {
    order = Views::matchSettings::LoadMatchLineUp::ObjPostGameOrder;
  }
  if (!order) {
    order = repositories::gameOrder::GameOrderRepository::GetObjToPost(
        repositories::gameOrder::GameOrderRepository::Instance().GetGameOrder());
  }
  info.ObjPostSaveGameOrder = *order;
  // Set after the assignment above, which would otherwise overwrite it with the id held in the
  // copied order.
  info.ObjPostSaveGameOrder.SchedulerCentralId = SchedulerCentralId;
  return info;
}

void SimulateMatchBattle::UpdateWarmUpsAndIntensifiers() {
  StartWarmUpReloads();
}

void SimulateMatchBattle::CallbackOk(const ObjChallengeSimulated& result) {
  using Views::challenges::MatchSimulation;
  // The result and the finish action must both be in place before the replay scene is loaded.
  MatchSimulation::ObjChallengeSimulated = result;
  // The replay outlives the wizard's screen, so its finish goes by the match type alone.
  MatchSimulation::ActionOnFinish = [type = Type](const ObjChallengeSimulated& r) {
    GoToResultOf(type, r);
  };
  UpdateWarmUpsAndIntensifiers();
  core::SceneHelper::LoadScene("matchSimulation");
  core::Loading::AddStepCompleted();
}

void SimulateMatchBattle::CallbackKo() {
  // Completed before the throw, which leaves the function.
  core::Loading::AddStepCompleted();
  throw core::exceptions::ChallengeCoundntBeSimulatedException();
}

// Compares with the strings that the SetType overrides assign, so the two must change together.
// ONEPLAYER fetches the box score and returns early; any other type opens the battle result, and
// BATTLEREVENGE also reloads the battle history.
void SimulateMatchBattle::GoToResultOf(const std::string& type, const ObjChallengeSimulated& r) {
  if (type == "ONEPLAYER") {
    GetGameBoxScore(r.GameSumary.GameSimulationId, r);
    UpdateInfo();
    return;
  }
  Views::battles::BattleResult::ObjChallengeSimulated = r;
  core::SceneHelper::LoadScene("battleResult");
  if (type == "BATTLEREVENGE") StartReloads<ServerDataBattleHistory>();
}

void SimulateMatchBattle::GetGameBoxScore(std::int32_t gameSimulationId,
                                          ObjChallengeSimulated result) {
  request::posts::ObjPostGameBoxScore body;
  body.GameSimulationId = gameSimulationId;
  // Both callbacks need the result after this function has returned, so they share one heap copy
  // instead of each holding its own.
  auto kept = std::make_shared<ObjChallengeSimulated>(std::move(result));
  repositories::regularSeason::GameSimulationRepository::Instance().GetBoxScore(
      body,
      [kept](const repositories::regularSeason::objects::ObjGameBoxScore& boxScore) {
        SetDataInResultScene(*kept, boxScore);
      },
      [kept] { SetDataInResultScene(*kept, std::nullopt); });
}

void SimulateMatchBattle::SetDataInResultScene(
    const ObjChallengeSimulated& result,
    const std::optional<repositories::regularSeason::objects::ObjGameBoxScore>& boxScore) {
  // Both statics are written on every call, so a failed box score clears the one from the previous
  // match.
  Views::challenges::ChallengesResult::ObjChallengeSimulated = result;
  Views::challenges::ChallengesResult::ObjGameBoxScore = boxScore;
  core::SceneHelper::LoadScene("challengesResult");
}

void SimulateMatchBattle::UpdateInfo() {
  StartWarmUpReloads();
  StartReloads<ServerDataChallengeLives, ServerDataChallengeOnePlayerLevels>();
  // A screen with a header refreshes through it; without one, or with a header of another type,
  // the alarm and economy data are reloaded directly.
  if (auto* header = dynamic_cast<core::Header*>(core::links::CurrentHeader())) {
    header->UpdateAlarms();
    header->UpdateEconomy();
    header->UpdateConditions();
  } else {
    StartReloads<ServerDataAlarmRepository, ServerDataEconomyRepository>();
  }
}

// Replaces the base flow without calling CheckWarmUpsSelected, so a league match can be saved with
// no warm-ups chosen. A standard exception while gathering or sending is logged and ends the
// loading steps, and the counter is then not stopped.
void SaveToSimulateMatchRegularSeason::OnClickAction() {
  SetType();
  core::Loading::Open(2);
  core::Loading::AddSteps(kSteps);
  try {
    Simulate(GetObjToSimulate());
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("league save not sent: ") + e.what());
    CallbackKo();
    return;
  }
  core::EventDispatcher::OnStopCounterAction();
}

// The game order is marked as set only once the server has taken it.
void SaveToSimulateMatchRegularSeason::CallbackOk(const ObjChallengeSimulated&) {
  // The server has already accepted the save, so a failure to mark the match locally is only
  // logged and the reloads still run.
  try {
    repositories::scheduler::SchedulerRepository::Instance().SetMatchGameOrderFlag(
        SchedulerCentralId);
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("league match not marked: ") + e.what());
  }
  StartReloads<ServerDataMyMatchesRepository>();
  // The click's three steps stay open until this reload ends. Success completes them in
  // GoRegularSeason and opens the pop-up; failure completes them here without it.
  auto next = ServerDataRepository::Make<ServerDataSchedulerNextGame>();
  next->SetActionOnOk([] { GoRegularSeason(); });
  next->SetActionOnKo([] {
    core::Loading::AddStepCompleted();
    core::Loading::AddStepCompleted();
    core::Loading::AddStepCompleted();
  });
  next->GetFromServer(false);
}

void SaveToSimulateMatchRegularSeason::CallbackKo() {
  for (int i = 0; i < kSteps; ++i) core::Loading::AddStepCompleted();
}

void SaveToSimulateMatchRegularSeason::GoRegularSeason() {
  // Done before the canvas is looked up, so the loading steps are finished even when there is
  // nowhere to put the pop-up.
  for (int i = 0; i < kSteps; ++i) core::Loading::AddStepCompleted();
  engine::Object* host = core::links::ScreenCanvas();
  if (host == nullptr) return;
  host->GetOrAddBehaviour<core::ShowNextMatchTimePopup>()->Open();
}

void SimulateMatchMultiplayer::UpdateWarmUpsAndIntensifiers() {
  StartWarmUpReloads();
}

// Unlike the battle version it sets no finish action; the simulation view receives only the
// result.
void SimulateMatchMultiplayer::CallbackOk(const ObjChallengeSimulated& result) {
  Views::challenges::ChallengesGameSimulation::ObjChallengeSimulated = result;
  UpdateWarmUpsAndIntensifiers();
  core::SceneHelper::LoadScene("challengesGameSimulation");
  core::Loading::AddStepCompleted();
}

void SimulateMatchMultiplayer::CallbackKo() {
  core::Loading::AddStepCompleted();
  throw core::exceptions::ChallengeCoundntBeSimulatedException();
}

}  // namespace Actions::challenge

// SimulateMatchBase is not registered: its pure virtual methods mean that it cannot be
// instantiated.
ENGINE_REGISTER_BEHAVIOUR(Actions::challenge::SimulateMatchBattle,
                          "Actions.challenge.SimulateMatchBattle")
ENGINE_REGISTER_BEHAVIOUR(Actions::challenge::SimulateMatchBattleRevenge,
                          "Actions.challenge.SimulateMatchBattleRevenge")
ENGINE_REGISTER_BEHAVIOUR(Actions::challenge::SimulateMatchOnePlayer,
                          "Actions.challenge.SimulateMatchOnePlayer")
ENGINE_REGISTER_BEHAVIOUR(Actions::challenge::SaveToSimulateMatchRegularSeason,
                          "Actions.challenge.SaveToSimulateMatchRegularSeason")
ENGINE_REGISTER_BEHAVIOUR(Actions::challenge::SimulateMatchMultiplayer,
                          "Actions.challenge.SimulateMatchMultiplayer")
