/*
 * Runs the controllers and screen adaptors of tutorial scenes 1 to 4 and 10. A controller's Init
 * sets Step, runs the shared base Init, prepares the elements of its own lesson and reports one
 * loading step as done. The adaptors fill the labels of the screen behind the lesson, and the
 * battles ones also load the objective panel. Scenes 1 to 4 arm a button that leads to the scene
 * numbered one higher, while scene 10 moves on when its single bubble completes. Arming has to
 * follow the lock, because the helpers take the lock's warning off the button.
 */
#include "tutorial/views/presentation_scenes.h"

#include "engine/behaviour/registry.h"
#include "tutorial/views/sign_up_scene.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"

namespace Views::tutorial {

namespace {

using scenes::Write;
using scenes::WriteKey;

// The welcome scenes: the lock's warning leaves the advisor's button, which moves on.
void LoadWelcome(StepTutorialBase& scene, ObjViewPresentation* view, std::string_view text,
                 std::string_view title) {
  // Without a view nothing is armed or written, yet the caller's Init still completes its loading
  // step.
  if (view == nullptr) return;
  // The target comes from scene.Step, so Step must be set before this runs: in scene 1 the button
  // leads to 1 + 1 = 2, in scene 2 to 3.
  if (engine::Object* button = view->AdvicerButton.Get())
    scenes::ArmAdvicerButton(*button, "next2", scene.Step + 1);
  WriteKey(view->BubbleText, text);
  // An empty title means the label is left untouched, not cleared.
  if (!title.empty()) WriteKey(view->BubbleTitle, title);
  // The routine is started on the scene's controller and only with a bubble present; texts are
  // written first, so the bubble appears with its final content.
  if (engine::Object* bubble = view->AdvicerBubble.Get())
    scene.StartRoutine(scene.FirstBlurbAppear(bubble));
}

}  // namespace

// Step is assigned before the blurb is loaded because LoadWelcome derives the next scene from it.
void Presentation1::Init() {
  Step = StepOrder;
  StepTutorialBase::Init();
  LoadFirstAdvicerBlurb();
  scenes::CompleteLoadingStep();
}

void Presentation1::LoadFirstAdvicerBlurb() {
  LoadWelcome(*this, ObjViewPresentation.Get(), "uoTeamsSearchingManager", "uoWelcomeManager");
}

void Presentation2::Init() {
  Step = StepOrder;
  StepTutorialBase::Init();
  LoadFirstAdvicerBlurb();
  scenes::CompleteLoadingStep();
}

// Passes no title, so whatever the scene's title label holds stays there.
void Presentation2::LoadFirstAdvicerBlurb() {
  LoadWelcome(*this, ObjViewPresentation.Get(), "uoWinBattles", "");
}

void BattleForTeam1HomeAdaptor::OpenView() {
  // Not the home screen's own: it would start the season check every second.
  ::core::ViewBase::OpenView();
}

// Does not call the home screen's own version: of its work only the texts and borders are done
// here.
void BattleForTeam1HomeAdaptor::OnEnableView() {
  Texts();
  Borders();
}

void BattleForTeam1HomeAdaptor::Texts() {
  auto* view = ObjViewHome.Get();
  if (view == nullptr) return;
  using ::core::links::Translate;
  // Two translations share one label, so this joins them itself instead of going through WriteKey,
  // with the same flag WriteKey passes.
  Write(view->TitleBattle, Translate("battles", true) + "\n" + Translate("quickMatch", true));
  Write(view->TitleTourneys, Translate("tourney", true));
  Write(view->TitleGym, Translate("fitnessCenter", true));
  Write(view->TitleDailyTasks, Translate("assistant", true));
  Write(view->TitlePlayersMarket, Translate("playersMarket", true));
}

// The three preparations look up the view for themselves and return when it is absent, so the
// loading step at the end is reported in either case.
void BattleForTeam1::Init() {
  Step = StepOrder;
  StepTutorialBase::Init();
  SendToFronts();
  SetNextStep();
  SetManagerTexts();
  scenes::CompleteLoadingStep();
}

void BattleForTeam1::SendToFronts() {
  auto* view = ObjViewBattleForTeam1Home.Get();
  if (view == nullptr) return;
  scenes::Lift(view->SendToFrontBattles.Get());
  // The hand gets the explicit order 7, while the battles entry above keeps the order set on its
  // own component.
  scenes::Lift(view->SendToFrontHand.Get(), HandOrder);
}

void BattleForTeam1::SetNextStep() {
  auto* view = ObjViewBattleForTeam1Home.Get();
  // Leads to scene 3 + 1 = 4, the battles screen; without a Next object no move is added.
  if (view != nullptr && view->Next) scenes::AddGoNextStep(*view->Next.Get(), StepOrder + 1);
}

void BattleForTeam1::SetManagerTexts() {
  auto* view = ObjViewBattleForTeam1Home.Get();
  if (view == nullptr) return;
  WriteKey(view->ManagerTitle, "uoEyManager");
  WriteKey(view->ManagerText, "uoSearchingYourTeam");
  WriteKey(view->RegularSeasonTitle, "regularSeason");
}

// Puts the panel back to no battles won. Scene 10 inherits this reset and therefore sets its own
// value later, in OnEnableView.
void BattleForTeam1BattlesAdaptor::PreOnEnable() {
  CurrentStep = 0;
}

void BattleForTeam1BattlesAdaptor::OnEnableView() {
  // No battle status is asked for: the objective panel stands in its place.
  ::core::Loading::AddSteps(1);
  ::core::Loading::Open(1);
  // Completes the one step added above, so the two must stay paired.
  SetLicenseReview();
  Texts();
}

// The step is reported outside the check: a screen without the panel must still finish its
// loading. With a panel, scene 4 shows step 0 of 2 and scene 10 step 1 of 2.
void BattleForTeam1BattlesAdaptor::SetLicenseReview() {
  if (Views::tutorial::LicenseReview* review = LicenseReview.Get()) {
    review->SetMax(MaxSteps);
    review->Load(CurrentStep);
  }
  ::core::Loading::AddStepCompleted();
}

void BattleForTeam1BattlesAdaptor::Texts() {
  auto* view = ObjViewBattles.Get();
  if (view == nullptr) return;
  using ::core::links::Translate;
  Write(view->BattleTitle, Translate("battle", true) + "\n" + Translate("quickMatch", true));
  WriteKey(view->RewardsTitle, "rewards");
  WriteKey(view->BattleRevengeTitle, "battleRevenge");
  WriteKey(view->AlarmsTitle, "alarms");
}

// Same pattern as scene 3 in one method: lift the battles entry and the hand, then let Next lead
// to scene 4 + 1 = 5.
void BattleForTeamBattles::Init() {
  Step = StepOrder;
  StepTutorialBase::Init();
  if (auto* view = ObjViewBattleForTeam1Battles.Get()) {
    scenes::Lift(view->SendToFrontBattles.Get());
    scenes::Lift(view->SendToFrontHand.Get(), BattleForTeam1::HandOrder);
    if (view->Next) scenes::AddGoNextStep(*view->Next.Get(), StepOrder + 1);
  }
  scenes::CompleteLoadingStep();
}

// The value is set right before the base method, which hands it to the panel; set after the call,
// the panel would still show 0.
void BattleForTeam2BattlesAdaptor::OnEnableView() {
  CurrentStep = 1;
  BattleForTeam1BattlesAdaptor::OnEnableView();
}

// Arms no button directly: the sub-steps are initialised under number 10 and the bubble described
// in LoadSteps carries the lesson.
void BattleForTeam2BattlesTutorial::Init() {
  Step = StepOrder;
  StepTutorialBase::Init();
  InitializeSubSteps(StepOrder);
  scenes::CompleteLoadingStep();
}

void BattleForTeam2BattlesTutorial::LoadSteps() {
  ObjLoadStep d;
  d.Step = TutorialSteps::Step1;
  d.ButtonText = "next";
  d.KeyLanguage = "uoBeatNextRival";
  d.BackgroundColor32 = configs::Colors::TutorialBackground;
  // Without a view the bubble has no objective to tap, but it is still loaded.
  if (auto* view = ObjViewBattleForTeam2Battles.Get()) d.ClickObjective = view->Next;
  // Both callbacks hold a bare this, so they must not outlive the controller.
  d.ExecOnLoad = [this] { SubStep1(); };
  d.ExecOnComplete = [this] { GoNextStep(); };
  scenes::LoadLessonBubble(*this, d);
}

// Runs when the bubble loads. The hand keeps its own order here, unlike in scenes 3 and 4, where
// it is given 7.
void BattleForTeam2BattlesTutorial::SubStep1() {
  auto* view = ObjViewBattleForTeam2Battles.Get();
  if (view == nullptr) return;
  scenes::Lift(view->SendToFrontHand.Get());
  scenes::Lift(view->BattleInfo.Get());
}

}  // namespace Views::tutorial

// Behaviours are registered under their full C++ name, namespaces included. The macros stand
// outside the namespace, so the types are qualified too.
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::PresentationAdaptor,
                          "Views.tutorial.PresentationAdaptor")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewPresentation,
                          "Views.tutorial.ObjViewPresentation")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::Presentation1, "Views.tutorial.Presentation1")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::Presentation2, "Views.tutorial.Presentation2")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeam1HomeAdaptor,
                          "Views.tutorial.BattleForTeam1HomeAdaptor")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewBattleForTeam1Home,
                          "Views.tutorial.ObjViewBattleForTeam1Home")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeam1, "Views.tutorial.BattleForTeam1")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeam1BattlesAdaptor,
                          "Views.tutorial.BattleForTeam1BattlesAdaptor")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewBattleForTeam1Battles,
                          "Views.tutorial.ObjViewBattleForTeam1Battles")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeamBattles,
                          "Views.tutorial.BattleForTeamBattles")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeam2BattlesAdaptor,
                          "Views.tutorial.BattleForTeam2BattlesAdaptor")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewBattleForTeam2Battles,
                          "Views.tutorial.ObjViewBattleForTeam2Battles")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeam2BattlesTutorial,
                          "Views.tutorial.BattleForTeam2BattlesTutorial")
