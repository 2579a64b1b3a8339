#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "tutorial/views/step_tutorial_base.h"
#include "ui_kit/view_base.h"

// What every sign-up scene's controller shares beyond the step base: the lesson's own buttons
// armed after the lock, the loading step each scene completes, and small lookups.
namespace Views::tutorial {

// The footer of the tutorial scenes: its buttons are the lock's to turn into warnings.
class TutorialFooter : public ::core::PrefabBase {};

}  // namespace Views::tutorial

namespace Views::tutorial::scenes {

// One loading step of the scene done (the overlay of the previous scene's move closes).
void CompleteLoadingStep();
// A move to scene `next` on `element`, added after the lock so that it stays live (the lock's
// warning on it is taken off).
void AddGoNextStep(engine::Object& element, int next);
// The advisor's button: the lock's warning taken off, then a green button with the text of
// `key` that moves to scene `next`.
void ArmAdvicerButton(engine::Object& button, std::string_view key, int next);
// The label's text := the translation of `key`, first letter upper case.
void WriteKey(const engine::Handle<engine::Label>& label, std::string_view key);
void Write(const engine::Handle<engine::Label>& label, const std::string& text);
// LoadBubble, with the block's input blocker taking taps only when the bubble raises it.
Views::tutorial::TutorialBlock* LoadLessonBubble(Views::tutorial::TutorialBase& tutorial,
                                                 const Views::tutorial::ObjLoadStep& d);
// Shows `o` and lifts it above the dimming with the given order (its own when negative).
void Lift(Views::tutorial::SendToFront* front, int order = -1);

// The lessons' pointing arrow: shown at its start point in white, it moves to its end point,
// fades out and starts again, until stopped (then hidden at once).
class ArrowLoop {
 public:
  struct Motion {
    float Seconds = 0.8f;
    float Delay = 0.f;
    std::string Ease = "easeInCubic";
  };
  void Start(engine::Handle<engine::Object> item, engine::Handle<engine::Image> image,
             engine::Handle<engine::Object> from, engine::Handle<engine::Object> to, Motion motion);
  void Stop();
  bool Running() const { return _running; }
  int Loops() const { return _loops; }

 private:
  void Move();
  void Fade();
  engine::Handle<engine::Object> _item, _from, _to;
  engine::Handle<engine::Image> _image;
  Motion _motion;
  bool _running = false;
  int _loops = 0;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Views::tutorial::scenes
