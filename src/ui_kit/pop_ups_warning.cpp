/*
 * Shows a warning that removes itself, driven by tweens that report to its own methods. Create
 * clones the template and calls Load, which writes the text and starts a fade and a scaling. The
 * end of the fade-in starts WaitAndCloseWarning, and the end of the fade-out destroys the object.
 * The tweens are owned by the behaviour and their callbacks hold handles, so a warning destroyed
 * early is not touched again.
 */
#include "ui_kit/pop_ups_warning.h"

#include "app_core/configs/animations.h"
#include "app_core/configs/prefabs.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "ui_kit/ui_links.h"

namespace core {
ShowWarningAndFadeout* ShowWarningAndFadeout::Create(engine::Object& parent, std::string_view text,
                                                     bool translate) {
  engine::TemplateRef source = links::RegistryTemplate(configs::Prefabs::TutorialWarning::Name);
  if (!source) {
    engine::LogError("warning: no TutorialWarning template");
    return nullptr;
  }
  engine::Object* o = engine::Templates::Instantiate(source, &parent);
  if (o == nullptr) return nullptr;
  auto* warning = o->GetBehaviour<ShowWarningAndFadeout>();
  // Without the behaviour nothing would ever fade or remove the clone, so it is destroyed here.
  if (warning == nullptr) {
    engine::LogError("warning: " + source->Path() + " has no ShowWarningAndFadeout");
    engine::DestroyImmediate(o);
    return nullptr;
  }
  warning->Load(text, translate);
  o->SetAsLastSibling();
  o->SetName(std::string(configs::Prefabs::TutorialWarning::Name));
  return warning;
}

void ShowWarningAndFadeout::Load(std::string_view text, bool translate) {
  // A link set beforehand wins; otherwise the holder is looked for on the same object. With
  // neither, the tweens still run and the object still goes, just without text.
  if (!ObjViewTutorialWarning)
    ObjViewTutorialWarning = GetBehaviour<ViewObjectTutorialWarningMessagePrefab>();
  auto* holder = ObjViewTutorialWarning.Get();
  if (holder)
    if (engine::Label* message = holder->WarningMessage.Get())
      message->SetText(translate ? links::Translate(text, true) : std::string(text));
  engine::Object& o = GetObject();
  float from = 0;
  // Fading from the background's own alpha avoids a jump: at 0.5 it goes from 0.5 to 1. Without a
  // background it starts at 0.
  if (holder && holder->ColorBackground) from = holder->ColorBackground->color->a;
  engine::Handle<ShowWarningAndFadeout> self(this);
  using configs::Animations;
  // Lasts two thirds of the scaling below: an appear time of 0.9 s gives 0.6 s. The visible time
  // is counted from the end of this fade, while the scaling may still be running.
  engine::Tweens::Value(o, from, 1,
                        engine::TweenSpec::Over(Animations::WarningBlockAppearTime / 1.5)
                            .WithEase(engine::Ease::EaseInOutQuad)
                            .OwnedBy(this)
                            .Then([self] {
                              if (auto* w = self.Get()) w->WaitAndCloseWarning();
                            }),
                        [self](float a) {
                          if (auto* w = self.Get()) w->UpdateAlphaValue(a);
                        });
  // Grows from half size; the elastic ease swings past 1 before it settles. It has no follow-up,
  // as the fade alone drives the sequence.
  engine::Tweens::Value(o, 0.5f, 1,
                        engine::TweenSpec::Over(Animations::WarningBlockAppearTime)
                            .WithEase(engine::Ease::EaseOutElastic)
                            .OwnedBy(this),
                        [self](float f) {
                          if (auto* w = self.Get()) w->UpdateScaleValue(f);
                        });
}

void ShowWarningAndFadeout::WaitAndCloseWarning() {
  engine::Handle<ShowWarningAndFadeout> self(this);
  using configs::Animations;
  // The delay is the time the warning stays readable before it fades.
  engine::Tweens::Value(GetObject(), 1, 0,
                        engine::TweenSpec::Over(Animations::WarningBlockDisppearTime)
                            .WithDelay(Animations::WarningBlockVisibleTime)
                            .WithEase(engine::Ease::EaseInOutQuad)
                            .OwnedBy(this)
                            .Then([self] {
                              if (auto* w = self.Get()) w->DestroyWarning();
                            }),
                        [self](float a) {
                          if (auto* w = self.Get()) w->UpdateAlphaValue(a);
                        });
}

void ShowWarningAndFadeout::UpdateAlphaValue(float alpha) {
  // The grey is fixed, about 52 of 255 per channel, so the first update replaces the template's
  // colour; only its alpha was used, as the start of the fade.
  _currentColor = {0.203f, 0.203f, 0.203f, alpha};
  if (auto* holder = ObjViewTutorialWarning.Get()) {
    if (engine::Image* bg = holder->ColorBackground.Get()) bg->color = _currentColor;
    if (engine::Label* message = holder->WarningMessage.Get()) message->color = {1, 1, 1, alpha};
  }
}

void ShowWarningAndFadeout::UpdateScaleValue(float scale) {
  GetObject().transform.localScale = {scale, scale, scale};
}

void ShowWarningAndFadeout::DestroyWarning() {
  // Destroys the whole object, background and message included, not just this behaviour.
  engine::Destroy(&GetObject());
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::ViewObjectTutorialWarningMessagePrefab,
                          "core.ViewObjectTutorialWarningMessagePrefab")
ENGINE_REGISTER_BEHAVIOUR(core::ShowWarningAndFadeout, "core.ShowWarningAndFadeout")
