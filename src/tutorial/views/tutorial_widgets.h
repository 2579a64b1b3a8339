#pragma once

#include <functional>
#include <string>

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/components.h"
#include "ui_kit/action_base.h"
#include "ui_kit/menus/button_loaders.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/view_base.h"

// Small components the sign-up step scenes put on their copies of real screens.
namespace Views::tutorial {

// Pulses the image of its own object for as long as it lives: out in 1.1 s, in over 1.5 s.
class GlowFading : public ::core::SceneAgentBase {
 public:
  void FadeOut();
  void FadeInLong();
  void UpdateAlphaValue(float alpha);

 protected:
  void Start() override;

 private:
  engine::Handle<engine::Image> _image;
};

// Spins its object endlessly while enabled: one endless rotation, started when enabled and
// stopped when disabled (never one per frame, which would pile up and speed the spin up).
class RotatingItem : public ::core::SceneAgentBase {
 public:
  static constexpr float QuarterTurn = 90;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::TweenId _rotation = 0;
};

// A button that moves a lesson from one state to the next; the game has no subclass of it.
class LoadNextStateBase : public ::core::ActionBase {
 public:
  enum class States { State1 = 0, State2 = 1, State3 = 2, State4 = 3, State5 = 4 };
  States MyStates = States::State1;
  ENGINE_FIELDS_WITH_BASE(::core::ActionBase, MyStates)

  // "TutorialState<step>_<state>" as scene and as event.
  static void LogStep(int step, int state);
  static std::string StateName(int step, int state);
  virtual void SelectNextState() {}
  static void SetComponentWithCanvas(engine::Object& o, int sortingOrder);
  static void RemoveCanvasToComponent(engine::Object& o);
};

// Shows the other team's table in place of the panel the button sits in.
class ShowOtherTeamTableTutorial : public ::core::ActionBase {
 public:
  engine::Handle<engine::Object> OtherTeamTable;
  ENGINE_FIELDS_WITH_BASE(::core::ActionBase, OtherTeamTable)

 protected:
  void OnClickAction() override;
};

using TutorialButtonAction = std::function<void(engine::Object*)>;

// Menu bars whose buttons are labelled by their entries but do nothing by themselves: no action
// named by the entry, no tab switch. A scene may give them an action with SetActionOverButton.
template <class Bar>
class TutorialMenuBar : public Bar {
 public:
  void SetActionOverButton(TutorialButtonAction action) { _buttonAction = std::move(action); }
  // The button's entry is the option at its place among its siblings: its key names the
  // button, its text labels it.
  void UpdateSceneButtonsTexts(engine::Object* button) override;

 private:
  TutorialButtonAction _buttonAction;
};

class ButtonLoaderPrimaryTutorial : public TutorialMenuBar<::core::ButtonLoaderPrimary> {
 protected:
  void InstantiateButtons() override;
};

class ButtonLoaderSecondaryTutorial : public TutorialMenuBar<::core::ButtonLoaderSecondary> {
 protected:
  void InstantiateButtons() override;
};

class ObjViewHeaderTutorial : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> HeaderText;
  ENGINE_FIELDS(HeaderText)
};

// The tutorial's header line.
class HeaderTutorial : public ::core::PrefabBase {
 public:
  engine::Handle<Views::tutorial::ObjViewHeaderTutorial> ObjViewHeaderTutorial;
  ENGINE_FIELDS(ObjViewHeaderTutorial)

 protected:
  void OnEnable() override;
};

class ObjViewLicenseReview : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> Objective;
  engine::Handle<engine::Label> LicenseObjective;
  engine::Handle<engine::Label> Description;
  engine::Handle<Views::ProgressBarV2> ProgressBar;
  ENGINE_FIELDS(Objective, LicenseObjective, Description, ProgressBar)
};

// The story's objective: how many of the two license battles are won.
class LicenseReview : public ::core::PrefabBase {
 public:
  engine::Handle<Views::tutorial::ObjViewLicenseReview> ObjViewLicenseReview;
  int _maxSteps = 2;
  ENGINE_FIELDS(ObjViewLicenseReview, _maxSteps)

  void Load(int progress) {
    SetTexts();
    SetBar(progress);
  }
  void SetMax(int max) { _maxSteps = max; }
  void SetTexts();
  void SetBar(int progress);
};

// Element holders the scenes' templates fill and no code reads.
class ObjViewHand : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Image> Finger1;
  std::string Finger2;
  std::string Finger3;
  std::string Finger4;
  std::string Finger5;
  ENGINE_FIELDS(Finger1, Finger2, Finger3, Finger4, Finger5)
};

class ObjViewGlowFading : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> Item;
  engine::Handle<engine::Image> GlowImage;
  ENGINE_FIELDS(Item, GlowImage)
};

}  // namespace Views::tutorial
