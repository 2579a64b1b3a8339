#pragma once

#include <optional>
#include <string_view>

// The standard easing curves, each mapping 0..1 to 0..1 (elastic ones overshoot in between).
namespace engine {

enum class Ease { Linear, EaseInOutQuad, EaseInCubic, EaseOutElastic, EaseInOutElastic };

float Evaluate(Ease ease, float t);

// "linear", "easeInOutQuad", "easeInCubic", "easeOutElastic", "easeInOutElastic".
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
