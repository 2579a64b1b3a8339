/*
 * Finds the object that screen code searches in, and makes a host object a loaded button; both
 * give null when there is nothing to work on.
 */
#include "accounts/account_helpers.h"

#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"
#include "ui_kit/view_base.h"

namespace Views::session {

engine::Object* CurrentScreen() {
  if (engine::Object* view = core::SceneHelper::GetCurrentSceneView()) return view;
  core::ViewBase* current = core::links::CurrentView();
  return current != nullptr ? &current->GetObject() : nullptr;
}

core::buttons::CustomButton* LoadCustomButton(engine::Object* host, std::string_view key,
                                              configs::Rgba8 colour) {
  if (host == nullptr) return nullptr;
  // A button already there is reused, so loading a host twice changes its label and adds no second
  // one.
  auto* button = host->GetOrAddBehaviour<core::buttons::CustomButton>();
  button->Load(key, colour, true);
  return button;
}

}  // namespace Views::session
