/*
 * Decides on each Update whether a confirm button may be pressed, from the text of its inputs and
 * alerts. Both controls pass that answer to the shared static Apply, which recolours and switches
 * the button. No earlier result is kept, so a changed text counts at the next update.
 */
#include "accounts/validation_buttons.h"

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"

namespace Views::session {
namespace {

// A missing input counts as empty, so an unwired handle keeps the button disabled.
bool Filled(const engine::InputField* input) {
  return input != nullptr && !input->Text().empty();
}

// A missing alert counts as silent, so a control without one depends on its inputs alone.
bool Silent(const engine::Label* alert) {
  return alert == nullptr || alert->Text().empty();
}

}  // namespace

bool ValidationsButtonControl::IsEnabled(const engine::InputField* a, const engine::Label* alertA,
                                         const engine::InputField* b, const engine::Label* alertB) {
  return Filled(a) && Filled(b) && Silent(alertA) && Silent(alertB);
}

bool ValidationsButtonControl::Apply(engine::Button* button, bool enabled,
                                     engine::Color activeColor) {
  // Without children the content is not loaded yet; the next Update tries again.
  if (button == nullptr || button->GetObject().ChildCount() == 0) return false;
  if (engine::Object* background =
          button->GetObject().FindDeepChild(configs::Prefabs::CustomButton::BtnBackground)) {
    if (auto* image = background->GetBehaviour<engine::Image>()) {
      image->color =
          enabled ? activeColor : core::utilities::ColorHelper::ToColor(configs::Colors::GrayBtn);
    }
  }
  // Written only on a change, as this runs every frame.
  if (button->Enabled() != enabled) button->SetEnabled(enabled);
  return true;
}

void ValidationsButtonControl::Update() {
  Apply(ButtonComponent.Get(),
        IsEnabled(EmailInput.Get(), EmailAlert.Get(), PasswordInput.Get(), PasswordAlert.Get()),
        ButtonActiveColor);
}

void NameValidationButtonControl::Update() {
  const engine::InputField* input = TeamNameInput.Get();
  ValidationsButtonControl::Apply(ButtonComponent.Get(),
                                  Filled(input) && Silent(TeamNameAlert.Get()), ButtonActiveColor);
}

}  // namespace Views::session

ENGINE_REGISTER_BEHAVIOUR(Views::session::ValidationsButtonControl,
                          "Views.session.ValidationsButtonControl")
ENGINE_REGISTER_BEHAVIOUR(Views::session::NameValidationButtonControl,
                          "Views.session.NameValidationButtonControl")
