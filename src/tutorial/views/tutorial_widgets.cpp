/*
 * Drives the moving and labelled parts of the tutorial scenes: a pulsing image, a spinning item,
 * menu bars, a header line and an objective with its progress bar. Pulse and spin are tweens
 * started through core::AnimationsHelper; the pulse keeps going because the end of one fade starts
 * the opposite one. The two menu loaders create buttons from templates and hand each to the shared
 * UpdateSceneButtonsTexts, which finds the button's entry again by its sibling index. Labels, bars
 * and panels are reached through handles, and an empty one means that its step is skipped.
 */
#include "tutorial/views/tutorial_widgets.h"

#include "app_core/configs/colors.h"
#include "app_core/configs/texts.h"
#include "engine/behaviour/registry.h"
#include "engine/resource/template.h"
#include "ui_kit/animations/animations_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::tutorial {

namespace {

// Null when no child carries a label, so the caller has to test the result; with several labels
// the first one listed is used.
engine::Label* FirstText(engine::Object& button) {
  auto labels = button.GetBehavioursInChildren<engine::Label>();
  return labels.empty() ? nullptr : labels.front();
}

}  // namespace

// The image is looked up before the first fade because both fades read their start alpha from it.
// Without an image the cycle still runs, but UpdateAlphaValue has nothing to colour.
void GlowFading::Start() {
  _image = GetBehaviour<engine::Image>();
  FadeOut();
}

void GlowFading::FadeOut() {
  // The callbacks hold a handle instead of this, since the tween may call back after the component
  // is gone; the handle then gives null and the cycle ends.
  engine::Handle<GlowFading> self(this);
  core::AnimationsHelper::FadeOutLong(
      _image.Get(), GetObject(),
      [self](float a) {
        if (GlowFading* g = self.Get()) g->UpdateAlphaValue(a);
      },
      [self] {
        if (GlowFading* g = self.Get()) g->FadeInLong();
      });
}

// Starts from the alpha the image has at that moment, which UpdateAlphaValue has been writing, so
// the turn from fading out to fading in shows no jump.
void GlowFading::FadeInLong() {
  engine::Handle<GlowFading> self(this);
  core::AnimationsHelper::FadeInLong(
      _image.Get(), GetObject(),
      [self](float a) {
        if (GlowFading* g = self.Get()) g->UpdateAlphaValue(a);
      },
      [self] {
        if (GlowFading* g = self.Get()) g->FadeOut();
      });
}

void GlowFading::UpdateAlphaValue(float alpha) {
  // The whole colour is written, not only the alpha: a tint set on the image turns white at the
  // first step.
  if (engine::Image* image = _image.Get()) image->color = engine::Color{1, 1, 1, alpha};
}

void RotatingItem::OnEnable() {
  // An id of 0 means no rotation was started. An id whose tween has ended does not block a new
  // start.
  if (_rotation != 0 && engine::Tweens::IsRunning(_rotation)) return;
  _rotation = core::AnimationsHelper::RotateEndless(GetObject(), QuarterTurn);
}

void RotatingItem::OnDisable() {
  engine::Tweens::Stop(_rotation);
  // Clearing the id lets the next OnEnable start a new rotation without asking about the stopped
  // one.
  _rotation = 0;
}

// Both numbers go in unshifted: step 3 with state 0 gives "TutorialState3_0".
std::string LoadNextStateBase::StateName(int step, int state) {
  return "TutorialState" + std::to_string(step) + "_" + std::to_string(state);
}

void LoadNextStateBase::LogStep(int step, int state) {
  const std::string t = StateName(step, state);
  core::links::LogScene(t);
  core::links::LogEvent(t, "StepDone", 1);
}

// Get-or-add makes a repeated call harmless to the object's set of behaviours: it finds the same
// receiver and canvas and only changes the sorting order.
void LoadNextStateBase::SetComponentWithCanvas(engine::Object& o, int sortingOrder) {
  o.GetOrAddBehaviour<engine::ClickReceiver>();
  auto* canvas = o.GetOrAddBehaviour<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = sortingOrder;
}

// Takes off whichever receiver and canvas it finds, including ones the object had before
// SetComponentWithCanvas.
void LoadNextStateBase::RemoveCanvasToComponent(engine::Object& o) {
  if (auto* r = o.GetBehaviour<engine::ClickReceiver>()) engine::DestroyImmediate(r);
  if (auto* c = o.GetBehaviour<engine::Canvas>()) engine::DestroyImmediate(c);
}

void ShowOtherTeamTableTutorial::OnClickAction() {
  if (engine::Object* table = OtherTeamTable.Get()) table->SetActive(true);
  // The panel to hide is this object's grandparent, so the nesting of button, container and panel
  // matters. With fewer than two ancestors nothing is hidden, though the table is still shown.
  engine::Object* parent = GetObject().Parent();
  if (engine::Object* panel = parent ? parent->Parent() : nullptr) panel->SetActive(false);
}

// Depends on the button already sitting under its menu parent: the button at sibling index 2 takes
// MenuTab[2]. An index outside MenuTab leaves the button unnamed, unlabelled and without its
// action.
template <class Bar>
void TutorialMenuBar<Bar>::UpdateSceneButtonsTexts(engine::Object* button) {
  if (button == nullptr) return;
  const int i = button->SiblingIndex();
  // MenuTab comes from the template parameter Bar, so it needs this-> to be found.
  if (i < 0 || i >= static_cast<int>(this->MenuTab.size())) return;
  const auto& entry = this->MenuTab[static_cast<size_t>(i)];
  button->SetName(entry.Key);
  if (engine::Label* text = FirstText(*button)) {
    text->fontSize = configs::Texts::NormalSize;
    text->autoSize = true;
    text->maxFontSize = configs::Texts::MaxSize;
    text->SetText(core::links::Translate(entry.Key, true));
  }
  // Called while the bar is being labelled, not on a tap. It comes last so that the action sees
  // the final name and text, and it has to be set before the buttons are created.
  if (_buttonAction) _buttonAction(button);
}

// The member above is defined in a source file, so each Bar in use needs its instantiation here; a
// third kind of bar would need its own line.
template class TutorialMenuBar<core::ButtonLoaderPrimary>;
template class TutorialMenuBar<core::ButtonLoaderSecondary>;

void ButtonLoaderPrimaryTutorial::InstantiateButtons() {
  // The shorter list decides: 3 templates and 5 entries give 3 buttons.
  for (size_t i = 0; i < SectionButtons.size() && i < MenuTab.size(); ++i) {
    engine::Object* button = engine::Templates::Instantiate(SectionButtons[i], MenuParent.Get());
    if (button == nullptr) continue;
    UpdateSceneButtonsTexts(button);
    ButtonsSpriteLoading(button, MenuTab[i].ImagePath);
    SetTabs(button);
    // MenuPrimarySelected counts from 1: the value 1 picks i = 0, and 0 leaves every button grey.
    const bool selected = static_cast<int>(i) + 1 == MenuPrimarySelected;
    HighlightButton(button, selected ? configs::Colors::Gold : configs::Colors::GreyMenuButton);
  }
}

void ButtonLoaderSecondaryTutorial::InstantiateButtons() {
  for (size_t i = 0; i < SectionButtons.size() && i < MenuTab.size(); ++i) {
    engine::Object* button = engine::Templates::Instantiate(SectionButtons[i], MenuParent.Get());
    if (button == nullptr) continue;
    UpdateSceneButtonsTexts(button);
    // This bar marks no selected entry, so the buttons all get the same grey.
    HighlightButton(button, configs::Colors::GreyMenuButton);
    SetTabs(button);
  }
}

void HeaderTutorial::OnEnable() {
  Views::tutorial::ObjViewHeaderTutorial* view = ObjViewHeaderTutorial.Get();
  if (engine::Label* text = view ? view->HeaderText.Get() : nullptr)
    text->SetText(core::links::Translate("uoHeader", true));
}

void LicenseReview::SetTexts() {
  Views::tutorial::ObjViewLicenseReview* view = ObjViewLicenseReview.Get();
  if (view == nullptr) return;
  // Each label is tested by itself, so one missing label does not keep the others from being
  // filled.
  auto write = [](const engine::Handle<engine::Label>& label, const char* key) {
    if (engine::Label* l = label.Get()) l->SetText(core::links::Translate(key, true));
  };
  write(view->Objective, "uoObjective");
  write(view->LicenseObjective, "uoGetManagerLicense");
  write(view->Description, "uoWinTwoBattles");
}

void LicenseReview::SetBar(int progress) {
  Views::tutorial::ObjViewLicenseReview* view = ObjViewLicenseReview.Get();
  Views::ProgressBarV2* bar = view ? view->ProgressBar.Get() : nullptr;
  if (bar == nullptr) return;
  // _maxSteps is read at this moment, so SetMax changes nothing on screen until the next SetBar.
  // Progress 1 with a maximum of 2 shows "1/2".
  bar->Load(progress, _maxSteps);
  bar->SetText(std::to_string(progress) + "/" + std::to_string(_maxSteps));
}

}  // namespace Views::tutorial

ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::GlowFading, "Views.tutorial.GlowFading")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::RotatingItem, "Views.tutorial.RotatingItem")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::LoadNextStateBase, "Views.tutorial.LoadNextStateBase")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ShowOtherTeamTableTutorial,
                          "Views.tutorial.ShowOtherTeamTableTutorial")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ButtonLoaderPrimaryTutorial,
                          "Views.tutorial.ButtonLoaderPrimaryTutorial")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ButtonLoaderSecondaryTutorial,
                          "Views.tutorial.ButtonLoaderSecondaryTutorial")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewHeaderTutorial,
                          "Views.tutorial.ObjViewHeaderTutorial")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::HeaderTutorial, "Views.tutorial.HeaderTutorial")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewLicenseReview,
                          "Views.tutorial.ObjViewLicenseReview")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::LicenseReview, "Views.tutorial.LicenseReview")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewHand, "Views.tutorial.ObjViewHand")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewGlowFading, "Views.tutorial.ObjViewGlowFading")
