/*
 * Declares the pieces of the tutorial scenes: adaptors that fill a screen, view classes that only
 * hold handles to scene elements, and controllers that run the lesson. A controller reaches its
 * elements through the handle to its view, which may be empty and is checked at every use. Its
 * StepOrder is copied into Step on Init and fixes its place in the sequence, so the numbers must
 * match the scene numbers. Scene 10 reuses the adaptor of scene 4 and changes only the progress
 * shown.
 */
#pragma once

#include "challenges/views/battles.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "season/home/home.h"
#include "tutorial/views/step_tutorial_base.h"
#include "tutorial/views/tutorial_widgets.h"
#include "ui_kit/send_to_front.h"
#include "ui_kit/view_base.h"

// Sign-up scenes 1 to 4: the welcome, the goal, the home screen pointing at the battles and the
// battles screen with the objective of two battles.
namespace Views::tutorial {

// The welcome screen of scenes 1 and 2: nothing of its own.
class PresentationAdaptor : public ::core::ViewBase {};

// The bubble's text and title labels, which the welcome code also writes, come from the base
// class.
class ObjViewPresentation : public ObjViewTutorialStepBase {
 public:
  engine::Handle<engine::Image> Assistant;
  // The object handed to the appearing routine once its texts are written.
  engine::Handle<engine::Object> AdvicerBubble;
  // Armed with the move to the next scene; without it the welcome still shows its texts.
  engine::Handle<engine::Object> AdvicerButton;
  ENGINE_FIELDS_WITH_BASE(ObjViewTutorialStepBase, Assistant, AdvicerBubble, AdvicerButton)
};

class Presentation1 : public StepTutorialBase {
 public:
  static constexpr int StepOrder = 1;
  // The handle bears the name of its own type, so the type has to be written with its namespace
  // here.
  engine::Handle<Views::tutorial::ObjViewPresentation> ObjViewPresentation;
  ENGINE_FIELDS_WITH_BASE(StepTutorialBase, ObjViewPresentation)

  void Init() override;
  void LoadFirstAdvicerBlurb();
};

class Presentation2 : public StepTutorialBase {
 public:
  // One higher than the previous scene, since Presentation1 moves to its own number plus one.
  static constexpr int StepOrder = 2;
  engine::Handle<Views::tutorial::ObjViewPresentation> ObjViewPresentation;
  ENGINE_FIELDS_WITH_BASE(StepTutorialBase, ObjViewPresentation)

  void Init() override;
  void LoadFirstAdvicerBlurb();
};

// The home screen of scene 3: the entry titles and borders only.
class BattleForTeam1HomeAdaptor : public Views::home::Home {
 public:
  // The battles title is "battles", a line break and "quickMatch"; then the other entries.
  void Texts();

 protected:
  void OpenView() override;
  void OnEnableView() override;
};

// Handles for scene 3: two elements to lift, the object that moves on, and the manager's labels.
class ObjViewBattleForTeam1Home : public ObjViewTutorialStepBase {
 public:
  engine::Handle<Views::tutorial::SendToFront> SendToFrontBattles;
  engine::Handle<Views::tutorial::SendToFront> SendToFrontHand;
  // Receives the move to the next scene.
  engine::Handle<engine::Object> Next;
  engine::Handle<engine::Label> ManagerTitle;
  engine::Handle<engine::Label> ManagerText;
  engine::Handle<engine::Label> RegularSeasonTitle;
  ENGINE_FIELDS_WITH_BASE(ObjViewTutorialStepBase, SendToFrontBattles, SendToFrontHand, Next,
                          ManagerTitle, ManagerText, RegularSeasonTitle)
};

class BattleForTeam1 : public StepTutorialBase {
 public:
  static constexpr int StepOrder = 3;
  // Sorting order given to the pointing hand; scene 4 uses this constant too, so a change here
  // affects both scenes.
  static constexpr int HandOrder = 7;
  engine::Handle<Views::tutorial::ObjViewBattleForTeam1Home> ObjViewBattleForTeam1Home;
  ENGINE_FIELDS_WITH_BASE(StepTutorialBase, ObjViewBattleForTeam1Home)

  void Init() override;
  void SendToFronts();
  void SetNextStep();
  void SetManagerTexts();
};

// The battles screen of scenes 4 and 10: the objective panel instead of the battle status.
class BattleForTeam1BattlesAdaptor : public Views::battles::Battles {
 public:
  engine::Handle<Views::tutorial::LicenseReview> LicenseReview;
  // The objective's total. Together with CurrentStep it is what the panel receives: 2 and 0 in
  // scene 4, 2 and 1 in scene 10.
  int MaxSteps = 2;
  int CurrentStep = 0;
  // Only the panel handle is listed as a field; the two counters are set by code alone.
  ENGINE_FIELDS_WITH_BASE(Views::battles::Battles, LicenseReview)

  void SetLicenseReview();

 protected:
  // Resets CurrentStep to 0.
  void PreOnEnable() override;
  void OnEnableView() override;
  void Texts() override;
};

class ObjViewBattleForTeam1Battles : public ObjViewTutorialStepBase {
 public:
  engine::Handle<Views::tutorial::SendToFront> SendToFrontBattles;
  engine::Handle<Views::tutorial::SendToFront> SendToFrontHand;
  engine::Handle<engine::Object> Next;
  ENGINE_FIELDS_WITH_BASE(ObjViewTutorialStepBase, SendToFrontBattles, SendToFrontHand, Next)
};

class BattleForTeamBattles : public StepTutorialBase {
 public:
  static constexpr int StepOrder = 4;
  engine::Handle<Views::tutorial::ObjViewBattleForTeam1Battles> ObjViewBattleForTeam1Battles;
  ENGINE_FIELDS_WITH_BASE(StepTutorialBase, ObjViewBattleForTeam1Battles)

  void Init() override;
};

// Scene 10: the battles again, one battle of two won.
class BattleForTeam2BattlesAdaptor : public BattleForTeam1BattlesAdaptor {
 protected:
  // Raises CurrentStep to 1, then does the same work as scene 4.
  void OnEnableView() override;
};

class ObjViewBattleForTeam2Battles : public ObjViewTutorialStepBase {
 public:
  // Lifted together with the hand when the scene's bubble loads.
  engine::Handle<Views::tutorial::SendToFront> BattleInfo;
  engine::Handle<Views::tutorial::SendToFront> SendToFrontHand;
  // The bubble's objective: tapping it completes the bubble, which then moves on.
  engine::Handle<engine::Object> Next;
  ENGINE_FIELDS_WITH_BASE(ObjViewTutorialStepBase, BattleInfo, SendToFrontHand, Next)
};

class BattleForTeam2BattlesTutorial : public StepTutorialBase {
 public:
  // Used twice by Init: as the scene's Step and as the number its sub-steps are initialised with.
  static constexpr int StepOrder = 10;
  engine::Handle<Views::tutorial::ObjViewBattleForTeam2Battles> ObjViewBattleForTeam2Battles;
  ENGINE_FIELDS_WITH_BASE(StepTutorialBase, ObjViewBattleForTeam2Battles)

  void Init() override;
  void SubStep1();

 protected:
  // Describes one bubble, the only one of this scene.
  void LoadSteps() override;
};

}  // namespace Views::tutorial
