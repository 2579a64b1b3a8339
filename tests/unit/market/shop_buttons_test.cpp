/*
 * Follows one button through two clicks: the first, on the market screen, raises a pop-up with a
 * message and its own button, and the second moves on to the shopGems screen.
 */
#include <gtest/gtest.h>

#include "engine/ui/factory.h"
#include "market/actions/button_go_shop_gems.h"
#include "support/kit_fixture.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

class ShopButtonsTest : public kit_test::KitTest {};

TEST_F(ShopButtonsTest, GoShopGemsOpensTheGemsPopUpWhoseButtonLeadsToTheGemShop) {
  // The target screen has to be known before the second click can open it.
  AddScreen("shopGems");
  ShowScreen("market");
  engine::Button* b = engine::CreateButton("Pay", core::links::ScreenCanvas(), "Pay");
  b->GetObject().AddBehaviour<Actions::shop::ButtonGoShopGems>();
  ui.Frames(1);
  ASSERT_TRUE(ui.Click("Pay"));
  // The pop-up's texts are read only after these frames have run.
  ui.Frames(2);
  EXPECT_EQ(ui.Read("PurchaseAlarmContent/MessageText"), "You don't have enough gems");
  EXPECT_EQ(ui.Read("PurchaseAlarmContent/Button"), "Get it");
  ASSERT_TRUE(ui.Click("PurchaseAlarmContent/Button"));
  ui.Frames(3);
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "shopGems");
}

}  // namespace
