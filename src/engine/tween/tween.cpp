/*
 * Runs tweens that change an object's position, scale, rotation or alpha, or feed a number to a
 * callback. Each factory method packs its work into a begin function, which captures the start
 * value, and an apply function, which writes the value for the eased progress, and hands both to
 * Add. Step then advances all live tweens, samples their timing and calls these functions.
 * Stopping only marks a tween dead; the list is cleaned at the end of Step.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/behaviour/behaviour.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

struct Tween {
  TweenId id = 0;
  Handle<Object> target;
  TweenSpec spec;
  double elapsed = 0;
  bool started = false;
  bool dead = false;
  bool hasOwner = false;
  std::function<void(Object&)> begin;         // captures start values once the delay is over
  std::function<void(Object&, float)> apply;  // eased progress
};

struct Registry {
  std::vector<std::unique_ptr<Tween>> live;
  // Tweens added while Step runs wait here, so the live list does not grow under its loop.
  std::vector<std::unique_ptr<Tween>> pending;
  TweenId next = 0;
  bool stepping = false;
};

Registry& R() {
  static Registry r;
  return r;
}

TweenId Add(Object& target, TweenSpec spec, std::function<void(Object&)> begin,
            std::function<void(Object&, float)> apply) {
  auto t = std::make_unique<Tween>();
  t->id = ++R().next;
  t->target = target.GetHandle();
  // Noted now, before spec is moved, because a null owner seen later could mean either that none
  // was set or that it has since gone.
  t->hasOwner = static_cast<bool>(spec.owner);
  t->spec = std::move(spec);
  t->begin = std::move(begin);
  t->apply = std::move(apply);
  TweenId id = t->id;
  (R().stepping ? R().pending : R().live).push_back(std::move(t));
  return id;
}

Vec3 LocalPos(Object& o) {
  // Objects with a rect are positioned through RectTransform, so the reading and writing helpers
  // must choose the same branch.
  return o.transform.rect ? RectTransform::Of(o).LocalPosition() : *o.transform.localPosition;
}

void SetLocalPos(Object& o, Vec3 p) {
  if (o.transform.rect)
    RectTransform::Of(o).SetLocalPosition(p);
  else
    o.transform.localPosition = p;
}

Vec3 WorldPos(Object& o) {
  return o.transform.rect ? RectTransform::Of(o).WorldPosition() : o.WorldPosition();
}

void SetWorldPos(Object& o, Vec3 p) {
  if (o.transform.rect)
    RectTransform::Of(o).SetWorldPosition(p);
  else
    o.SetWorldPosition(p);
}

Vec3 LerpVec(Vec3 a, Vec3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

TweenId LocalAxis(Object& target, int axis, float value, TweenSpec spec) {
  // Shared by both lambdas: begin writes the start value into it and apply reads it on every step.
  auto from = std::make_shared<float>(0);
  return Add(
      target, std::move(spec),
      [from, axis](Object& o) { *from = axis == 0 ? LocalPos(o).x : LocalPos(o).y; },
      [from, axis, value](Object& o, float t) {
        // The position is read afresh and only one axis replaced, so an X and a Y tween can run on
        // the same object together.
        Vec3 p = LocalPos(o);
        (axis == 0 ? p.x : p.y) = LerpValue(*from, value, t);
        SetLocalPos(o, p);
      });
}

}  // namespace

// A CanvasGroup takes precedence over a Graphic, in the same order as in ApplyAlpha, so a fade
// starts from the value it will write. With neither, the object counts as opaque.
float CurrentAlpha(Object& target) {
  if (auto* g = target.GetBehaviour<CanvasGroup>()) return g->alpha;
  if (auto* g = target.GetBehaviour<Graphic>()) return g->color->a;
  return 1;
}

void ApplyAlpha(Object& target, float alpha) {
  if (auto* g = target.GetBehaviour<CanvasGroup>()) {
    g->alpha = alpha;
    return;
  }
  // Without a group, every Graphic on the object gets the same alpha, even if they differed
  // before.
  for (Graphic* g : target.GetBehaviours<Graphic>()) g->color.Set(&Color::a, alpha);
}

TweenId Tweens::Value(Object& target, float from, float to, TweenSpec spec,
                      std::function<void(float)> onStep) {
  // The start value is given by the caller, so there is nothing to capture. A null onStep is
  // allowed and leaves a tween that just passes time until onComplete.
  return Add(target, std::move(spec), nullptr,
             [from, to, onStep = std::move(onStep)](Object&, float t) {
               if (onStep) onStep(LerpValue(from, to, t));
             });
}

TweenId Tweens::MoveTo(Object& target, Vec3 world, TweenSpec spec) {
  auto from = std::make_shared<Vec3>();
  return Add(
      target, std::move(spec), [from](Object& o) { *from = WorldPos(o); },
      [from, world](Object& o, float t) { SetWorldPos(o, LerpVec(*from, world, t)); });
}

TweenId Tweens::ScaleTo(Object& target, Vec3 scale, TweenSpec spec) {
  auto from = std::make_shared<Vec3>();
  return Add(
      target, std::move(spec), [from](Object& o) { *from = o.transform.localScale; },
      [from, scale](Object& o, float t) { o.transform.localScale = LerpVec(*from, scale, t); });
}

TweenId Tweens::AlphaTo(Object& target, float alpha, TweenSpec spec) {
  auto from = std::make_shared<float>(1);
  return Add(
      target, std::move(spec), [from](Object& o) { *from = CurrentAlpha(o); },
      [from, alpha](Object& o, float t) { ApplyAlpha(o, LerpValue(*from, alpha, t)); });
}

TweenId Tweens::MoveLocalX(Object& target, float x, TweenSpec spec) {
  return LocalAxis(target, 0, x, std::move(spec));
}
TweenId Tweens::MoveLocalY(Object& target, float y, TweenSpec spec) {
  return LocalAxis(target, 1, y, std::move(spec));
}

TweenId Tweens::RotateBy(Object& target, float degrees, float speed, TweenSpec spec) {
  // Replaces any duration in the given spec: 90 degrees at speed 45 takes 2 seconds. The sign of
  // degrees affects only the direction, and a speed of 0 or less jumps to the end once the delay
  // is over.
  spec.duration = speed > 0 ? std::abs(degrees) / speed : 0;
  auto from = std::make_shared<float>(0);
  auto turns = std::make_shared<int>(0);
  auto last = std::make_shared<float>(0);
  return Add(
      target, std::move(spec), [from](Object& o) { *from = o.transform.localRotationZ; },
      [from, turns, last, degrees](Object& o, float t) {
        // A restarted cycle carries on from where the previous one ended.
        if (t < *last) ++*turns;
        *last = t;
        // With degrees 90, progress going from 0.9 to 0.1 raises turns to 1, so the offset moves
        // on from 81 to 99 instead of falling back to 9.
        o.transform.localRotationZ = *from + degrees * (*turns + t);
      });
}

TweenId Tweens::RotateToZ(Object& target, float degrees, TweenSpec spec) {
  auto from = std::make_shared<float>(0);
  return Add(
      target, std::move(spec), [from](Object& o) { *from = o.transform.localRotationZ; },
      [from, degrees](Object& o, float t) {
        // Plain interpolation without taking the shorter way round: from 350 to 10 the rotation
        // passes through 180.
        o.transform.localRotationZ = LerpValue(*from, degrees, t);
      });
}

// Ends the tween where it stands; onComplete is not called.
void Tweens::Stop(TweenId id) {
  for (auto* list : {&R().live, &R().pending})
    for (auto& t : *list)
      if (t->id == id) t->dead = true;
}

void Tweens::StopAll(Object& target) {
  for (auto* list : {&R().live, &R().pending})
    for (auto& t : *list)
      if (t->target.Get() == &target) t->dead = true;
}

bool Tweens::IsRunning(TweenId id) {
  // Both lists are searched, so a tween added during a step counts as running before it joins the
  // live list.
  for (auto* list : {&R().live, &R().pending})
    for (auto& t : *list)
      if (t->id == id) return !t->dead && t->target;
  return false;
}

int Tweens::CountFor(const Object& target) {
  int n = 0;
  for (auto* list : {&R().live, &R().pending})
    for (auto& t : *list)
      if (!t->dead && t->target.Get() == &target) ++n;
  return n;
}

void Tweens::Step(double dt) {
  Registry& r = R();
  if (r.live.empty() && r.pending.empty()) return;
  r.stepping = true;
  for (size_t i = 0; i < r.live.size(); ++i) {
    Tween& t = *r.live[i];
    if (t.dead) continue;
    Object* o = t.target.Get();
    // Checked before the dt test below, so tweens whose target or owner has gone are dropped even
    // while time stands still.
    if (!o || (t.hasOwner && !t.spec.owner)) {
      t.dead = true;
      continue;
    }
    if (dt <= 0) continue;
    t.elapsed += dt;
    TweenSample s =
        SampleTween({t.spec.delay, t.spec.duration, t.spec.loop, t.spec.ease}, t.elapsed);
    if (!s.started) continue;
    if (!t.started) {
      t.started = true;
      // The start value is taken in the first step past the delay, not at creation, so a delayed
      // tween begins from wherever the object has got to by then.
      if (t.begin) t.begin(*o);
    }
    t.apply(*o, s.eased);
    // The apply function may have stopped this tween or destroyed its target; in either case
    // onComplete is skipped.
    if (s.finished && !t.dead && t.target) {
      // Set before the callback, so IsRunning is already false inside onComplete.
      t.dead = true;
      if (t.spec.onComplete) t.spec.onComplete();
    }
  }
  std::erase_if(r.live, [](const std::unique_ptr<Tween>& t) { return t->dead; });
  // Tweens created during this step join only after the loop, so their first time step comes with
  // the next call.
  for (auto& t : r.pending) r.live.push_back(std::move(t));
  r.pending.clear();
  r.stepping = false;
}

void Tweens::Reset() {
  // The id counter goes on, so ids from before the reset do not match new tweens.
  R().live.clear();
  R().pending.clear();
}

}  // namespace engine
