#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app_core/configs/animations.h"
#include "app_core/obj_base.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/components.h"
#include "ui_kit/view_base.h"

// The game's tween presets: each a fixed recipe of what moves or fades, for how long, after
// which delay and with which easing. All run in scaled game time (a time scale of 0 holds
// them). A value tween hands each step's value to `onUpdate` and calls `onComplete` at its
// end; both only while the object they belong to lives.
namespace core {

using StepAction = std::function<void(float)>;
using CompleteAction = std::function<void()>;

struct ObjMoveToTarget : ObjBase {
  engine::Handle<engine::Object> Element;
  engine::Handle<engine::Object> ActionTarget;
  engine::Handle<engine::Object> Target;
  CompleteAction OnCompleteAction;
  std::string EaseType = "easeInOutQuad";
  float Delay = 0.5f;
  float WarningBlockAppearTime = configs::Animations::WarningBlockAppearTime;
  float WarningBlockVisibleTime = configs::Animations::WarningBlockVisibleTime;
  float WarningBlockDisppearTime = configs::Animations::WarningBlockDisppearTime;
  float EndlessRotationSpeed = configs::Animations::EndlessRotationSpeed;
  float ToTargetTime = configs::Animations::ToTargetTime;
  float MoveToTime = configs::Animations::MoveToTime;
  OBJ_FIELDS(ObjBase, Element, ActionTarget, Target, EaseType, Delay, WarningBlockAppearTime,
             WarningBlockVisibleTime, WarningBlockDisppearTime, EndlessRotationSpeed, ToTargetTime,
             MoveToTime)
};

struct ObjScaleIn : ObjBase {
  engine::Handle<engine::Object> Item;
  float From = 0.5f;
  float To = 1;
  float Time = configs::Animations::WarningBlockAppearTime;
  std::string Easetype = "easeInOutElastic";
  StepAction Onupdate;
  float Onupdateparams = 0.5f;
  OBJ_FIELDS(ObjBase, Item, From, To, Time, Easetype, Onupdateparams)
};

// Read by nothing; kept with the other presets' records.
struct ObjScaleTo : ObjBase {
  engine::Handle<engine::Object> Item;
  engine::Vec3 Scale{1, 1, 1};
  float Time = configs::Animations::WarningBlockAppearTime;
  float Speed = configs::Animations::EndlessRotationSpeed;
  std::string Easetype = "easeInOutElastic";
  StepAction Onupdate;
  CompleteAction OnComplete;
  OBJ_FIELDS(ObjBase, Item, Time, Speed, Easetype)
};

class AnimationsHelper : public SceneAgentBase {
 public:
  using TweenId = engine::TweenId;

  static TweenId ScaleIn(const ObjScaleIn& parameters);
  // 0.5 -> 1 over 0.75 s, "easeOutElastic".
  static TweenId ScaleIn(engine::Object& object, StepAction onUpdate);
  // From the image's alpha to 1 over 0.5 s (1.5 s for the long one), "easeInOutQuad".
  static TweenId FadeIn(const engine::Image* image, engine::Object& object, StepAction onUpdate,
                        CompleteAction onComplete);
  static TweenId FadeInLong(const engine::Image* image, engine::Object& object, StepAction onUpdate,
                            CompleteAction onComplete);
  // From 1, whatever the image's alpha, to 0 over 0.55 s after 2 s.
  static TweenId FadeOut(const engine::Image* image, const engine::Label* text,
                         engine::Object& object, StepAction onUpdate, CompleteAction onComplete);
  // From the image's alpha to 0 over 1.1 s.
  static TweenId FadeOutLong(const engine::Image* image, engine::Object& object,
                             StepAction onUpdate, CompleteAction onComplete);
  // Local x or y to the coordinate and back, 1 s a leg, for ever.
  static TweenId MoveToX(engine::Object& object, float coordinate);
  static TweenId MoveToY(engine::Object& object, float coordinate);
  // The world position of `target` as it stands when the movement starts, in 2 s, after 0.5 s
  // when `delay`. An unknown easing name is linear.
  static TweenId MoveToTarget(engine::Object& object, engine::Object* completionTarget,
                              engine::Object& target, CompleteAction onComplete,
                              std::string_view easeType, bool delay);
  static TweenId MoveToTarget(const ObjMoveToTarget& parameters);
  static TweenId RotateEndless(engine::Object& object, float angle);
  static TweenId RotateToZ(engine::Object& object, float angle, engine::Object* completionTarget,
                           CompleteAction onComplete);

  // The world position the movements read and write (a layout rectangle's, else the object's).
  static engine::Vec3 WorldOf(engine::Object& o);
  static void SetWorld(engine::Object& o, engine::Vec3 p);

  // The colour of the image last faded by FadeIn, FadeInLong or FadeOutLong (GrayFacilities
  // after FadeOut).
  static engine::Color CurrentColor() { return _currentColor; }

 private:
  static TweenId Fade(const engine::Image* image, engine::Object& object, float from, float to,
                      double seconds, double delay, StepAction onUpdate, CompleteAction onComplete);
  static inline engine::Color _currentColor;
};

// Makes its object an animated button when enabled: an animation player and a button that
// plays its state changes.
class ConfigureButtonAnimation : public SceneAgentBase {
 protected:
  void OnEnable() override;
};

// Sets its element's pivot to its top centre when it starts.
class RectTransformRepair : public SceneAgentBase {
 protected:
  void Start() override;
};

}  // namespace core
