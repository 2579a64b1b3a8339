#pragma once

#include "app_core/configs/config_types.h"

namespace configs {

// Anchors and offsets that make an element fill its parent.
struct CustomActionButtons {
  static constexpr Vec2 AnchorMin{0.0f, 0.0f};
  static constexpr Vec2 AnchorMax{1.0f, 1.0f};
  static constexpr Vec2 OffsetMin{0.0f, 0.0f};
  static constexpr Vec2 OffsetMax{0.0f, 0.0f};
};

}  // namespace configs
