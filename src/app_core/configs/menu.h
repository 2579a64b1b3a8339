#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app_core/configs/config_types.h"
#include "app_core/obj_base.h"

// The option tables of the screens' menu rows: a primary row links the sibling screens of an
// area (each button with a picture), a secondary row switches the tab panels of one screen.
// Each table is built on its first use and never changed.
namespace configs {

struct Menu {
  // An option of a primary row.
  struct MenuOptions : core::ObjBase {
    std::string Key;        // language key of the label; also the button's name
    std::string Action;     // full class name of the button's behaviour
    std::string ImagePath;  // name of the button's picture
    MenuOptions() = default;
    MenuOptions(std::string key, std::string action, std::string imagePath)
        : Key(std::move(key)), Action(std::move(action)), ImagePath(std::move(imagePath)) {}
    OBJ_FIELDS(core::ObjBase, Key, Action, ImagePath)
  };

  // An option of a secondary row: its Action is the feature's tab action, it has no picture.
  struct MenuOptionSecundary : MenuOptions {
    std::string TabName;  // the tab panel inside the screen
    MenuOptionSecundary() = default;
    MenuOptionSecundary(std::string key, std::string action, std::string tabName)
        : MenuOptions(std::move(key), std::move(action), ""), TabName(std::move(tabName)) {}
    OBJ_FIELDS(MenuOptions, TabName)
  };

  using Primary = std::vector<MenuOptions>;
  using Secondary = std::vector<MenuOptionSecundary>;

  // Where a primary button's picture sits inside the button.
  static constexpr Vec2 AnchorMin{0.0f, 0.0f};
  static constexpr Vec2 AnchorMax{1.0f, 1.0f};
  static constexpr Vec2 OffsetMin{0.0f, 35.0f};
  static constexpr Vec2 OffsetMax{0.0f, -15.0f};

  static const Primary& TeamCardPrimary();
  static const Primary& BoxScorePrimary();
  static const Primary& ShopPrimary();
  static const Primary& ChallengesPrimary();
  static const Primary& BattlePrimary();
  static const Primary& PlayersMarketAuctionPrimary();

  static const Secondary& TeamCardSecondary();
  static const Secondary& PlayerCardInMyTeamSecundary();
  static const Secondary& PlayerCardNotInMyTeamSecundary();
  static const Secondary& GameOrderSecundary();
  static const Secondary& BoxScoreSecundary();
  static const Secondary& BoxScoreChallengeSecundary();
  static const Secondary& PlayersMarketAuctionSecundary();
};

}  // namespace configs
