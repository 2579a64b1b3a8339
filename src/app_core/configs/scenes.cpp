/*
 * Matches scene names without regard to case and builds a step's scene name from a prefix and its
 * number.
 */
#include "app_core/configs/scenes.h"

#include <algorithm>

#include "engine/core/text.h"

namespace configs {

bool Scenes::SameName(std::string_view a, std::string_view b) {
  return engine::EqualsIgnoreCase(a, b);
}

bool Scenes::IsPublic(std::string_view scene) {
  // Comparing through SameName keeps this lookup case-insensitive too.
  return std::any_of(PublicList.begin(), PublicList.end(),
                     [scene](std::string_view name) { return SameName(name, scene); });
}

std::string Scenes::StepScene(int step) {
  return std::string(StepX) + std::to_string(step);
}

}  // namespace configs
