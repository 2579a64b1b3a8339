// The menus as the player sees them: the side menu over "home" in English and Spanish, and a
// tabbed screen with its primary and secondary rows. Screenshots go to the test's temporary
// folder; every text on them is drawn whole inside its box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/configs/menu.h"
#include "app_core/utilities/color_helper.h"
#include "engine/render/sprites.h"
#include "engine/ui/components.h"
#include "support/client_road_fixture.h"
#include "support/kit_fixture.h"
#include "support/tabs_fixture.h"
#include "ui_kit/menus/side_menu.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_helper.h"

namespace {

// Fixture for the tests that build their own tabbed screen through the kit and need no booted
// club.
class MenusLookTest : public kit_test::KitTest {
 protected:
  // A failed ASSERT returns only from this helper, so the calling test records the failure and
  // carries on with its later steps.
  static void Shoot(const std::string& name) { ASSERT_TRUE(UiDriver::Screenshot(name + ".png")); }
};

// Home carries the header, which reads the club's data: the side menu is shown over a booted club.
class SideMenuLookTest : public ClientRoadTest {};

// Boots once, then loads home and opens the menu again for each language, so both passes run in
// the same app.
TEST_F(SideMenuLookTest, TheSideMenuOverHomeIsReadableInBothLanguages) {
  PrepareBoot();
  BootToHome();
  struct Case {
    const char* language;
    const char* market;
    const char* fitness;
  };
  for (const Case& c : {Case{"en", "Players market", "Fitness center"},
                        Case{"es", "Mercado de jugadores", "Gimnasio"}}) {
    SCOPED_TRACE(c.language);
    // The language is set before the scene loads and the menu opens, so the texts read below are
    // produced under it.
    core::App::UserLanguage = c.language;
    core::SceneHelper::LoadScene("home", true);
    Settle();
    // An ASSERT here ends the whole test, so a failure in the "en" pass means the "es" pass never
    // runs; the EXPECT checks let it go on.
    ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "home") << ui.Dump();
    EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{}) << ui.Dump();
    auto* side = core::UiHelper::GetView()->GetOrAddBehaviour<core::ShowSideMenu>();
    side->Open();
    ui.Frames(2);
    engine::Object* menu = ui.Find("SideMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ui.Read("SideMenuContent/playersMarket"), c.market);
    EXPECT_EQ(ui.Read("SideMenuContent/fitnessCenter"), c.fitness);
    // The count is the same for both languages, so a change to the menu's entries has to be
    // matched here.
    EXPECT_EQ(menu->FindDeepChild("SideMenuContent")->ChildCount(), 22);
    EXPECT_EQ(kit_test::CutTexts(*menu), std::vector<std::string>{});
    ASSERT_TRUE(UiDriver::Screenshot(std::string("side_menu_") + c.language + ".png"));
    // Closed before the next pass, so the second language starts from a closed menu.
    side->Close();
    ui.Frames(1);
  }
}

TEST_F(MenusLookTest, ATabbedScreenShowsBothRows) {
  core::App::UserLanguage = "en";
  // Selected counts from 1 while GetChild counts from 0: Selected = 2 is checked below as the gold
  // tab at GetChild(1).
  kit_test::AddTabbedScreen("team", {.Primary = configs::Menu::TeamCardPrimary(),
                                     .Secondary = configs::Menu::TeamCardSecondary(),
                                     .Selected = 2});
  core::SceneHelper::LoadScene("team");
  ui.Frames(2);
  ASSERT_EQ(Scene(), "team") << ui.Dump();
  engine::Object* row = ui.Find("ScrollView_TeamCard/MenusPrimary");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetChild(1)->GetBehaviour<engine::Image>()->color,
            core::utilities::ColorHelper::ToColor(configs::Colors::Gold));
  EXPECT_EQ(ui.Read("ScrollView_TeamCard/MenusSecundary/dailyTasks"), "Daily tasks");
  EXPECT_EQ(kit_test::CutTexts(*core::UiHelper::GetView()), std::vector<std::string>{});
  Shoot("tabs_team_card");
  // The click must lead to another view: the secondary row is then looked up under
  // ScrollView_Tasks instead of ScrollView_TeamCard.
  ASSERT_TRUE(ui.Click("ScrollView_TeamCard/MenusSecundary/dailyTasks"));
  ui.Frames(1);
  EXPECT_NE(ui.Find("ScrollView_Tasks/MenusSecundary"), nullptr);
  Shoot("tabs_daily_tasks");
}

// The chosen tab turns gold: an icon drawn in a colour close to it would vanish on it.
TEST_F(MenusLookTest, TheChosenTabKeepsItsIconVisible) {
  core::App::UserLanguage = "en";
  kit_test::AddTabbedScreen("team", {.Primary = configs::Menu::TeamCardPrimary(),
                                     .Secondary = configs::Menu::TeamCardSecondary(),
                                     .Selected = 1});
  core::SceneHelper::LoadScene("team");
  ui.Frames(2);
  ASSERT_EQ(Scene(), "team") << ui.Dump();
  engine::Object* row = ui.Find("ScrollView_TeamCard/MenusPrimary");
  ASSERT_NE(row, nullptr);
  const engine::Color gold = core::utilities::ColorHelper::ToColor(configs::Colors::Gold);
  int chosen = 0;
  for (int i = 0; i < row->ChildCount(); ++i) {
    engine::Object* tab = row->GetChild(i);
    // The chosen tab is recognised by its exact gold background rather than by its index; all
    // other tabs are skipped.
    if (tab->GetBehaviour<engine::Image>()->color != gold) continue;
    ++chosen;
    auto* icon = tab->FindDeepChild("Button_Image")->GetBehaviour<engine::Image>();
    const engine::Color c = engine::SpriteLibrary::Instance().Find(*icon->sprite)->color;
    // The drawn colour is taken as the sprite's colour times the icon's tint, channel by channel,
    // and the absolute differences from gold are summed; alpha is left out. Differences of 0.1,
    // 0.2 and 0.2 give 0.5 and pass, while 0.1 on each channel gives 0.3 and fails.
    const float distance = std::abs(c.r * icon->color->r - gold.r) +
                           std::abs(c.g * icon->color->g - gold.g) +
                           std::abs(c.b * icon->color->b - gold.b);
    EXPECT_GT(distance, 0.4f) << tab->Name() << ": its icon " << *icon->sprite;
  }
  // Without this count the test would pass with no gold tab at all, since the loop would then
  // check no icon.
  EXPECT_EQ(chosen, 1) << ui.Dump();
  Shoot("tabs_team_card_chosen");
}

}  // namespace
