/*
 * Holds compile-time constants only, so including it adds no start-up work. The plain names come
 * first because the nested groups reuse some of them: an alias follows its source, so changing
 * Blue also changes BlueTitle and Speed. Other entries repeat the same numbers without a link and
 * must be changed one by one. The last table pairs colours with thresholds and depends on the
 * order of its entries.
 */
#pragma once

#include <array>

#include "app_core/configs/config_types.h"

// The game's one table of named colours (8-bit red, green, blue, alpha). Every colour that code,
// rather than a template, gives to a text, an image or a bar comes from here.
namespace configs {

struct Colors {
  // Alpha 0 makes it fully transparent, whatever the other three components say.
  static constexpr Rgba8 Clear{0, 0, 0, 0};
  static constexpr Rgba8 Black{0, 0, 0, 255};
  static constexpr Rgba8 White{255, 255, 255, 255};
  static constexpr Rgba8 Red{255, 0, 0, 255};
  static constexpr Rgba8 RedButton{186, 44, 0, 255};
  static constexpr Rgba8 GreyDark{29, 29, 27, 255};
  static constexpr Rgba8 GreyLight{84, 84, 84, 255};
  static constexpr Rgba8 GreyMenuButton{90, 94, 97, 175};
  // Same four numbers as GreyMenuButton but not tied to it. Alpha 175 of 255 is about 0.69, so
  // what lies behind shows through.
  static constexpr Rgba8 Grey{90, 94, 97, 175};
  static constexpr Rgba8 Yellow{239, 182, 98, 255};
  static constexpr Rgba8 YellowAwayTeam{241, 206, 55, 255};
  static constexpr Rgba8 Gold{212, 155, 88, 255};
  static constexpr Rgba8 Blue{64, 104, 163, 255};
  static constexpr Rgba8 BlueLocalTeam{96, 146, 198, 255};
  static constexpr Rgba8 BlueOffer{47, 55, 100, 255};
  static constexpr Rgba8 OrangeBtn{213, 69, 0, 255};
  static constexpr Rgba8 Orange{233, 78, 27, 255};  // E94E1B, the club-name placeholder
  // Trap below is an alias of this and follows a change. Promoted, the store's GreenLetter and
  // GreenOver hold the same numbers written out, and do not.
  static constexpr Rgba8 GreenBtn{125, 161, 44, 255};
  static constexpr Rgba8 GrayBtn{124, 124, 124, 255};
  static constexpr Rgba8 GrayShooter{228, 228, 228, 255};
  static constexpr Rgba8 GrayFacilities{52, 52, 52, 255};
  static constexpr Rgba8 GraySorter{83, 83, 83, 255};
  static constexpr Rgba8 GrayMarketSorter{27, 27, 27, 255};
  static constexpr Rgba8 GreenGameWon{73, 232, 62, 255};
  static constexpr Rgba8 GreenTexts{176, 206, 50, 255};
  static constexpr Rgba8 YellowBtn{229, 173, 56, 255};
  static constexpr Rgba8 ScrollTitle{220, 231, 247, 255};
  static constexpr Rgba8 ScrollEvenRow{30, 32, 36, 255};  // rows 0, 2, ...
  static constexpr Rgba8 ScrollOddRow{38, 40, 42, 255};
  static constexpr Rgba8 ScrollHiglightedRow{6, 101, 255, 255};
  static constexpr Rgba8 HeaderBackground{1, 8, 19, 255};
  static constexpr Rgba8 HeaderBorders{23, 147, 186, 255};
  // Black at 170 of 255, two thirds opaque, so the screen under it stays visible.
  static constexpr Rgba8 TutorialBackground{0, 0, 0, 170};

  // Ten court shades from red to green.
  static constexpr std::array<Rgba8, 10> GameOrderShadows{{
      {197, 29, 21, 180},
      {183, 52, 26, 180},
      {169, 74, 30, 180},
      {156, 97, 35, 180},
      {142, 119, 39, 180},
      {128, 142, 44, 180},
      {114, 164, 48, 180},
      {101, 187, 53, 180},
      {87, 209, 57, 180},
      {73, 232, 62, 180},
  }};

  // All aliases. Each source has to be declared above this point, since a constant's initialiser
  // inside the class sees only earlier members.
  struct ScrollTablesRows {
    static constexpr Rgba8 WhiteNames = White;
    static constexpr Rgba8 BlackNames = Black;
    static constexpr Rgba8 BlueNames = BlueLocalTeam;
    static constexpr Rgba8 BlueTitle = Blue;
    static constexpr Rgba8 BlackRow = Black;
    static constexpr Rgba8 GreyRow = GreyLight;
  };

  // Independent values: CoinsAward equals YellowAwayTeam today, and Relegated equals Pressure, but
  // neither pair is linked.
  struct StandingAwards {
    static constexpr Rgba8 Promoted{125, 161, 44, 255};
    static constexpr Rgba8 CoinsAward{241, 206, 55, 255};
    static constexpr Rgba8 Relegated{203, 0, 10, 255};
  };

  struct Store {
    static constexpr Rgba8 GreenLetter{125, 161, 44, 255};
    static constexpr Rgba8 BlueLetter{39, 52, 102, 255};
  };

  struct RemainingTime {
    static constexpr Rgba8 GreenLetter = GreenGameWon;      // countdown figures
    static constexpr Rgba8 GrayLetter{150, 150, 150, 255};  // countdown unit labels
  };

  struct PlayerPositions {
    static constexpr Rgba8 Pg{0, 102, 255, 255};
    static constexpr Rgba8 Sg{102, 0, 153, 255};
    static constexpr Rgba8 Sf{255, 0, 0, 255};
    static constexpr Rgba8 Pf{0, 0, 153, 255};
    static constexpr Rgba8 C{0, 153, 0, 255};
  };

  // Pressure alone has its own numbers; the other three follow the general colours.
  struct Tactics {
    static constexpr Rgba8 Speed = Blue;
    static constexpr Rgba8 Pressure{203, 0, 10, 255};
    static constexpr Rgba8 Trap = GreenBtn;
    static constexpr Rgba8 Offensive = Orange;
  };

  struct ProgressBarsOver {
    static constexpr Rgba8 Green{183, 205, 68, 255};
    static constexpr Rgba8 GreenOver{125, 161, 44, 255};
  };

  // Must stay above ProgressBarsColors, whose table takes its colours from here.
  struct ProgressBarsPercent {
    static constexpr Rgba8 RedBar{155, 0, 0, 255};
    static constexpr Rgba8 GreenLight{183, 205, 68, 255};
    static constexpr Rgba8 YellowBar = YellowBtn;
    static constexpr Rgba8 GreenBar{135, 227, 0, 255};
  };

  // For a value of 50 the thresholds 101, 100 and 71 are above it and 31 is not, so the last match
  // is 71, yellow. For exactly 71 the last match is 100, light green. Sorted the other way, the
  // last match would be 101 for every value up to 100, and the bar would always be GreenBar.
  struct ProgressBarsColors {
    // Read high to low: the last entry whose threshold is above the value wins, GreenBtn when
    // none is. Below 31 red, 31-70 yellow, 71-99 light green, 100 green, 101 on GreenBtn.
    static constexpr std::array<ColorThreshold, 4> ConditionBarColors{{
        {101, ProgressBarsPercent::GreenBar},
        {100, ProgressBarsPercent::GreenLight},
        {71, ProgressBarsPercent::YellowBar},
        {31, ProgressBarsPercent::RedBar},
    }};
  };
};

}  // namespace configs
