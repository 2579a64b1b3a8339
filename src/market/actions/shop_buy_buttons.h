#pragma once

#include <cstdint>
#include <string>

#include "engine/behaviour/fields.h"
#include "engine/render/sprites.h"
#include "engine/scene/handle.h"
#include "engine/ui/widgets.h"
#include "market/repositories/my_iap_manager.h"
#include "ui_kit/action_base.h"
#include "ui_kit/view_base.h"

namespace Actions::shop {

// Buys a gem product for real money through the purchase service; the server credits it.
// Locked from the tap until its purchase ends (credited, cancelled, declined or failed), so
// that a double tap buys once.
class ButtonBuyGems : public core::ActionBase {
 public:
  std::string ProductId;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, ProductId)

  bool Locked() const { return _locked; }

  // The server credited the pack: one overlay step, "ingotsAdded" on the current screen.
  static void ConsumedOk();
  // When "ingotsAdded" opens: the header's economy and the running offers reloaded.
  static void CallOnOpen();
  // A purchase that ended before the server: the overlay it opened closes; a cancel stays
  // silent, anything else says why.
  static void Failed(repositories::shop::MyIapManager::BuyFailure reason, bool openedLoading);

 protected:
  void OnClickAction() override;

 private:
  bool _locked = false;
};

// Buys a coin pack with gems. Locked from the tap to the server's answer, so that a double tap
// buys once.
class ButtonBuyCoins : public core::ActionBase {
 public:
  std::int32_t ProductId = 0;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, ProductId)

  bool Locked() const { return _locked; }

 protected:
  void OnClickAction() override;

 private:
  void RequestOk();
  bool _locked = false;
};

}  // namespace Actions::shop

namespace Views::shop {

// A stand-alone gem-pack button: placed and filled wherever it is used (no screen places it).
class ShopButton : public ::core::PrefabBase {
 public:
  engine::Handle<engine::Image> ButtonImage;
  engine::Handle<engine::Object> ButtonContainer;
  engine::Handle<engine::Object> Sticker;
  engine::Handle<engine::Label> GemsAmount;
  engine::Handle<engine::Label> GemsType;
  engine::Handle<engine::Label> Price;
  ENGINE_FIELDS(ButtonImage, ButtonContainer, Sticker, GemsAmount, GemsType, Price)

  void SetButtonImage(const engine::Sprite* texture);
  void ShowPopularSticker(bool show);
  void SetItemAmount(const std::string& text);
  void SetItemType(const std::string& text);
  void SetPrice(const std::string& text);

 protected:
  void OnCreate() override;
};

}  // namespace Views::shop
