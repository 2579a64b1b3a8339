/*
 * Replays the two tutorial battles from prepared results and then shows which goals were met. A
 * simulation adaptor hands its base class a result from TutorialBattleResult. When the replay
 * finishes, GoToResult stores that result in the static BattleResult::ObjChallengeSimulated and
 * loads the result scene. There the result adaptor reads the same static to draw a Check or a
 * Cross per goal, so the store has to come before the scene load. The battle 2 classes change the
 * result and the next scene through virtual methods, while the step classes set the step number
 * and the advisor.
 */
#include "tutorial/views/battle_scenes.h"

#include <utility>

#include "app_core/configs/scenes.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "team/repositories/team_repository.h"
#include "tutorial/repositories/canned_answers.h"
#include "tutorial/views/sign_up_scene.h"
#include "ui_kit/scene_helper.h"

namespace Views::tutorial {

namespace {

using repositories::tutorial::CannedAnswers;

// The controller of a result scene: the advisor's text and its button to the next scene.
void LoadResultAdvisor(StepTutorialBase& scene, ObjViewBattleForTeam1MatchResult* view,
                       std::string_view text, std::string_view button) {
  // Without a view the advisor is left out, and the calling Init still goes on to complete its
  // loading step.
  if (view == nullptr) return;
  scenes::WriteKey(view->BubbleText, text);
  // The target is scene.Step + 1, so Step must be set before this call: 7 leads to 8 and 13 leads
  // to 14.
  if (engine::Object* b = view->AdvicerButton.Get())
    scenes::ArmAdvicerButton(*b, button, scene.Step + 1);
  if (engine::Object* bubble = view->AdvicerBubble.Get())
    scene.StartRoutine(scene.FirstBlurbAppear(bubble));
}

}  // namespace

// Takes the prepared result for the battle, then fills in the club's id and both names before the
// rewards are marked. A battle number other than 2 gets the first opponent's name and the first
// lesson's marking.
SimulatedResult TutorialBattleResult(int battle) {
  SimulatedResult result = CannedAnswers::Result(battle);
  auto& summary = result.GameSumary;
  // A club id that cannot be read must not stop the lesson: the id already in the prepared result
  // stays and the replay goes on.
  try {
    summary.VisitorTeamId = repositories::team::TeamRepository::Instance().GetTeamId();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("tutorial battle: no team id for the club: ") + e.what());
  }
  summary.LocalTeamName = std::string(battle == 2 ? OpponentTeamName2 : OpponentTeamName);
  summary.VisitorTeamName = std::string(UserTeamName);
  // AdaptResultObj is static, so there is no virtual dispatch to pick the right one, and the
  // battle number has to choose it here.
  if (battle == 2) {
    BattleForTeam2MatchSimulationAdaptor::AdaptResultObj(result);
  } else {
    BattleForTeam1MatchSimulationAdaptor::AdaptResultObj(result);
  }
  return result;
}

void BattleForTeam1MatchSimulationAdaptor::AdaptResultObj(SimulatedResult& result) {
  // In battle 1 the assists goal is left unmet whatever the prepared result says, so its image on
  // the result screen becomes a Cross.
  for (auto& reward : result.Rewards) reward.Done = reward.Type != "AST";
}

void BattleForTeam2MatchSimulationAdaptor::AdaptResultObj(SimulatedResult& result) {
  for (auto& reward : result.Rewards) reward.Done = true;
}

void BattleForTeam1MatchSimulationAdaptor::OnEnableView() {
  // The callback holds a handle instead of this, so a replay that ends after the scene object is
  // gone does nothing.
  engine::Handle<BattleForTeam1MatchSimulationAdaptor> self(this);
  ActionOnFinish = [self](const SimulatedResult& result) {
    if (BattleForTeam1MatchSimulationAdaptor* scene = self.Get()) scene->GoToResult(result);
  };
  // Both the callback and the result are in place before the base class's OnEnableView runs.
  // CannedResult is virtual, which is how battle 2 reuses this method.
  ObjChallengeSimulated = CannedResult();
  MatchSimulation::OnEnableView();
}

void BattleForTeam1MatchSimulationAdaptor::GoToResult(const SimulatedResult& result) {
  // The static outlives the scene change and carries the result over. NextScene gives 7 for battle
  // 1 and 13 for battle 2.
  Views::battles::BattleResult::ObjChallengeSimulated = result;
  ::core::SceneHelper::LoadScene(configs::Scenes::StepScene(NextScene()));
}

void BattleForTeam1MatchResultAdaptor::OnEnableView() {
  if (ObjViewBattleResult.Get() == nullptr) return;
  // Opened first after a restart: the same battle's result again.
  auto& shown = Views::battles::BattleResult::ObjChallengeSimulated;
  // Having neither rewards nor plays counts as no result. The prepared one is written back into
  // the static because SetPoints reads from there.
  if (shown.Rewards.empty() && shown.PlayByPlay.empty()) shown = CannedResult();
  LoadTems();
  SetResult();
  SetPointsTexts();
  LoadPoints();
}

void BattleForTeam1MatchResultAdaptor::LoadPoints() {
  auto* view = ObjViewBattleForTeam1MatchResult.Get();
  if (view == nullptr) return;
  // Pairs each of the eleven reward codes with its image. The codes must match the rewards' Type
  // text exactly, or SetPoints finds nothing and draws a Cross.
  const std::pair<std::string_view, engine::Image*> goals[] = {
      {"PPP", view->MatchResultPoints.Get()}, {"FGPER", view->FieldThrowsPoints.Get()},
      {"REB_DEF", view->DefRebPoints.Get()},  {"3PPER", view->ThreeThrowsPoints.Get()},
      {"STL", view->StealsPoints.Get()},      {"FTPER", view->FreeThrowsPoints.Get()},
      {"BLK", view->BlocksPoints.Get()},      {"AST", view->AstPoints.Get()},
      {"TOV", view->LosesPoints.Get()},       {"REB_OFF", view->OfRebPoints.Get()},
      {"PF", view->FaultsPoints.Get()}};
  for (const auto& [code, image] : goals) SetPoints(code, image);
}

void BattleForTeam1MatchResultAdaptor::SetPoints(std::string_view code, engine::Image* image) {
  auto* view = ObjViewBattleForTeam1MatchResult.Get();
  if (image == nullptr || view == nullptr) return;
  const auto& rewards = Views::battles::BattleResult::ObjChallengeSimulated.Rewards;
  bool done = false;
  bool found = false;
  for (const auto& reward : rewards) {
    if (reward.Type != code) continue;
    done = reward.Done;
    found = true;
    break;
  }
  // A code without a reward is logged and done stays false, so the goal is shown as missed.
  if (!found) engine::LogWarning("tutorial battle result: no reward " + std::string(code));
  image->SetSprite(done ? view->Check : view->Cross);
}

void BattleForTeamMatchSimulation::Init() {
  Step = StepOrder;
  StepTutorialBase::Init();
  scenes::CompleteLoadingStep();
}

void BattleForTeam2MatchSimulationTutorial::Init() {
  Step = StepOrder;
  StepTutorialBase::Init();
  scenes::CompleteLoadingStep();
}

void BattleForTeam1MatchResult::Init() {
  Step = StepOrder;
  StepTutorialBase::Init();
  // This comes after Step is set, since the advisor's button takes its target scene from it.
  LoadResultAdvisor(*this, ObjViewBattleForTeam1MatchResult.Get(), "uoWonMatch", "goMarket");
  scenes::CompleteLoadingStep();
}

void BattleForTeam2MatchResultTutorial::Init() {
  Step = StepOrder;
  StepTutorialBase::Init();
  LoadResultAdvisor(*this, ObjViewBattleForTeam2MatchResult.Get(), "uoYouAreTheBest", "next2");
  scenes::CompleteLoadingStep();
}

}  // namespace Views::tutorial

ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeam1MatchSimulationAdaptor,
                          "Views.tutorial.BattleForTeam1MatchSimulationAdaptor")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeam2MatchSimulationAdaptor,
                          "Views.tutorial.BattleForTeam2MatchSimulationAdaptor")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewBattleForTeam1MatchResult,
                          "Views.tutorial.ObjViewBattleForTeam1MatchResult")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewBattleForTeam2MatchResult,
                          "Views.tutorial.ObjViewBattleForTeam2MatchResult")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeam1MatchResultAdaptor,
                          "Views.tutorial.BattleForTeam1MatchResultAdaptor")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeam2MatchResultAdaptor,
                          "Views.tutorial.BattleForTeam2MatchResultAdaptor")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeamMatchSimulation,
                          "Views.tutorial.BattleForTeamMatchSimulation")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeam2MatchSimulationTutorial,
                          "Views.tutorial.BattleForTeam2MatchSimulationTutorial")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeam1MatchResult,
                          "Views.tutorial.BattleForTeam1MatchResult")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeam2MatchResultTutorial,
                          "Views.tutorial.BattleForTeam2MatchResultTutorial")
