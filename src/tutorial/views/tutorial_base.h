#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/obj_base.h"
#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "tutorial/tutorial_repository.h"
#include "ui_kit/action_base.h"
#include "ui_kit/buttons/custom_border.h"
#include "ui_kit/send_to_front.h"
#include "ui_kit/view_base.h"

// The bubble engine: a screen's tutorial is a numbered series of blocks (advisor bubble, dimmed
// background, optionally a lifted and framed element), of which exactly the one numbered like
// the current step shows. Pressing its button advances the step and shows the next one.
namespace Views::tutorial {

// Bubble names with fixed values; no name stands for bubble 9, so Step10 is 8 and Step (bubble
// 0) is 19.
enum class TutorialSteps : std::int32_t {
  Step1 = 0,
  Step2 = 1,
  Step3 = 2,
  Step4 = 3,
  Step5 = 4,
  Step6 = 5,
  Step7 = 6,
  Step8 = 7,
  Step10 = 8,
  Step11 = 9,
  Step12 = 10,
  Step13 = 11,
  Step14 = 12,
  Step15 = 13,
  Step16 = 14,
  Step17 = 15,
  Step18 = 16,
  Step19 = 17,
  Step20 = 18,
  Step = 19,
};

// "Step10" for value 8; empty for a value without a name.
std::string_view TutorialStepName(TutorialSteps step);
// The bubble number written in the name: 10 for Step10, 0 for Step (and for no name).
int BubbleNumber(TutorialSteps step);

class ObjViewAdvicerBubble : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> BubbleText;
  engine::Handle<engine::Image> AdvicerFace;
  engine::Handle<::core::borders::CustomBorder> Border;
  engine::Handle<engine::Object> ButtonContainer;
  ENGINE_FIELDS(BubbleText, AdvicerFace, Border, ButtonContainer)
};

// One bubble, set in the screen's template.
class TutorialBlock : public ::core::PrefabBase {
 public:
  engine::Handle<engine::Object> Step;
  engine::Handle<Views::tutorial::ObjViewAdvicerBubble> ObjViewAdvicerBubble;
  engine::Handle<engine::Image> Background;
  engine::Handle<engine::Object> Advicer;
  engine::Handle<Views::tutorial::SendToFront> SendToFront;
  engine::Handle<Views::tutorial::SendToFront> SendBlockToFront;
  engine::Handle<Views::tutorial::SendToFront> AvoidUserInteraction;
  TutorialSteps StepNumber = TutorialSteps::Step1;
  ENGINE_FIELDS(Step, ObjViewAdvicerBubble, Background, Advicer, SendToFront, SendBlockToFront,
                AvoidUserInteraction, StepNumber)
};

// The screen's blocks.
class ObjViewHomeTutorial : public ::core::ObjViewBase {
 public:
  std::vector<engine::Handle<TutorialBlock>> StepsList;
  ENGINE_FIELDS(StepsList)
};

// The description of one bubble, built in code by each tutorial's LoadSteps.
struct ObjLoadStep : ::core::ObjBase {
  TutorialSteps Step = TutorialSteps::Step1;
  std::string ButtonText;
  std::string KeyLanguage;
  std::string KeyTitle;
  configs::Rgba8 BackgroundColor32 = configs::Colors::Clear;
  bool Highlight = false;
  std::function<bool()> ConditionToJumpStep;
  std::function<void()> ExecOnLoad;
  std::function<void()> ExecOnComplete;
  engine::Handle<engine::Object> ClickObjective;
  bool HideAdvisor = false;
  bool AvoidUserInteraction = true;
  OBJ_FIELDS(::core::ObjBase, ButtonText, KeyLanguage, KeyTitle, Highlight, HideAdvisor,
             AvoidUserInteraction)
};

class CompleteStep;

class TutorialBase : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::tutorial::ObjViewHomeTutorial> ObjViewHomeTutorial;
  // The current bubble number; kept while the screen is parked in the view pool.
  std::int32_t StepLoaded = 0;
  ENGINE_FIELDS(ObjViewHomeTutorial)

  // The type, the server's status of it, one step posted, then the server's step (as read
  // before the post) becomes the current one. A type the status does not list raises.
  virtual void Initialize(std::string type);
  // A finished type hides every block; otherwise the bubbles. Every error is dropped.
  virtual void Load();
  // One step further, posted without a callback and logged; nothing for a finished type.
  virtual void AddStep();
  // What a host screen runs on each showing: Initialize, then Load. A type the status does not
  // list (or a status that cannot be read) reads as done, with one log line: every block
  // hidden, nothing posted.
  void InitializeAndLoad(const std::string& type);
  // The same for the tutorial carried by a host's holder object (none: nothing).
  static void RunOn(engine::Object* holder, const std::string& type);
  void HideBlocks();

  // Shows, hides, sends back or skips the block of `d`; the block when it was shown.
  TutorialBlock* LoadBubble(const ObjLoadStep& d);
  // The button action of the bubble named like `value` ("Step1" for 0); none before it showed.
  CompleteStep* GetStepAction(int value) const;
  engine::Routine FirstBlurbAppear(engine::Object* bubble);
  void ScaleAdvicerBlurb(float factor);

  const std::string& TutorialType() const { return _tutorialType; }
  const repositories::tutorial::ObjTutorialStatus& TutorialInfo() const { return _tutorialInfo; }

  static constexpr double BlurbDelaySeconds = 0.2;

 protected:
  // Each tutorial describes its bubbles here, calling LoadBubble once per bubble in order.
  virtual void LoadSteps() = 0;

  void GetTutorial();
  // Hides every block and raises TutorialCompletedException when the type is done.
  void CheckLoadTutorial();
  void SendToFront(TutorialBlock& b, const ObjLoadStep& d);
  static void SendToBack(TutorialBlock& b);
  static void SetBackground(TutorialBlock& b, const ObjLoadStep& d);
  void SetButton(TutorialBlock& b, const ObjLoadStep& d, int n);
  static void SetTexts(TutorialBlock& b, const ObjLoadStep& d);
  static void HideAdvisor(TutorialBlock& b, const ObjLoadStep& d);
  static void ExecOnLoad(const ObjLoadStep& d);
  void AddStepCompleteActionToList(int n, CompleteStep* action);

  repositories::tutorial::ObjTutorialStatus _tutorialInfo;
  std::string _tutorialType;
  engine::Handle<engine::Object> _blurb;
  std::vector<std::pair<std::string, engine::Handle<CompleteStep>>> _listComplete;
};

// The bubble button's action: one step further and the bubbles again, then the bubble's own
// completion.
class CompleteStep : public ::core::ActionBase {
 public:
  int Step = 0;
  std::string Type;
  engine::Handle<TutorialBase> HomeTutorial;
  engine::Handle<Views::tutorial::TutorialBlock> TutorialBlock;
  std::function<void()> ExecOnCompleteStep;
  ENGINE_FIELDS_WITH_BASE(::core::ActionBase, Step, Type, HomeTutorial, TutorialBlock)

 protected:
  void OnClickAction() override;
};

}  // namespace Views::tutorial
