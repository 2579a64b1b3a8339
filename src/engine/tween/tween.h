#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/tween/timing.h"

// Tweens: values, positions, scales, alpha and rotations animated over scaled game time (a
// time scale of 0 freezes them). Every tween belongs to its target object and dies with it
// (and with its owner behaviour, when one is given); StopAll ends all tweens of an object.
// A tween runs its step callback on every frame it advances and its completion callback once,
// on the frame it reaches its end; looping tweens never complete.
namespace engine {

using TweenId = uint64_t;

struct TweenSpec {
  double duration = 1;
  double delay = 0;
  Ease ease = Ease::Linear;
  Loop loop = Loop::None;
  std::function<void()> onComplete;
  Handle<Behaviour> owner;  // optional: the tween also dies with this behaviour

  // TweenSpec::Over(0.5).WithDelay(2).WithEase(Ease::EaseInOutQuad).Then([] { ... })
  static TweenSpec Over(double seconds) {
    TweenSpec s;
    s.duration = seconds;
    return s;
  }
  TweenSpec WithDelay(double seconds) && {
    delay = seconds;
    return std::move(*this);
  }
  TweenSpec WithEase(Ease e) && {
    ease = e;
    return std::move(*this);
  }
  TweenSpec Looping(Loop l) && {
    loop = l;
    return std::move(*this);
  }
  TweenSpec Then(std::function<void()> fn) && {
    onComplete = std::move(fn);
    return std::move(*this);
  }
  TweenSpec OwnedBy(Behaviour* b) && {
    owner = b;
    return std::move(*this);
  }
};

class Tweens {
 public:
  static TweenId Value(Object& target, float from, float to, TweenSpec spec,
                       std::function<void(float)> onStep);
  static TweenId MoveTo(Object& target, Vec3 worldPosition, TweenSpec spec);
  static TweenId ScaleTo(Object& target, Vec3 scale, TweenSpec spec);
  // The alpha of the object's canvas group when it has one, else of its graphics' colour.
  static TweenId AlphaTo(Object& target, float alpha, TweenSpec spec);
  // Local x or y to a value; with Loop::PingPong back and forth for ever.
  static TweenId MoveLocalX(Object& target, float x, TweenSpec spec);
  static TweenId MoveLocalY(Object& target, float y, TweenSpec spec);
  // Adds `degrees` about z at `speed` degrees per second; with Loop::Restart it keeps turning.
  static TweenId RotateBy(Object& target, float degrees, float speed, TweenSpec spec);
  static TweenId RotateToZ(Object& target, float degrees, TweenSpec spec);

  static void Stop(TweenId id);
  static void StopAll(Object& target);
  static bool IsRunning(TweenId id);
  static int CountFor(const Object& target);

  // Advances every tween by a scaled delta (the frame loop's tween phase).
  static void Step(double scaledDelta);
  static void Reset();
};

// The alpha AlphaTo starts from.
float CurrentAlpha(Object& target);
void ApplyAlpha(Object& target, float alpha);

}  // namespace engine
