// The live-tree text check of tests/support/screen_texts.h: the rule on single texts, and the
// check on the real client's home screen in both languages.
#include "support/screen_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "app_core/app.h"
#include "engine/scene/object.h"
#include "engine/ui/components.h"
#include "support/client_road_fixture.h"
#include "ui_kit/scene_helper.h"

namespace {

class ScreenTextsTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    PrepareBoot();
    ASSERT_NO_FATAL_FAILURE(BootToHome());
  }
  void TearDown() override {
    core::App::UserLanguage = "en";
    ClientRoadTest::TearDown();
  }
};

TEST_F(ScreenTextsTest, TheRuleOnOneText) {
  struct Case {
    const char* text;
    const char* language;
    bool fault;
  };
  const Case cases[] = {
      {"noNotifications", "en", true},  // a key with a text of its own
      {"noNotifications", "es", true},
      {"You have no notifications", "en", false},
      {"You have no notifications", "es", true},  // English on a Spanish screen
      {"No tienes notificaciones", "es", false},
      {"shooters", "es", true},  // a plain key that reads as English
      {"Shooters", "en", false},
      {"3 challenges", "es", true},  // the number aside
      {"Level 2:", "es", true},
      {"Nivel 2:", "es", false},
      {"NIVEL", "es", false},  // upper-cased by the screen
      {"Ok", "es", false},     // the same in both languages
      {"Argentina", "es", false},
      {"someKeyNobodyWrote", "en", true},  // looks like a key the table lacks
      {"Guest Hoopers", "es", false},      // a club's name
      {"1,200", "es", false},
      {"", "es", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + c.language);
    EXPECT_EQ(!screen_texts::FaultOf(c.text, c.language).empty(), c.fault)
        << screen_texts::FaultOf(c.text, c.language);
  }
}

TEST_F(ScreenTextsTest, ALabelShowingItsKeyFailsTheScreenWithItsPath) {
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  engine::Object* view = core::SceneHelper::GetCurrentSceneView();
  ASSERT_NE(view, nullptr);
  auto* label = view->GetBehavioursInChildren<engine::Label>(false).front();
  const std::string before = label->Text();
  label->SetText("noNotifications");
  const testing::AssertionResult result = screen_texts::ReadsInLanguage();
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find(label->GetObject().Path()), std::string::npos)
      << result.message();
  EXPECT_TRUE(screen_texts::ReadsInLanguage(nullptr, {"noNotifications"}));
  label->SetText(before);
}

}  // namespace
