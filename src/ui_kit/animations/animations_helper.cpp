/*
 * Wraps the engine's tweens as ready-made fades, scale-ins, moves and rotations, choosing the time
 * and easing for each and returning the tween's id so that the caller can stop it. Fades and
 * scale-ins only produce numbers: the caller's onUpdate has to apply them, whereas moves and
 * rotations change the object themselves. The fades share _currentColor, which a later fade
 * overwrites. Completion actions of targeted moves and rotations can be tied to the life of a
 * second object through Guarded.
 */
#include "ui_kit/animations/animations_helper.h"

#include <memory>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/tween/easing.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

namespace core {

namespace {

using configs::Animations;
using engine::TweenSpec;

// An unknown easing name falls back to linear, so a misspelt name changes the feel of a tween but
// does not stop it.
engine::Ease EaseOf(std::string_view name) {
  return engine::EaseFromName(name).value_or(engine::Ease::Linear);
}

// Runs `fn` only while `owner` lives.
CompleteAction Guarded(engine::Object* owner, CompleteAction fn) {
  // An empty action has to stay empty: wrapped in the lambda below it would look set, yet have
  // nothing to call.
  if (!fn) return nullptr;
  // No owner means no condition, and the action runs whenever the tween completes.
  if (owner == nullptr) return fn;
  // The handle is tested when the tween ends, not when it starts, so an owner destroyed on the way
  // cancels the action.
  return [h = owner->GetHandle(), fn = std::move(fn)] {
    if (h) fn();
  };
}

}  // namespace

// Objects with a rect are measured through RectTransform, the others directly. SetWorld makes the
// same choice, and the two must stay matched so that a position read here can be written back.
engine::Vec3 AnimationsHelper::WorldOf(engine::Object& o) {
  return o.transform.rect ? engine::RectTransform::Of(o).WorldPosition() : o.WorldPosition();
}

void AnimationsHelper::SetWorld(engine::Object& o, engine::Vec3 p) {
  if (o.transform.rect)
    engine::RectTransform::Of(o).SetWorldPosition(p);
  else
    o.SetWorldPosition(p);
}

engine::TweenId AnimationsHelper::Fade(const engine::Image* image, engine::Object& object,
                                       float from, float to, double seconds, double delay,
                                       StepAction onUpdate, CompleteAction onComplete) {
  // The image is only read, to remember its colour; its alpha changes only if onUpdate writes it.
  if (image != nullptr) _currentColor = image->color;
  return engine::Tweens::Value(object, from, to,
                               TweenSpec::Over(seconds)
                                   .WithDelay(delay)
                                   .WithEase(engine::Ease::EaseInOutQuad)
                                   .Then(std::move(onComplete)),
                               std::move(onUpdate));
}

engine::TweenId AnimationsHelper::ScaleIn(const ObjScaleIn& p) {
  engine::Object* item = p.Item.Get();
  // An empty handle gives id 0 and no tween, so onUpdate is not called.
  if (item == nullptr) return 0;
  return engine::Tweens::Value(*item, p.From, p.To,
                               TweenSpec::Over(p.Time).WithEase(EaseOf(p.Easetype)), p.Onupdate);
}

engine::TweenId AnimationsHelper::ScaleIn(engine::Object& object, StepAction onUpdate) {
  // The elastic easing overshoots before it settles, so onUpdate receives values above 1 on the
  // way from 0.5 to 1.
  return engine::Tweens::Value(
      object, 0.5f, 1,
      TweenSpec::Over(Animations::WarningBlockAppearTime).WithEase(engine::Ease::EaseOutElastic),
      std::move(onUpdate));
}

engine::TweenId AnimationsHelper::FadeIn(const engine::Image* image, engine::Object& object,
                                         StepAction onUpdate, CompleteAction onComplete) {
  // Starts from the present alpha, so a half-faded image does not jump. The time is fixed, though:
  // going from 0.4 to 1 takes as long as going from 0 to 1.
  const float from = image ? image->color->a : 0;
  return Fade(image, object, from, 1, Animations::WarningBlockAppearTime / 1.5, 0,
              std::move(onUpdate), std::move(onComplete));
}

engine::TweenId AnimationsHelper::FadeInLong(const engine::Image* image, engine::Object& object,
                                             StepAction onUpdate, CompleteAction onComplete) {
  const float from = image ? image->color->a : 0;
  // FadeIn divides the same constant by 1.5 and this multiplies it by 2, so the long version lasts
  // three times as long.
  return Fade(image, object, from, 1, Animations::WarningBlockAppearTime * 2, 0,
              std::move(onUpdate), std::move(onComplete));
}

// Ignores the image and the label: the values run from 1 to 0 whatever alpha is on screen. This is
// the one fade with a delay, which keeps the item visible for WarningBlockVisibleTime before it
// begins to go.
engine::TweenId AnimationsHelper::FadeOut(const engine::Image*, const engine::Label*,
                                          engine::Object& object, StepAction onUpdate,
                                          CompleteAction onComplete) {
  engine::TweenId id =
      Fade(nullptr, object, 1, 0, Animations::WarningBlockDisppearTime,
           Animations::WarningBlockVisibleTime, std::move(onUpdate), std::move(onComplete));
  // Set as soon as the tween is created, not when the fade has finished.
  _currentColor = utilities::ColorHelper::ToColor(configs::Colors::GrayFacilities);
  return id;
}

engine::TweenId AnimationsHelper::FadeOutLong(const engine::Image* image, engine::Object& object,
                                              StepAction onUpdate, CompleteAction onComplete) {
  // Without an image the start is 1, where the fade-ins assume 0, so a caller that alternates the
  // two still gets full swings.
  const float from = image ? image->color->a : 1;
  return Fade(image, object, from, 0, Animations::WarningBlockDisppearTime * 2, 0,
              std::move(onUpdate), std::move(onComplete));
}

engine::TweenId AnimationsHelper::MoveToX(engine::Object& object, float coordinate) {
  // PingPong brings the object back again, so it does not come to rest at the coordinate, and no
  // completion action is taken. MoveToY works the same way on the other axis.
  return engine::Tweens::MoveLocalX(object, coordinate,
                                    TweenSpec::Over(Animations::MoveToTime)
                                        .WithEase(engine::Ease::EaseInCubic)
                                        .Looping(engine::Loop::PingPong));
}

engine::TweenId AnimationsHelper::MoveToY(engine::Object& object, float coordinate) {
  return engine::Tweens::MoveLocalY(object, coordinate,
                                    TweenSpec::Over(Animations::MoveToTime)
                                        .WithEase(engine::Ease::EaseInCubic)
                                        .Looping(engine::Loop::PingPong));
}

engine::TweenId AnimationsHelper::MoveToTarget(engine::Object& object,
                                               engine::Object* completionTarget,
                                               engine::Object& target, CompleteAction onComplete,
                                               std::string_view easeType, bool delay) {
  // Packs the arguments for the overload below. The flag becomes a delay of 0.5 or none, and
  // ToTargetTime keeps the default from the struct.
  ObjMoveToTarget p;
  p.Element = object.GetHandle();
  if (completionTarget != nullptr) p.ActionTarget = completionTarget->GetHandle();
  p.Target = target.GetHandle();
  p.OnCompleteAction = std::move(onComplete);
  p.EaseType = std::string(easeType);
  p.Delay = delay ? 0.5f : 0;
  return MoveToTarget(p);
}

engine::TweenId AnimationsHelper::MoveToTarget(const ObjMoveToTarget& p) {
  engine::Object* element = p.Element.Get();
  if (element == nullptr) return 0;
  // Start and end are read on the first step after the delay, so a target that moved meanwhile
  // is still reached.
  struct Path {
    bool started = false;
    engine::Vec3 from, to;
  };
  // Shared because the step function may be copied, and the copies have to see the same started
  // flag and end points.
  auto path = std::make_shared<Path>();
  engine::Handle<engine::Object> self = element->GetHandle();
  engine::Handle<engine::Object> target = p.Target;
  return engine::Tweens::Value(
      *element, 0, 1,
      TweenSpec::Over(p.ToTargetTime)
          .WithDelay(p.Delay)
          .WithEase(EaseOf(p.EaseType))
          .Then(Guarded(p.ActionTarget.Get(), p.OnCompleteAction)),
      [path, self, target](float t) {
        // The element is looked up at each step, since it can disappear while the tween is
        // running.
        engine::Object* o = self.Get();
        if (o == nullptr) return;
        if (!path->started) {
          path->started = true;
          path->from = WorldOf(*o);
          // Without a target at this moment the path ends where it began: the element stays put,
          // but the tween still runs its full time and completes.
          path->to = target ? WorldOf(*target.Get()) : path->from;
        }
        // Both ends are fixed after the first step, so a target that moves later is not followed.
        // From x 100 to x 300, t = 0.25 gives 150.
        const engine::Vec3 a = path->from, b = path->to;
        SetWorld(*o, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
      });
}

engine::TweenId AnimationsHelper::RotateEndless(engine::Object& object, float angle) {
  // Linear easing keeps the speed even across the loops; a curve would slow the spin at every
  // joint. The rotation has no end of its own, so the caller keeps the id to stop it, as
  // RotatingItem does.
  return engine::Tweens::RotateBy(
      object, angle, Animations::EndlessRotationSpeed,
      TweenSpec::Over(0).WithEase(engine::Ease::Linear).Looping(engine::Loop::Restart));
}

// onComplete depends on completionTarget, not on the turning object: if that target is destroyed
// during the turn the action is dropped, and with a null target it is unconditional.
engine::TweenId AnimationsHelper::RotateToZ(engine::Object& object, float angle,
                                            engine::Object* completionTarget,
                                            CompleteAction onComplete) {
  return engine::Tweens::RotateToZ(object, angle,
                                   TweenSpec::Over(Animations::ToRotateTime)
                                       .WithEase(engine::Ease::EaseInOutQuad)
                                       .Then(Guarded(completionTarget, std::move(onComplete))));
}

void ConfigureButtonAnimation::OnEnable() {
  GetOrAddBehaviour<engine::Animator>();
  // Repeated at each enabling, so a button made non-interactable earlier can be pressed again once
  // its object is switched back on.
  GetOrAddBehaviour<engine::Button>()->interactable = true;
}

void RectTransformRepair::Start() {
  // Applied once, at Start, so a pivot changed afterwards is left alone.
  engine::RectTransform::Of(GetObject()).SetPivot({0.5f, 1});
}

}  // namespace core

// Only the two behaviours are registered; AnimationsHelper is used through static calls and is not
// attached to objects.
ENGINE_REGISTER_BEHAVIOUR(core::ConfigureButtonAnimation, "core.ConfigureButtonAnimation")
ENGINE_REGISTER_BEHAVIOUR(core::RectTransformRepair, "core.RectTransformRepair")
