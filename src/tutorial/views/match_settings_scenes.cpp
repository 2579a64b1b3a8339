/*
 * Builds the first battle's match settings and runs the two-bubble lesson over them. The adaptor
 * takes a built-in configuration, puts the club's squad into it, stores it and hands it to the
 * line-up loader together with a task for the slots. Its virtual methods let another battle change
 * the configuration, the user team or the slots while keeping the same path. The tutorial class
 * opens the wizard's steps itself through OpenStep: the rival step a frame after Init, the line-up
 * step with the second bubble.
 */
#include "tutorial/views/match_settings_scenes.h"

#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/views/line_up.h"
#include "game_order/views/load_rival_data.h"
#include "team/redirects/go_player_card.h"
#include "team/repositories/team_repository.h"
#include "tutorial/repositories/canned_answers.h"
#include "tutorial/views/battle_scenes.h"
#include "tutorial/views/sign_up_scene.h"
#include "ui_kit/display_warning_message.h"
#include "ui_kit/loading.h"

namespace Views::tutorial {

namespace {

// Does nothing when the handle is unbound, so callers need no test of their own.
void Show(const engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* object = o.Get()) object->SetActive(on);
}

}  // namespace

::Actions::matchSettings::LoadTabMatchSettingsBase* LoadMatchLineUpTutorial::LoadTab() {
  // The base action is returned unchanged, even when the bar or its container is missing.
  // GetOrAddBehaviour reuses the container's button on a repeated call instead of stacking a
  // second one.
  auto* action = LoadMatchLineUp::LoadTab();
  if (auto* bar = StepSelector())
    if (engine::Object* container = bar->ButtonContainer.Get())
      container->GetOrAddBehaviour<::core::buttons::CustomButton>()->Load(
          "play", configs::Colors::GreenBtn, true);
  return action;
}

CannedConfig BattleForTeam1MatchSettingsAdaptor::SetChallengeConfig(int battle,
                                                                    std::string_view opponentName) {
  CannedConfig config = repositories::tutorial::CannedAnswers::Configuration(battle);
  auto& user = config.UserTeam;
  // A failure here is logged and the battle goes on with what is already set. If GetBestGameOrder
  // throws, for example, the club's TeamId is in place while the game order and roster stay those
  // of the built-in configuration.
  try {
    auto& team = repositories::team::TeamRepository::Instance();
    user.TeamId = team.GetTeamId();
    user.ObjGameOrder = repositories::gameOrder::GameOrderRepository::Instance().GetBestGameOrder();
    user.Roster = team.GetRoster();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("tutorial battle: the club's squad is missing: ") + e.what());
  }
  // Both names are written after the try block, so they are right even when the squad could not be
  // read.
  user.TeamName = std::string(UserTeamName);
  config.OpponentTeam.TeamName = std::string(opponentName);
  // Comes last so that an override sees the finished team, with its roster, game order and name.
  ActionOverUserTeam(user);
  return config;
}

CannedConfig BattleForTeam1MatchSettingsAdaptor::GetObjChallengeConfig() {
  return SetChallengeConfig(1, OpponentTeamName);
}

// The first battle plays the squad as it is; the hook is there for derived battles.
void BattleForTeam1MatchSettingsAdaptor::ActionOverUserTeam(
    repositories::team::objects::ObjTeamInfo&) {}

// Takes the link to the player card off the slot's player, so a tap on him does not lead out of
// the lesson. A slot without a view or container is left alone.
void BattleForTeam1MatchSettingsAdaptor::ActionOverSlotPlayers(
    engine::Object* slot, const repositories::gameOrder::objects::ObjLineUpPlayer&) {
  if (slot == nullptr) return;
  auto* view = slot->GetBehaviour<Views::gameOrder::ObjViewSlot>();
  engine::Object* container = view ? view->PlayerContainer.Get() : nullptr;
  if (container == nullptr) return;
  if (auto* card = container->GetBehaviour<redirects::playerCard::GoPlayerCard>())
    engine::DestroyImmediate(card);
}

// The base version is not called: enabling the screen goes straight to the built-in configuration.
void BattleForTeam1MatchSettingsAdaptor::OnEnableView() {
  Load();
}

void BattleForTeam1MatchSettingsAdaptor::OnDisable() {
  Views::matchSettings::MatchSettings::OnDisable();
}

void BattleForTeam1MatchSettingsAdaptor::Load() {
  ::core::Loading::Open(2);
  ::core::Loading::SetSteps(1);
  // GetObjChallengeConfig is virtual, so a derived battle loads its own configuration through this
  // same call.
  GoToMatchSettings(GetObjChallengeConfig());
}

void BattleForTeam1MatchSettingsAdaptor::GoToMatchSettings(CannedConfig config) {
  SimulateType = "BATTLE";
  // Stored before SetRivalData, which is given no argument, and later shared with the line-up
  // loader, so both work on one object.
  ObjChallengeConfig =
      std::make_shared<repositories::challenges::objects::ObjChallengeConfig>(std::move(config));
  SetRivalData();
  auto* holder = ObjViewBattleForTeamAdaptor.Get();
  auto* lineUp = holder ? holder->LoadMatchLineUp.Get() : nullptr;
  // Without a line-up loader the rival data is still set; only the line-up is left out.
  if (lineUp == nullptr) return;
  engine::Handle<BattleForTeam1MatchSettingsAdaptor> self(this);
  // Set before Load, so the task is known by the time the line-up is filled. It goes through a
  // handle because the loader may call it after this screen is gone.
  lineUp->SetSlotTasks([self](engine::Object* slot, const auto& player) {
    if (BattleForTeam1MatchSettingsAdaptor* screen = self.Get())
      screen->ActionOverSlotPlayers(slot, player);
  });
  lineUp->Load(ObjChallengeConfig);
}

void BattleForTeam1MatchSettingsTutorial::Init() {
  Step = StepOrder;
  StepTutorialBase::Init();
  // The routine waits for the next frame before it does anything, so its work comes after the rest
  // of this method although it is started first.
  StartRoutine(RearmSteps());
  InitializeSubSteps(StepOrder);
  scenes::CompleteLoadingStep();
}

// Being static it has no screen to start from, so it searches the objects under every scene root
// for rival loaders.
engine::Routine BattleForTeam1MatchSettingsTutorial::RearmSteps() {
  co_await engine::NextFrame{};
  // The screen's own opening of the rival step found its action locked: it opens here, and no
  // step's tab comes back to life with it.
  for (engine::Object* root : engine::Roots())
    for (auto* loader : root->GetBehavioursInChildren<Views::matchSettings::LoadRivalData>(true))
      OpenStep(*loader, false);
}

// Makes the loader's tab action, wires it, switches the step, then either drops the action or
// leaves the tab usable. The order matters: the action must be configured before SwitchStep, and
// it must not be touched once it is destroyed.
void BattleForTeam1MatchSettingsTutorial::OpenStep(Views::matchSettings::LoadMatchBase& loader,
                                                   bool keepTab) {
  ::Actions::matchSettings::LoadTabMatchSettingsBase* action = nullptr;
  {
    // The inner braces limit the arming to LoadTab; it ends before the action is configured and
    // switched.
    LessonArming arming;
    action = loader.LoadTab();
  }
  if (action == nullptr) return;
  engine::Handle<Views::matchSettings::LoadMatchBase> owner(&loader);
  // The action can outlive the loader when the tab is kept, so the callback holds a handle and
  // tests it.
  action->SetTabAsActive = [owner] {
    if (owner) owner->SetTabActive();
  };
  loader.ConfigComponent(*action);
  action->SwitchStep();
  engine::Object& tab = action->GetObject();
  if (!keepTab) {
    // The step is already open, so the action has done its work. Removing it keeps the tab from
    // switching again, and the tab's warning, if it has one, stays.
    engine::DestroyImmediate(action);
    return;
  }
  // The step the lesson leads to: its tab is live again, without the warning.
  if (auto* warning = tab.GetBehaviour<Actions::DisplayWarningMessage>())
    engine::DestroyImmediate(warning);
}

void BattleForTeam1MatchSettingsTutorial::OpenLineUp(
    Views::tutorial::ObjViewBattleForTeam1MatchSettings& view) {
  // The loader is looked up on the object that also carries the lesson's view, so both behaviours
  // have to sit on the same object.
  auto* screen = view.GetObject().GetBehaviour<ObjViewBattleForTeamAdaptor>();
  auto* lineUp = screen != nullptr ? screen->LoadMatchLineUp.Get() : nullptr;
  if (lineUp != nullptr) {
    OpenStep(*lineUp, true);
    return;
  }
  // Without the screen's loader, the tab's own action as the template left it.
  if (engine::Object* tab = view.TabMatchLineUp.Get())
    if (auto* open = tab->GetBehaviour<::Actions::matchSettings::LoadTabMatchLineUp>())
      open->SwitchStep();
}

// The first bubble is tied to the ShowLineUp object and shows the rival; the second opens the
// line-up. Neither has a completion action: the way out is the play object armed in SubStep2.
void BattleForTeam1MatchSettingsTutorial::LoadSteps() {
  auto* view = ObjViewBattleForTeam1MatchSettings.Get();
  ObjLoadStep first;
  first.Step = TutorialSteps::Step1;
  first.ButtonText = "next";
  first.KeyLanguage = "uoHardRival";
  first.BackgroundColor32 = configs::Colors::Clear;
  first.AvoidUserInteraction = false;
  if (view != nullptr) first.ClickObjective = view->ShowLineUp;
  first.ExecOnLoad = [this] { SubStep1(); };
  scenes::LoadLessonBubble(*this, first);
  ObjLoadStep second;
  second.Step = TutorialSteps::Step2;
  second.ButtonText = "ok";
  second.KeyLanguage = "uoPrepareYourTeam";
  second.BackgroundColor32 = configs::Colors::TutorialBackground;
  second.ExecOnLoad = [this] { SubStep2(); };
  scenes::LoadLessonBubble(*this, second);
}

// Lifts the hand and the listed parts and marks the rival tab; SubStep2 takes each of these back.
void BattleForTeam1MatchSettingsTutorial::SubStep1() {
  auto* view = ObjViewBattleForTeam1MatchSettings.Get();
  if (view == nullptr) return;
  scenes::Lift(view->HandShowLineUp.Get());
  for (const auto& part : view->SendToFronts) scenes::Lift(part.Get());
  Show(view->RivalTabHightlight, true);
  Show(view->LineupTabHightlight, false);
}

void BattleForTeam1MatchSettingsTutorial::SubStep2() {
  auto* view = ObjViewBattleForTeam1MatchSettings.Get();
  if (view == nullptr) return;
  // Opens the line-up before the highlight moves to its tab.
  OpenLineUp(*view);
  if (auto* hand = view->HandShowLineUp.Get()) {
    hand->SendToBack();
    hand->GetObject().SetActive(false);
  }
  // Unlike the hand, these parts stay visible and only lose their place in front.
  for (const auto& part : view->SendToFronts)
    if (auto* p = part.Get()) p->SendToBack();
  Show(view->RivalTabHightlight, false);
  Show(view->LineupTabHightlight, true);
  // The way to scene 6 (StepOrder 5 + 1) is added only now, so the player has to reach the second
  // bubble before this object leads on.
  if (engine::Object* play = view->GoNextStep.Get()) scenes::AddGoNextStep(*play, StepOrder + 1);
}

}  // namespace Views::tutorial

ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::LoadMatchLineUpTutorial,
                          "Views.tutorial.LoadMatchLineUpTutorial")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewBattleForTeamAdaptor,
                          "Views.tutorial.ObjViewBattleForTeamAdaptor")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeam1MatchSettingsAdaptor,
                          "Views.tutorial.BattleForTeam1MatchSettingsAdaptor")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewBattleForTeam1MatchSettings,
                          "Views.tutorial.ObjViewBattleForTeam1MatchSettings")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeam1MatchSettingsTutorial,
                          "Views.tutorial.BattleForTeam1MatchSettingsTutorial")
