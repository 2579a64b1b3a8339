/*
 * Copies a text field's edits into stringEdit while the back key is up, and writes that copy back
 * when editing ends with the key down.
 */
#include "ui_kit/input_helper.h"

#include "engine/behaviour/registry.h"
#include "engine/ui/ui_system.h"

namespace core {

void InputHelper::OnCreate() {
  engine::InputField* field = textToSend.Get();
  if (field == nullptr) return;
  // The listeners capture a handle instead of this, so one called after the helper is gone does
  // nothing.
  engine::Handle<InputHelper> self(this);
  _changed = field->onValueChanged.Add([self](const std::string& t) {
    if (InputHelper* h = self.Get()) h->OnEditting(t);
  });
  _ended = field->onEndEdit.Add([self](const std::string& t) {
    if (InputHelper* h = self.Get()) h->OnEndEdit(t);
  });
}

void InputHelper::OnDestroy() {
  if (engine::InputField* field = textToSend.Get()) {
    field->onValueChanged.Remove(_changed);
    field->onEndEdit.Remove(_ended);
  }
}

void InputHelper::OnEditting(const std::string& text) {
  // Changes that arrive with the key down are not recorded.
  if (!engine::Ui::BackDown()) stringEdit = text;
}

void InputHelper::OnEndEdit(const std::string&) {
  if (!engine::Ui::BackDown()) return;
  if (engine::InputField* field = textToSend.Get()) field->SetText(stringEdit);
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::InputHelper, "core.InputHelper")
