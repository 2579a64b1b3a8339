/*
 * Computes eased progress from linear progress and converts curves to and from their names through
 * one table. Only the elastic curves clamp their input; the others apply their formula to whatever
 * they are given.
 */
#include "engine/tween/easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

float OutElastic(float t) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  // Shifting the sine by a quarter period makes it -1 at t = 0, so the curve starts at 0. At t = 1
  // the formula would give about 1.0005, which is why the ends are returned exactly.
  constexpr float p = 0.3f, s = p / 4.f;
  return std::pow(2.f, -10.f * t) * std::sin((t - s) * kTwoPi / p) + 1.f;
}

float InOutElastic(float t) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  constexpr float p = 0.3f * 1.5f, s = p / 4.f;
  // Maps t to -1..1, with one half of the curve on each side of 0; both halves give 0.5 at u = 0.
  float u = t * 2.f - 1.f;
  if (u < 0.f) return -0.5f * std::pow(2.f, 10.f * u) * std::sin((u - s) * kTwoPi / p);
  return 0.5f * std::pow(2.f, -10.f * u) * std::sin((u - s) * kTwoPi / p) + 1.f;
}

struct Named {
  std::string_view name;
  Ease ease;
};
constexpr Named kNames[] = {{"linear", Ease::Linear},
                            {"easeInOutQuad", Ease::EaseInOutQuad},
                            {"easeInCubic", Ease::EaseInCubic},
                            {"easeOutElastic", Ease::EaseOutElastic},
                            {"easeInOutElastic", Ease::EaseInOutElastic}};
}  // namespace

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::EaseInOutQuad:
      // Two parabolas meeting at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::EaseInCubic:
      return t * t * t;
    case Ease::EaseOutElastic:
      return OutElastic(t);
    case Ease::EaseInOutElastic:
      return InOutElastic(t);
  }
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  // Names must match exactly, including case.
  for (const auto& n : kNames)
    if (n.name == name) return n.ease;
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (const auto& n : kNames)
    if (n.ease == ease) return n.name;
  return "linear";
}

}  // namespace engine
