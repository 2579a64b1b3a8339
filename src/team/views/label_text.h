#pragma once

#include <string>
#include <utility>

#include "engine/scene/handle.h"
#include "engine/ui/components.h"

namespace Views::team {

// A template's label that may be missing: the text goes in when it is there.
inline void WriteLabel(const engine::Handle<engine::Label>& label, std::string text) {
  if (auto* l = label.Get()) l->SetText(std::move(text));
}

}  // namespace Views::team
