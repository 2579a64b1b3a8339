#pragma once

#include <string_view>

#include "engine/behaviour/behaviour.h"
#include "engine/scene/object.h"
#include "ui_kit/buttons/custom_button.h"

// What the account screens share: the current screen's own parts and their buttons.
namespace Views::session {

// The first T under `root` (itself included), in tree order; none when there is none.
template <class T>
T* FindInTree(engine::Object* root) {
  if (root == nullptr) return nullptr;
  if (T* found = root->GetBehaviour<T>()) return found;
  for (int i = 0; i < root->ChildCount(); ++i) {
    if (T* found = FindInTree<T>(root->GetChild(i))) return found;
  }
  return nullptr;
}

// The screen shown now: the template screen, else the current view's object.
engine::Object* CurrentScreen();

template <class T>
T* FindInCurrentScreen() {
  return FindInTree<T>(CurrentScreen());
}

// The host's CustomButton, added when missing, loaded with a translated label and colour.
core::buttons::CustomButton* LoadCustomButton(engine::Object* host, std::string_view key,
                                              configs::Rgba8 colour);

}  // namespace Views::session
