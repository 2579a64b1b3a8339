#pragma once

#include <string>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "season/objects/obj_date_game.h"
#include "tutorial/views/tutorial_base.h"
#include "ui_kit/view_base.h"

// The tutorials of three real screens, each only a description of its bubbles: the home screen,
// the battles hub and the Reriv Ezivaz screen (with two animated arrows).
namespace Views::tutorial {

class HomeTutorial : public TutorialBase {
 protected:
  void LoadSteps() override;
};

class BattleTutorial : public TutorialBase {
 protected:
  void LoadSteps() override;
};

// An arrow that flies from its start point to its end point, fades out and starts again.
class ObjViewArrowTutorial : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Image> ArrowImage;
  engine::Handle<engine::Object> ArrowItem;
  engine::Handle<engine::Object> ArrowDragInit;
  engine::Handle<engine::Object> ArrowDragEnd;
  ENGINE_FIELDS(ArrowImage, ArrowItem, ArrowDragInit, ArrowDragEnd)
};

class ObjViewRegularSeasonTutorial : public ::core::ObjViewBase {
 public:
  engine::Handle<Views::tutorial::ObjViewArrowTutorial> ArrowDate;
  engine::Handle<Views::tutorial::ObjViewArrowTutorial> ArrowPreparation;
  ENGINE_FIELDS(ArrowDate, ArrowPreparation)
};

// Some bubbles depend on whether the season still has a match to play, read at every pass.
class RegularSeasonTutorial : public TutorialBase {
 public:
  engine::Handle<Views::tutorial::ObjViewRegularSeasonTutorial> ObjViewRegularSeasonTutorial;
  ENGINE_FIELDS_WITH_BASE(TutorialBase, ObjViewRegularSeasonTutorial)

  static constexpr double ArrowMoveSeconds = 0.8;

  // After the bubbles, an arrow whose bubble is not the one showing is stopped and hidden, so it
  // never loops over later bubbles or the finished screen.
  void Load() override;

  static bool IfSeasonEndedJump();
  static bool IfSeasonNotEndedJump() { return !IfSeasonEndedJump(); }
  // "Your next match is scheduled " + a blank + the day; empty without a next match.
  static std::string NextMatchText();
  // "Today at h:mm", "Tomorrow at h:mm", or the server's date text.
  static std::string GetDayString(const repositories::scheduler::objects::ObjDateGame& match);

  void SubStep3();
  void SubStep4();
  void ArrowMovement();
  void ResetArrow();
  void ArrowFading();
  void UpdateArrowAlpha(float alpha);

  ObjViewArrowTutorial* CurrentArrow() const { return _objViewArrowTutorial.Get(); }

 protected:
  void LoadSteps() override;

 private:
  void StartArrow(ObjViewArrowTutorial* arrow);
  // Its bubble's block, when the screen has one.
  TutorialBlock* BlockOf(TutorialSteps step) const;
  void StopArrowUnlessShown(ObjViewArrowTutorial* arrow, TutorialSteps bubble);

  engine::Handle<Views::tutorial::ObjViewArrowTutorial> _objViewArrowTutorial;
};

}  // namespace Views::tutorial
