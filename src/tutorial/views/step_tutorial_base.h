#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app_core/configs/images.h"
#include "app_core/obj_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "tutorial/views/tutorial_base.h"
#include "ui_kit/buttons/custom_border.h"
#include "ui_kit/send_to_front.h"
#include "ui_kit/view_base.h"

// The base of every sign-up step scene's controller: it locks the scene's buttons, records the
// scene with the server and in analytics, ends the tutorial once the server says so, counts the
// scene's bubbles locally and moves on to the next scene.
namespace Views::tutorial {

// The fixed header a step scene shows instead of the real one.
struct TutorialHeaderObj : ::core::ObjBase {
  std::string HeaderTeamName;
  std::string HeaderTeamLevel;
  std::string HeaderGems;
  std::string HeaderCoins;
  std::string HeaderBankCapacity;
  std::string HeaderAlarmIcon = std::string(configs::Images::Sprites::Alarms::AlarmsSprites) + "#" +
                                std::string(configs::Images::Sprites::Alarms::AlarmError);
  std::string HeaderNoAlarmText;
  std::string HeaderAlarmText;
  std::string HeaderAlarmRemaining;
  OBJ_FIELDS(::core::ObjBase, HeaderTeamName, HeaderTeamLevel, HeaderGems, HeaderCoins,
             HeaderBankCapacity, HeaderAlarmIcon, HeaderNoAlarmText, HeaderAlarmText,
             HeaderAlarmRemaining)
};

// The common holder of every step scene's view.
class ObjViewTutorialStepBase : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> ViewPort;
  engine::Handle<engine::Label> HeaderTeamName;
  engine::Handle<engine::Label> HeaderTeamLevel;
  engine::Handle<engine::Label> HeaderGems;
  engine::Handle<engine::Label> HeaderCoins;
  engine::Handle<engine::Label> HeaderBankCapacity;
  engine::Handle<engine::Image> HeaderAlarmIcon;
  engine::Handle<engine::Label> HeaderNoAlarmText;
  engine::Handle<engine::Label> HeaderAlarmText;
  engine::Handle<engine::Label> HeaderAlarmRemaining;
  engine::Handle<engine::Label> BubbleText;
  engine::Handle<::core::borders::CustomBorder> Border;
  engine::Handle<engine::Label> BubbleTitle;
  engine::Handle<Views::tutorial::ObjViewAdvicerBubble> ObjViewAdvicerBubble;
  engine::Handle<engine::Object> ScrollRectTr;
  ENGINE_FIELDS(ViewPort, HeaderTeamName, HeaderTeamLevel, HeaderGems, HeaderCoins,
                HeaderBankCapacity, HeaderAlarmIcon, HeaderNoAlarmText, HeaderAlarmText,
                HeaderAlarmRemaining, BubbleText, Border, BubbleTitle, ObjViewAdvicerBubble,
                ScrollRectTr)

  // The step scene's view open now, or none.
  static ObjViewTutorialStepBase* Current();
};

// Lesson components the line-up lessons put on their slots; the lessons give them their work.
// Draws the slot's player card above the lesson's dimming.
class SlotPlayerToZoom : public ::core::SceneAgentBase {
 public:
  static constexpr int LessonOrder = 20;
  engine::Handle<Views::tutorial::SendToFront> _sendToFront;

  void Run(int order = LessonOrder);
  void SetOverrideSorting(bool on);
};
class SlotBenchPlayerToDrag : public ::core::SceneAgentBase {
 public:
  static constexpr int LessonOrder = 7;

 protected:
  void Start() override;
};

class StepTutorialBase : public TutorialBase {
 public:
  // This scene's number in the sign-up chain (1 to 14); set by the scene's Init.
  std::int32_t Step = 0;
  ENGINE_FIELDS_WITH_BASE(TutorialBase, Step)

  // The scene's bubble series: the local count starts again at 1.
  void Initialize(std::string name) override;
  // The scene's bubbles; no finished-tutorial test and no catch.
  void Load() override;
  // One bubble further, logged only: nothing is posted.
  void AddStep() override;

  // Once, when the controller is created: Init, PostStep, LogEventStep.
  void OnControllerCreated();
  virtual void Init();
  void PostStep();
  void LogEventStep();
  // The answer of PostStep: the clean-up once "SIGNUP" is done.
  virtual void RequestOk();
  void RemoveButtonsActions();
  void InitializeSubSteps(int n);
  void LoadSubState() { InitializeSubSteps(Step); }
  void GoNextStep();

  void SetFakeGameResult(const std::string& teamName);
  static void SetHeader(ObjViewTutorialStepBase& view, const TutorialHeaderObj& header);
  // Positions counted from 0.
  virtual void SetSlotToWorkIt(engine::Object& slot, int position);
  static void SlotTasks(engine::Object& slot);

  const std::string& TutorialName() const { return _tutorialName; }
  const std::string& NextStep() const { return _nextStep; }

  static constexpr const char* FakeHomeTeamName = "Panik";

  // The scene whose lock is in force: open, and its lock gone out. None outside the lessons.
  static StepTutorialBase* Lesson();
  // The lock holds for what comes alive later too: an action of this scene enabled after the
  // lock went out is taken off (a warning in its place, unless its element is one the lesson
  // leads on with), and true is returned. The lesson's own actions stay: the moves to the next
  // scene, the bubbles' buttons and what the scene turns on under a LessonArming.
  bool LockLate(engine::Behaviour& action);

 protected:
  void Start() override;
  // A scene left is gone: no view of the lessons is parked for later.
  void OnDisable() override;
  void LoadSteps() override {}

  std::string _tutorialName;
  std::string _nextStep;

 private:
  friend class LessonArming;
  // Raises the button-removal event and makes this scene the one whose lock is in force.
  void Lock();
  bool IsLessonOwn(engine::Behaviour& action);

  bool _created = false;
  engine::Handle<engine::Object> _root;
  std::vector<engine::Handle<engine::Behaviour>> _lessonActions;
  static inline engine::Handle<StepTutorialBase> _lesson;
  static inline int _arming = 0;
};

// While one lives, the actions a scene turns live are the lesson's own: the lock leaves them, also
// when they are shown again later.
class LessonArming {
 public:
  LessonArming() { ++StepTutorialBase::_arming; }
  ~LessonArming() { --StepTutorialBase::_arming; }
  LessonArming(const LessonArming&) = delete;
  LessonArming& operator=(const LessonArming&) = delete;
};

// The clean-up once the sign-up tutorial is over.
class EndTutorial {
 public:
  // Empties the view pool, then sends the eleven reloads at once, without waiting.
  static void DoActions();
};

}  // namespace Views::tutorial
