/*
 * Resets the parts of the UI's per-frame work together and checks canvas groups up the parent
 * chain.
 */
#include "engine/ui/ui_system.h"

#include "engine/ui/ui_parts.h"

namespace engine {

void Ui::Reset() {
  detail::ResetInput();
  detail::ResetDrawList();
  detail::ResetTriggers();
  detail::ResetVisibility();
}

// A disabled group blocks nothing, whatever its flag.
bool GroupsAllowInteraction(const Object& object) {
  for (const Object* o = &object; o; o = o->Parent()) {
    for (CanvasGroup* g : o->GetBehaviours<CanvasGroup>())
      if (g->IsActiveAndEnabled() && !g->interactable) return false;
  }
  return true;
}

}  // namespace engine
