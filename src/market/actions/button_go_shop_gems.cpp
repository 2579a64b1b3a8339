/*
 * Reuses a pop-up behaviour already on the button's object, so repeated clicks reopen it rather
 * than add another.
 */
#include "market/actions/button_go_shop_gems.h"

#include "engine/behaviour/registry.h"

namespace Actions::shop {

void ButtonGoShopGems::OnClickAction() {
  core::ShopGemsPopup* popUp = GetObject().GetOrAddBehaviour<core::ShopGemsPopup>();
  _popUp = popUp;
  popUp->Open();
}

}  // namespace Actions::shop

ENGINE_REGISTER_BEHAVIOUR(Actions::shop::ButtonGoShopGems, "Actions.shop.ButtonGoShopGems")
