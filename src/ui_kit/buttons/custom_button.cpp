/*
 * Fills a host object with an instance of a registry template and looks its parts up by name
 * whenever a colour, a text or the icon changes. The setters therefore work only after a
 * successful Load, and what they changed is gone after the next one, which builds a fresh
 * instance. The icon variant keeps its sprite choice in fields and applies it once the base Load
 * has built the button.
 */
#include "ui_kit/buttons/custom_button.h"

#include <exception>

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/texts.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "ui_kit/ui_links.h"
#include "ui_kit/view_base.h"

namespace core::buttons {

using utilities::ColorHelper;

void CustomButton::SetPrefab() {
  PrefabPathAndName = links::RegistryTemplate("CustomButton");
}

void CustomButton::Load(std::string_view text, configs::Rgba8 colour, bool translate) {
  // A virtual call: the icon variant picks its own template here, and the rest of Load serves both
  // classes.
  SetPrefab();
  Btn = &GetObject();
  DestroyChildren(Btn.Get());
  // Cleared before anything can fail: after an early return Element finds no instance, so the
  // setters do nothing instead of changing the old button.
  BtnPrefab = nullptr;
  if (!PrefabPathAndName) {
    engine::LogError("custom button: no template for " + GetObject().Path());
    return;
  }
  engine::Object* instance = engine::Templates::Instantiate(PrefabPathAndName, Btn.Get());
  if (instance == nullptr) return;
  BtnPrefab = instance;
  SetColor(colour);
  SetText(text, translate);
  StretchOverParent(*instance);
}

// Null before a successful Load and when the template has no such part, so callers check the
// result.
engine::Object* CustomButton::Element(std::string_view name) const {
  engine::Object* instance = BtnPrefab.Get();
  return instance ? instance->FindDeepChild(name) : nullptr;
}

void CustomButton::SetColor(configs::Rgba8 colour) {
  if (engine::Object* o = Element(configs::Prefabs::CustomButton::BtnBackground))
    if (auto* image = o->GetBehaviour<engine::Image>()) image->color = ColorHelper::ToColor(colour);
}

// A null behaviour counts as disabled and gives grey.
void CustomButton::SetColorIfDisabled(const engine::Behaviour* behaviour, configs::Rgba8 colour) {
  SetColor(behaviour != nullptr && behaviour->Enabled() ? colour : configs::Colors::GrayBtn);
}

void CustomButton::SetTextColor(configs::Rgba8 colour) {
  if (engine::Object* o = Element(configs::Prefabs::CustomButton::BtnText))
    if (auto* label = o->GetBehaviour<engine::Label>()) label->color = ColorHelper::ToColor(colour);
}

void CustomButton::SetText(std::string_view text, bool translate) {
  if (engine::Object* o = Element(configs::Prefabs::CustomButton::BtnText))
    if (auto* label = o->GetBehaviour<engine::Label>())
      label->SetText(translate ? links::Translate(text, true) : std::string(text));
}

namespace {
constexpr float kSmallCellIconLeft = 6;
constexpr float kSmallCellIconSize = 40;
}  // namespace

void CustomButton::FitInSmallCell() {
  FitTextInCell(kSmallCellIconLeft);
}

// The upper offsets are negative because they run inwards from the right and top edges; the right
// margin stays 6 whatever `left` is.
void CustomButton::FitTextInCell(float left) {
  if (engine::Object* o = Element(configs::Prefabs::CustomButton::BtnText)) {
    engine::RectTransform rt = engine::RectTransform::Of(*o);
    rt.SetOffsetMin({left, 4});
    rt.SetOffsetMax({-kSmallCellIconLeft, -4});
    if (auto* label = o->GetBehaviour<engine::Label>()) label->minFontSize = 12;
  }
}

// AnimatePress is read only here, so changing it later has no effect until the next enabling. An
// Animator that is already set is kept.
void CustomButton::OnEnable() {
  if (!AnimatePress) return;
  // The engine's button has no transition or keyboard navigation to set; the press animation
  // is the animator's, playing the registry's controller.
  engine::Object& host = Host();
  host.GetOrAddBehaviour<engine::Button>();
  if (!Animator) Animator = host.GetOrAddBehaviour<engine::Animator>();
  AnimatorController = links::ButtonPresserAnimation();
}

void CustomButton::OnDestroy() {
  engine::Destroy(&Host());
}

void CustomButtonIcon::SetPrefab() {
  PrefabPathAndName = links::RegistryTemplate("CustomButtonIcon");
}

void CustomButtonIcon::SetIcon(std::string_view spriteName, std::string_view image) {
  _spriteName = std::string(spriteName);
  _spriteImage = std::string(image);
}

engine::Image* CustomButtonIcon::GetIcon() const {
  engine::Object* o = Element(configs::Prefabs::CustomButtonIcon::Icon);
  return o ? o->GetBehaviour<engine::Image>() : nullptr;
}

void CustomButtonIcon::Load(std::string_view text, configs::Rgba8 colour, bool translate) {
  CustomButton::Load(text, colour, translate);
  // Null also when the base Load failed, which has logged its own error by then.
  engine::Object* icon = Element(configs::Prefabs::CustomButtonIcon::Icon);
  if (icon == nullptr) return;
  // Unset names and exceptions thrown while fetching the sprite end in the same handler: the icon
  // is hidden, and the button keeps its text and colour.
  try {
    if (_spriteName.empty() || _spriteImage.empty())
      throw exceptions::MissingValueException("icon sheet or name");
    if (auto* image = icon->GetBehaviour<engine::Image>())
      image->SetSprite(utilities::VarHelper::GetSpriteImage(_spriteName, _spriteImage));
  } catch (const std::exception& e) {
    engine::LogError("custom button: no icon for " + GetObject().Path() + ": " + e.what());
    icon->SetActive(false);
  }
}

// Only caps the label's largest font size; the alignment is left as it is.
void CustomButtonIcon::CenterAndReduceText() {
  if (engine::Object* o = Element(configs::Prefabs::CustomButton::BtnText))
    if (auto* label = o->GetBehaviour<engine::Label>())
      label->maxFontSize = configs::Texts::MaxSizeCustomButtonIcon;
}

// Hides the base method without overriding it: called through a CustomButton pointer, the base
// version runs and leaves the icon alone.
void CustomButtonIcon::FitInSmallCell() {
  // The template is laid out for a wide button; in a table cell its icon would cover the text.
  if (engine::Object* icon = Element(configs::Prefabs::CustomButtonIcon::Icon)) {
    engine::RectTransform rt = engine::RectTransform::Of(*icon);
    // Anchored to the left edge over the full height, so the width below is absolute and the
    // height relative: in a cell 60 high the icon is 60 - 12 = 48 high, with 6 free above and
    // below.
    rt.SetAnchors({0, 0}, {0, 1});
    rt.SetPivot({0, 0.5f});
    rt.SetAnchoredPosition({kSmallCellIconLeft, 0});
    rt.SetSizeDelta({kSmallCellIconSize, -2 * kSmallCellIconLeft});
  }
  // Left margin, icon and gap: 6 + 40 + 6 = 52.
  FitTextInCell(2 * kSmallCellIconLeft + kSmallCellIconSize);
}

}  // namespace core::buttons

ENGINE_REGISTER_BEHAVIOUR(core::buttons::CustomButton, "core.buttons.CustomButton")
ENGINE_REGISTER_BEHAVIOUR(core::buttons::CustomButtonIcon, "core.buttons.CustomButtonIcon")
