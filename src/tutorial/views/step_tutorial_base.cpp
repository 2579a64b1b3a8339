/*
 * Drives a sign-up scene from the controller's first start to the end of the tutorial. Creation
 * runs Init, which locks the buttons, then posts the step and logs it; the server's answer comes
 * back through a callback that runs EndTutorial once the sign-up type is done. The lock outlives
 * that moment: a static handle names the controller in force, and LockLate uses it together with
 * the scene's root object to judge actions enabled later. Bubbles inside the scene are counted
 * locally, because Initialize, Load and AddStep replace the base versions that talk to the server.
 * The slot helpers prepare line-up slots for the lessons that drag or zoom a player.
 */
#include "tutorial/views/step_tutorial_base.h"

#include <algorithm>

#include "app_core/analytics/analytics_events.h"
#include "app_core/configs/prefabs.h"
#include "app_core/event_dispatcher.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/views/line_up.h"
#include "market/server/loaders.h"
#include "server/loaders/loaders.h"
#include "training/server/loaders.h"
#include "ui_kit/display_warning_message.h"
#include "ui_kit/pooling.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::tutorial {

namespace {

using repositories::tutorial::TutorialRepository;
namespace sd = repositories::ServerConexion;

// The step answer's handling, also when the scene that posted has gone meanwhile.
void EndWhenSignUpDone() {
  // A status without the sign-up type ends in a log line here, so the exception does not escape
  // into the code that delivers the server's answer.
  try {
    if (TutorialRepository::Instance().IsTutorialDone(TutorialRepository::TypeSignup))
      EndTutorial::DoActions();
  } catch (const core::exceptions::MissingValueException& e) {
    engine::LogWarning(std::string("sign-up step answer: ") + e.Detail() +
                       "; the tutorial is not ended");
  }
}

}  // namespace

ObjViewTutorialStepBase* ObjViewTutorialStepBase::Current() {
  return engine::FindBehaviour<ObjViewTutorialStepBase>();
}

void StepTutorialBase::Start() {
  // After every button of the scene has been enabled, so that the lock reaches them all.
  OnControllerCreated();
}

void StepTutorialBase::OnControllerCreated() {
  // Start calls this too, so whichever call comes first does the work. The flag is set before
  // Init, which makes a nested call from an Init override harmless.
  if (_created) return;
  _created = true;
  // Init has to come first because a scene sets Step there, and the two calls after it read Step.
  // A scene with Step 3 posts 4 but logs 3.
  Init();
  PostStep();
  LogEventStep();
}

// An override that sets Step must still call this or RemoveButtonsActions, otherwise no lock goes
// out and Lesson() does not report the scene.
void StepTutorialBase::Init() {
  Lock();
}

void StepTutorialBase::RemoveButtonsActions() {
  Lock();
}

void StepTutorialBase::Lock() {
  // The event goes out before _lesson and _root are set, so while its handlers run, Lesson() does
  // not yet answer for this call.
  core::EventDispatcher::OnRemoveButtonsTutorial();
  _lesson = engine::Handle<StepTutorialBase>(this);
  // The scene's screen: the nearest view above the controller, else its top object.
  engine::Object* root = &GetObject();
  // root is assigned before the test, so the loop ends on the object holding the view or, without
  // one, on the last object that has no parent. The controller's own object is tested first.
  for (engine::Object* o = root; o != nullptr; o = o->Parent()) {
    root = o;
    if (o->GetBehaviour<core::ViewBase>() != nullptr) break;
  }
  _root = root->GetHandle();
}

StepTutorialBase* StepTutorialBase::Lesson() {
  // A disabled controller stays in the handle but is not reported; the next scene's Lock replaces
  // it.
  StepTutorialBase* lesson = _lesson.Get();
  return lesson != nullptr && lesson->IsActiveAndEnabled() ? lesson : nullptr;
}

bool StepTutorialBase::IsLessonOwn(engine::Behaviour& action) {
  // These two types belong to the lesson whether or not a LessonArming is alive.
  if (dynamic_cast<redirects::tutorial::GoNextStep*>(&action) != nullptr ||
      dynamic_cast<CompleteStep*>(&action) != nullptr)
    return true;
  const auto own = [&](const engine::Handle<engine::Behaviour>& h) { return h.Get() == &action; };
  if (std::any_of(_lessonActions.begin(), _lessonActions.end(), own)) return true;
  // _arming is a count, so nested LessonArming objects work: with two alive, the end of the inner
  // one leaves 1 and arming goes on.
  if (_arming == 0) return false;
  // Handles of destroyed actions are dropped before the new one is added, which keeps the list
  // from growing as elements come and go.
  std::erase_if(_lessonActions, [](const auto& h) { return !h; });
  // Being asked about while arming is what records an action. When it is enabled again with
  // _arming back at 0, the search above finds it.
  _lessonActions.emplace_back(&action);
  return true;
}

bool StepTutorialBase::LockLate(engine::Behaviour& action) {
  engine::Object* root = _root.Get();
  engine::Object& element = action.GetObject();
  // IsLessonOwn is tested last because it can record the action; an element outside this scene's
  // root must not get into the list.
  if (root == nullptr || !element.IsChildOf(root) || IsLessonOwn(action)) return false;
  // An element the lesson leads on with keeps only that: no warning over its tap.
  const bool leadsOn = element.GetBehaviour<redirects::tutorial::GoNextStep>() != nullptr ||
                       element.GetBehaviour<CompleteStep>() != nullptr;
  if (leadsOn) {
    engine::Destroy(&action);
  } else {
    Actions::DisplayWarningMessage::TakePlaceOf(action);
  }
  // True tells the caller that the action has been given up and should not be used further.
  return true;
}

void StepTutorialBase::OnDisable() {
  TutorialBase::OnDisable();
  engine::Object* root = _root.Get();
  // Nothing is left to do if Lock never ran or the root is already going, as when this disable is
  // part of the root's own destruction.
  if (root == nullptr || root->IsDestroying() || root->IsDestroyQueued()) return;
  // Parked in the view pool as the next scene opens: never shown again, so it goes.
  if (!root->ActiveInHierarchy()) engine::Destroy(root);
}

void StepTutorialBase::PostStep() {
  TutorialRepository::ObjPostTutorialStep body;
  body.Step = Step + 1;
  body.Type = std::string(TutorialRepository::TypeSignup);
  // The callback holds a handle because the answer can arrive after the controller is destroyed.
  // The end check then still runs, but without the scene's RequestOk override.
  engine::Handle<StepTutorialBase> self(this);
  TutorialRepository::Instance().PostStepToLoad(body, [self] {
    if (StepTutorialBase* scene = self.Get()) {
      scene->RequestOk();
    } else {
      EndWhenSignUpDone();
    }
  });
}

void StepTutorialBase::LogEventStep() {
  core::links::LogEvent(
      std::string(configs::AnalyticsEvents::Tutorial::TutorialStep) + std::to_string(Step),
      "StepDone", 1);
}

void StepTutorialBase::RequestOk() {
  EndWhenSignUpDone();
}

// Neither the status nor _tutorialType is set here, so Load and AddStep need their own versions
// too: the base ones ask the repository about that type.
void StepTutorialBase::Initialize(std::string name) {
  _tutorialName = std::move(name);
  StepLoaded = 0;
  AddStep();
}

// In the series "step3" the first bubble logs "Tutstep3SubStep1". CompleteStep calls this through
// the base class on each completed bubble.
void StepTutorialBase::AddStep() {
  ++StepLoaded;
  core::links::LogEvent("Tut" + _tutorialName + "SubStep" + std::to_string(StepLoaded), "StepDone",
                        1);
}

void StepTutorialBase::Load() {
  LoadSteps();
}

void StepTutorialBase::InitializeSubSteps(int n) {
  Initialize("step" + std::to_string(n));
  // For n = 3 the series is "step3" and the next scene "step4". The name is set before Load, since
  // a bubble's ExecOnLoad may already call GoNextStep.
  _nextStep = "step" + std::to_string(n + 1);
  Load();
}

void StepTutorialBase::GoNextStep() {
  core::SceneHelper::LoadScene(_nextStep);
}

void StepTutorialBase::SetFakeGameResult(const std::string& teamName) {
  engine::Object* root = nullptr;
  // The open step view is searched first, with the controller's own object as the fallback. A
  // scene without the result element is left as it is.
  if (ObjViewTutorialStepBase* view = ObjViewTutorialStepBase::Current()) root = &view->GetObject();
  if (root == nullptr) root = &GetObject();
  engine::Object* result = root->FindDeepChild(configs::Prefabs::HomeGameResult::NameAdvanced);
  if (result == nullptr) return;
  auto write = [result](std::string_view name, const std::string& text) {
    if (engine::Object* o = result->FindDeepChild(name))
      if (auto* label = o->GetBehaviour<engine::Label>()) label->SetText(text);
  };
  write(configs::Prefabs::HomeGameResult::AwayTeamNameText, teamName);
  write(configs::Prefabs::HomeGameResult::HomeTeamNameText, FakeHomeTeamName);
}

void StepTutorialBase::SetHeader(ObjViewTutorialStepBase& view, const TutorialHeaderObj& header) {
  // Each handle is tested by itself, so a view that lacks some header elements still gets the
  // others. An empty string in the header clears its label.
  auto text = [](const engine::Handle<engine::Label>& label, const std::string& value) {
    if (engine::Label* l = label.Get()) l->SetText(value);
  };
  text(view.HeaderTeamName, header.HeaderTeamName);
  text(view.HeaderTeamLevel, header.HeaderTeamLevel);
  text(view.HeaderGems, header.HeaderGems);
  text(view.HeaderCoins, header.HeaderCoins);
  text(view.HeaderBankCapacity, header.HeaderBankCapacity);
  if (engine::Image* icon = view.HeaderAlarmIcon.Get()) icon->SetSprite(header.HeaderAlarmIcon);
  text(view.HeaderNoAlarmText, header.HeaderNoAlarmText);
  text(view.HeaderAlarmText, header.HeaderAlarmText);
  text(view.HeaderAlarmRemaining, header.HeaderAlarmRemaining);
}

void StepTutorialBase::SetSlotToWorkIt(engine::Object& slot, int position) {
  SlotTasks(slot);
  auto& gameOrder = repositories::gameOrder::GameOrderRepository::Instance();
  // Positions count from 0 and the two totals from 1: with 11 starters, position 10 gets the zoom
  // component. The second test picks the last line-up position in the same way.
  if (position + 1 == gameOrder.GetStruct().StartersNum) slot.GetOrAddBehaviour<SlotPlayerToZoom>();
  if (position + 1 == gameOrder.GetLineUpPositionsNumber())
    slot.GetOrAddBehaviour<SlotBenchPlayerToDrag>();
}

namespace {

// The slot's player container, its image switched on, lifted with a layer of its own.
Views::tutorial::SendToFront* LiftContainer(engine::Object& slot, int order) {
  auto* view = slot.GetBehaviour<Views::gameOrder::ObjViewSlot>();
  engine::Object* container = view ? view->PlayerContainer.Get() : nullptr;
  // A slot without a view or a container gives null, and the callers then leave things as they
  // are.
  if (container == nullptr) return nullptr;
  if (auto* image = container->GetBehaviour<engine::Image>()) image->SetEnabled(true);
  auto* front = container->GetOrAddBehaviour<Views::tutorial::SendToFront>();
  front->SortinOrder = order;
  front->Send(nullptr);
  return front;
}

}  // namespace

void SlotPlayerToZoom::Run(int order) {
  // The lifted component is kept for SetOverrideSorting, which does nothing until a Run has
  // succeeded.
  if (auto* front = LiftContainer(GetObject(), order)) _sendToFront = front;
}

void SlotPlayerToZoom::SetOverrideSorting(bool on) {
  if (auto* front = _sendToFront.Get()) front->SetOverrideSorting(on);
}

void SlotBenchPlayerToDrag::Start() {
  // LessonOrder is 7 here, one below the 8 that TutorialBase::SendToFront gives a bubble.
  LiftContainer(GetObject(), LessonOrder);
}

void StepTutorialBase::SlotTasks(engine::Object& slot) {
  auto* view = slot.GetBehaviour<Views::gameOrder::ObjViewSlot>();
  engine::Object* container = view ? view->PlayerContainer.Get() : nullptr;
  if (container == nullptr) return;
  // The drag handler is removed at once instead of being queued, so it cannot take a drag before
  // the warning is in place. GetOrAddBehaviour keeps repeated calls from stacking warnings.
  if (auto* drag = container->GetBehaviour<Views::gameOrder::DragHandler>())
    engine::DestroyImmediate(drag);
  container->GetOrAddBehaviour<Actions::DisplayWarningMessage>();
}

// Nothing records an earlier run, so a second call empties the pool and sends the reloads again.
void EndTutorial::DoActions() {
  // No screen built during the tutorial is reused.
  if (core::Pooling* pool = core::links::ViewPool()) pool->CleanUp();
  auto get = [](auto loader) { loader->GetFromServer(false); };
  get(sd::ServerDataRepository::Make<sd::ServerDataStoreGemsRepository>());
  get(sd::ServerDataRepository::Make<sd::ServerDataStoreCoinsRepository>());
  get(sd::ServerDataRepository::Make<sd::ServerDataWarmsUpRepository>());
  get(sd::ServerDataRepository::Make<sd::ServerDataWarmsUpUserInfoRepository>());
  get(sd::ServerDataRepository::Make<sd::ServerDataWarmsUpCreatingRepository>());
  get(sd::ServerDataRepository::Make<sd::ServerDataEconomyRepository>());
  // Notifications are fetched by a post, so this loader cannot go through the get helper.
  sd::ServerDataRepository::Make<sd::ServerDataNotificationsRepository>()->PostToServerGetJson(
      false);
  get(sd::ServerDataRepository::Make<sd::ServerDataUserNotificationSettings>());
  get(sd::ServerDataRepository::Make<sd::ServerDataTasks>());
  get(sd::ServerDataRepository::Make<sd::ServerDataTasksGroups>());
  get(sd::ServerDataRepository::Make<sd::ServerDataRewards>());
}

}  // namespace Views::tutorial

ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewTutorialStepBase,
                          "Views.tutorial.ObjViewTutorialStepBase")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::SlotPlayerToZoom, "Views.tutorial.SlotPlayerToZoom")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::SlotBenchPlayerToDrag,
                          "Views.tutorial.SlotBenchPlayerToDrag")
