#pragma once

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "engine/ui/geometry.h"
#include "engine/ui/widgets.h"

// The confirm buttons, every frame: nothing until the CustomButton content exists; disabled
// (GrayBtn, no click) while an input is empty or an alert shows text; otherwise enabled in
// ButtonActiveColor.
namespace Views::session {

class ValidationsButtonControl : public core::SceneAgentBase {
 public:
  engine::Handle<engine::InputField> EmailInput;
  engine::Handle<engine::Label> EmailAlert;
  engine::Handle<engine::InputField> PasswordInput;
  engine::Handle<engine::Label> PasswordAlert;
  engine::Handle<engine::Button> ButtonComponent;
  engine::Color ButtonActiveColor;
  ENGINE_FIELDS(EmailInput, EmailAlert, PasswordInput, PasswordAlert, ButtonComponent,
                ButtonActiveColor)

  // Whether a confirm button with these inputs and alerts may be pressed.
  static bool IsEnabled(const engine::InputField* a, const engine::Label* alertA,
                        const engine::InputField* b, const engine::Label* alertB);
  // Colours the button's "Button" and switches its click; false while it has no content.
  static bool Apply(engine::Button* button, bool enabled, engine::Color activeColor);

 protected:
  void Update() override;
};

class NameValidationButtonControl : public core::SceneAgentBase {
 public:
  engine::Handle<engine::InputField> TeamNameInput;
  engine::Handle<engine::Label> TeamNameAlert;
  engine::Handle<engine::Button> ButtonComponent;
  engine::Color ButtonActiveColor;
  ENGINE_FIELDS(TeamNameInput, TeamNameAlert, ButtonComponent, ButtonActiveColor)

 protected:
  void Update() override;
};

}  // namespace Views::session
