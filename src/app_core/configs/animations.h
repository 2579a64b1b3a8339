#pragma once

// Durations (seconds) and speed (degrees per second) of the standard animations.
namespace configs {

struct Animations {
  static constexpr float WarningBlockAppearTime = 0.75f;  // the plain fade-in takes this / 1.5
  static constexpr float WarningBlockVisibleTime = 2.0f;  // delay before the fade-out
  static constexpr float WarningBlockDisppearTime = 0.55f;
  static constexpr float EndlessRotationSpeed = 25.0f;
  static constexpr float ToTargetTime = 2.0f;
  static constexpr float ToRotateTime = 0.5f;
  static constexpr float MoveToTime = 1.0f;
};

}  // namespace configs
