#pragma once

// Text sizes of menus, icon buttons and the dynamic table.
namespace configs {

struct Texts {
  static constexpr int NormalSize = 20;               // menu buttons' texts
  static constexpr int MaxSize = 20;                  // their largest auto-fit size
  static constexpr int MaxSizeCustomButtonIcon = 50;  // an icon button's largest auto-fit size
  static constexpr float FixedCharsOffset = 15.0f;    // width per character of a column title

  struct ScrollTables {
    static constexpr float ScrollingColumnsTextSize = 30.0f;
    static constexpr float ScrollingRowsHeight = 100.0f;
    static constexpr float ScrollingRowsMinWidth = 95.0f;
    static constexpr float ScrollingRowsMarginWidth = 60.0f;
    static constexpr float RowsTitleHeight = 85.0f;
  };
};

}  // namespace configs
