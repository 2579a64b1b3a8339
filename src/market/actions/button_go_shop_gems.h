#pragma once

#include "engine/scene/handle.h"
#include "ui_kit/action_base.h"
#include "ui_kit/pop_ups_shop_gems.h"

namespace Actions::shop {

// Sends a manager short of gems towards the gem shop: the not-enough-gems pop-up, whose button
// opens "shopGems". Placed wherever a price in gems is above what the club holds.
class ButtonGoShopGems : public core::ActionBase {
 public:
  core::ShopGemsPopup* GetShopGemsPopup() const { return _popUp.Get(); }

 protected:
  void OnClickAction() override;

 private:
  engine::Handle<core::ShopGemsPopup> _popUp;
};

}  // namespace Actions::shop
