#pragma once

#include <string_view>

// Scroll and drag distances and speeds.
namespace configs {

struct ScrollsAndDrags {
  // Reserve list background: bottom offset = ExtraBottomSizePerRow * rows - BottomSizeOffset.
  static constexpr float ExtraBottomSizePerRow = -490.0f;
  static constexpr float BottomSizeOffset = 100.0f;
  // Reserve list auto-scroll footer offset: empty, one row, then ReserveRowsOffset per extra row.
  static constexpr float EmptyReserveScrollValue = 303.0f;
  static constexpr float OneRowReserveScrollValue = 638.0f;
  static constexpr float ReserveRowsOffset = 195.0f;
  static constexpr float ContentMinAutoScrollHeight = 540.0f;
  // Normalized scroll position moved per second of frame time.
  static constexpr float AutoScrollConstantVSpeed = 0.75f;
  static constexpr float AutoScrollConstantHSpeed = 1.3f;

  struct ReserveNames {
    static constexpr std::string_view ReserveHeader = "ReserveHeader";
    static constexpr std::string_view ReserveOldPanel = "Res_Panel";
  };
};

}  // namespace configs
