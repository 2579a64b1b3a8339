/*
 * Shared helpers for the tutorial scenes: arming buttons, writing labels, loading bubbles, lifting
 * elements above the dimming and looping a pointing arrow. The arming helpers remove a warning
 * behaviour before they add the move, so they must run after the lock has placed it. ArrowLoop
 * alternates Move and Fade through completion callbacks, and a shared flag decides whether a late
 * callback may still act.
 */
#include "tutorial/views/sign_up_scene.h"

#include "app_core/configs/colors.h"
#include "app_core/configs/scenes.h"
#include "engine/behaviour/registry.h"
#include "engine/tween/tween.h"
#include "ui_kit/animations/animations_helper.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/display_warning_message.h"
#include "ui_kit/loading.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/ui_links.h"

namespace Views::tutorial::scenes {

void CompleteLoadingStep() {
  ::core::Loading::AddStepCompleted();
}

void AddGoNextStep(engine::Object& element, int next) {
  if (auto* warning = element.GetBehaviour<Views::tutorial::Actions::DisplayWarningMessage>())
    engine::DestroyImmediate(warning);
  // An existing move is reused and its target overwritten, so a second call does not stack two
  // moves on the element.
  auto* go = element.GetOrAddBehaviour<redirects::tutorial::GoNextStep>();
  go->NextStep = configs::Scenes::StepScene(next);
  go->Scene = go->NextStep;
  go->LoadingToShowNumber = 2;
}

void ArmAdvicerButton(engine::Object& button, std::string_view key, int next) {
  if (auto* warning = button.GetBehaviour<Views::tutorial::Actions::DisplayWarningMessage>())
    engine::DestroyImmediate(warning);
  auto* custom = button.GetOrAddBehaviour<::core::buttons::CustomButton>();
  // The button gets its text and colour before its action, which is then filled in with the target
  // scene.
  custom->Load(key, configs::Colors::GreenBtn, true);
  auto* go = custom->SetAction<redirects::tutorial::GoNextStep>();
  go->NextStep = configs::Scenes::StepScene(next);
  go->Scene = go->NextStep;
  go->LoadingToShowNumber = 2;
}

// An empty handle is skipped, so callers can pass optional labels without a check.
void Write(const engine::Handle<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}

void WriteKey(const engine::Handle<engine::Label>& label, std::string_view key) {
  Write(label, ::core::links::Translate(key, true));
}

// Returns null when no block was loaded; the objective then keeps its warning.
Views::tutorial::TutorialBlock* LoadLessonBubble(Views::tutorial::TutorialBase& tutorial,
                                                 const Views::tutorial::ObjLoadStep& d) {
  Views::tutorial::TutorialBlock* block = tutorial.LoadBubble(d);
  // The element the bubble points at is the lesson's: its tap completes the bubble, no warning.
  if (engine::Object* objective = block != nullptr ? d.ClickObjective.Get() : nullptr)
    if (auto* warning = objective->GetBehaviour<Views::tutorial::Actions::DisplayWarningMessage>())
      engine::DestroyImmediate(warning);
  if (block != nullptr && block->AvoidUserInteraction)
    if (auto* image = block->AvoidUserInteraction->GetObject().GetBehaviour<engine::Image>())
      image->raycastTarget = d.AvoidUserInteraction;
  return block;
}

void Lift(Views::tutorial::SendToFront* front, int order) {
  if (front == nullptr) return;
  front->GetObject().SetActive(true);
  // Lift(hand, 7) sets 7 and 0 counts as a real order too; only a negative value leaves the
  // component's own.
  if (order >= 0) front->SortinOrder = order;
  front->Send(nullptr);
}

void ArrowLoop::Start(engine::Handle<engine::Object> item, engine::Handle<engine::Image> image,
                      engine::Handle<engine::Object> from, engine::Handle<engine::Object> to,
                      Motion motion) {
  _item = item;
  _image = image;
  _from = from;
  _to = to;
  _motion = std::move(motion);
  // Must be set before Move, which returns at once when the loop is not running.
  _running = true;
  Move();
}

// Callbacks already under way find the old flag false or gone and do nothing.
void ArrowLoop::Stop() {
  _running = false;
  *_alive = false;
  // A fresh flag, so that a later Start gets callbacks that work again.
  _alive = std::make_shared<bool>(true);
  if (engine::Object* item = _item.Get()) {
    engine::Tweens::StopAll(*item);
    item->SetActive(false);
  }
}

void ArrowLoop::Move() {
  engine::Object* item = _item.Get();
  engine::Object* end = _to.Get();
  if (!_running || item == nullptr || end == nullptr) return;
  // Counts passes begun, not finished; neither Start nor Stop sets it back.
  ++_loops;
  item->SetActive(true);
  engine::Tweens::StopAll(*item);
  if (engine::Object* start = _from.Get())
    ::core::AnimationsHelper::SetWorld(*item, ::core::AnimationsHelper::WorldOf(*start));
  if (engine::Image* image = _image.Get()) image->color = engine::Color{};
  ::core::ObjMoveToTarget move;
  move.Element = _item;
  move.ActionTarget = _item;
  move.Target = _to;
  move.EaseType = _motion.Ease;
  move.Delay = _motion.Delay;
  move.ToTargetTime = _motion.Seconds;
  // Held weakly: once the loop is destroyed the flag is gone, and the callback returns without
  // touching this.
  std::weak_ptr<bool> alive = _alive;
  move.OnCompleteAction = [this, alive] {
    if (auto a = alive.lock(); a && *a) Fade();
  };
  ::core::AnimationsHelper::MoveToTarget(move);
}

void ArrowLoop::Fade() {
  engine::Object* item = _item.Get();
  if (!_running || item == nullptr) return;
  std::weak_ptr<bool> alive = _alive;
  // The alpha callback uses only this handle, never the loop itself, so it needs no flag.
  engine::Handle<engine::Image> image = _image;
  ::core::AnimationsHelper::FadeOutLong(
      image.Get(), *item,
      [image](float a) {
        if (engine::Image* i = image.Get()) i->color = engine::Color{1, 1, 1, a};
      },
      [this, alive] {
        // Starts the next pass, unless Stop was called during the fade.
        if (auto a = alive.lock(); a && *a) Move();
      });
}

}  // namespace Views::tutorial::scenes

// Only the footer is a registered behaviour; ArrowLoop is a plain object owned by whoever uses it.
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::TutorialFooter, "Views.tutorial.TutorialFooter")
