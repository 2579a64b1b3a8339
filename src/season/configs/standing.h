#pragma once

#include "engine/scene/transform.h"

namespace configs {

// The award mark: a strip 20 wide along the left edge of the row's first cell.
struct Standing {
  static constexpr engine::Vec2 AnchorMin{0, 0};
  static constexpr engine::Vec2 AnchorMax{0, 1};
  static constexpr engine::Vec2 OffsetMin{0, 0};
  static constexpr engine::Vec2 OffsetMax{20, 0};
};

}  // namespace configs
