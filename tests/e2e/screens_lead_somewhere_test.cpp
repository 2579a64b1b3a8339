// Screens a player reaches must lead somewhere: the side menu's settings, the start-game screen,
// and the header's back button on the notifications and the profile, in both languages.
#include <gtest/gtest.h>

#include <string>

#include "app_core/app.h"
#include "support/client_road_fixture.h"
#include "support/screen_texts.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using core::SceneHelper;

// Boots to the home screen before every test. The loops below depend on that state: each pass ends
// by asserting that "home" is reached, because the next language starts again from there.
class ScreensLeadSomewhereTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    PrepareBoot();
    // A failed boot is fatal inside a helper, so it has to be turned into a fatal failure here;
    // the test body is then skipped.
    ASSERT_NO_FATAL_FAILURE(BootToHome());
  }
  void TearDown() override {
    // The language is static and outlives the fixture, so a test that ended in Spanish would
    // otherwise hand it to the next one.
    core::App::UserLanguage = "en";
    ClientRoadTest::TearDown();
  }
  // The result is taken before Settle, which runs even when the wait failed, so a caller dumps or
  // photographs a settled screen.
  bool Reaches(const std::string& scene) {
    const bool reached = RunUntil([&] { return SceneHelper::CurrentSceneName() == scene; });
    Settle();
    return reached;
  }
  void Shot(const std::string& name) { ASSERT_TRUE(UiDriver::Screenshot(name + ".png")); }
};

TEST_F(ScreensLeadSomewhereTest, TheSideMenusSettingsOpensTheSettingsScreen) {
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    screen_texts::UseLanguage(language);
    ASSERT_TRUE(ui.Click("Header/MenuIcon"));
    ui.Frames(2);
    ASSERT_NE(ui.Find("SideMenuContent/settings"), nullptr) << ui.Dump();
    // Find above succeeds for a row outside the visible part of the menu, but a click needs it in
    // view, so the list is scrolled first.
    ASSERT_TRUE(ui.Scroll("SideMenuContent", {0, 2000}));
    ui.Frames(10);
    ASSERT_TRUE(ui.Click("SideMenuContent/settings"));
    ASSERT_TRUE(Reaches("settings")) << ui.Dump();
    // Looked up inside the loop, after UseLanguage, so each pass compares with its own language.
    const std::string settings = core::links::Translate("settings", true);
    EXPECT_EQ(ui.Read("Title/SettingsPanelTitle"), settings);
    EXPECT_EQ(ui.Read("Panel/SettingsSectionTitle"), settings);
    EXPECT_EQ(ui.Read("Notifications/NotificationsSection"),
              core::links::Translate("notifications", true));
    EXPECT_TRUE(screen_texts::ReadsInLanguage());
    Shot(std::string("settings_") + language);

    // Its notifications row leads to the switches; the header's back button comes back.
    ASSERT_TRUE(ui.Click("Panel/Notifications"));
    ASSERT_TRUE(Reaches("notificationsSetup"));
    Shot(std::string("notifications_setup_") + language);
    ASSERT_TRUE(ui.Click("Header/GoBack"));
    ASSERT_TRUE(Reaches("settings"));
    // The second step back proves that visiting the switches left "home" still behind the
    // settings.
    ASSERT_TRUE(ui.Click("Header/GoBack"));
    ASSERT_TRUE(Reaches("home"));
  }
}

TEST_F(ScreensLeadSomewhereTest, NotificationsAndProfileGoBackWithTheHeadersButton) {
  for (const char* language : {"en", "es"}) {
    for (const char* scene : {"notifications", "userProfile"}) {
      SCOPED_TRACE(std::string(language) + " " + scene);
      screen_texts::UseLanguage(language);
      // Loaded straight from "home", which makes "home" the screen the back button has to return
      // to.
      SceneHelper::LoadScene(scene);
      ASSERT_TRUE(Reaches(scene));
      EXPECT_TRUE(screen_texts::ReadsInLanguage());
      Shot(std::string(scene) + "_header_" + language);
      ASSERT_TRUE(ui.Click("Header/GoBack")) << ui.Dump();
      ASSERT_TRUE(Reaches("home"));
    }
  }
}

TEST_F(ScreensLeadSomewhereTest, TheStartGameScreenLeadsHome) {
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    screen_texts::UseLanguage(language);
    SceneHelper::LoadScene("startGame");
    ASSERT_TRUE(Reaches("startGame"));
    EXPECT_EQ(ui.Read("Play/Text"), core::links::Translate("play", true));
    EXPECT_TRUE(screen_texts::ReadsInLanguage());
    Shot(std::string("start_game_") + language);
    // Play is the way out here; no back button is used.
    ASSERT_TRUE(ui.Click("Play"));
    ASSERT_TRUE(Reaches("home"));
  }
}

}  // namespace
