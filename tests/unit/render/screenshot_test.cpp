/*
 * Drives the demo screen as a user would and checks what is on it. The fixture instantiates the
 * template and runs two frames before each test, and the tests then find objects by path, click,
 * scroll and advance frames. One test covers the recycling list, the other the pop-up, a
 * screenshot of it and the toast.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/painter.h"
#include "engine/render/ui_renderer.h"
#include "engine/resource/template.h"
#include "engine/ui/demo.h"
#include "engine/ui/widgets.h"
#include "support/engine_test.h"
#include "support/ui_driver.h"

using namespace engine;

namespace {

class DemoScreen : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = Templates::Instantiate(UiDemo::kTemplate);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a root.
    ASSERT_NE(root, nullptr);
    ui.Frames(2);
  }
  UiDriver ui;
  Object* root = nullptr;
};

TEST_F(DemoScreen, ListShowsTwoHundredRowsThroughFewObjects) {
  auto* list = ui.Find("UiDemo/List")->GetBehaviour<ListAdapter>();
  EXPECT_EQ(list->Count(), UiDemo::kRows);
  EXPECT_LE(list->LiveRows(), 12);
  EXPECT_EQ(ui.Read("Content/Row/Name"), "Player 1");
  ui.Scroll("UiDemo/List", {0, 1400});
  // The same path now reads another player, because scrolling changed which rows the few live
  // objects show.
  EXPECT_NE(ui.Read("Content/Row/Name"), "Player 1");
}

TEST_F(DemoScreen, PopupOpensAboveTheListAndTheToastFades) {
  ASSERT_TRUE(ui.Click("Footer/ButtonPopup"));
  EXPECT_EQ(ui.Read("GeneralPopUp/Window/Text"),
            "Drawn at sorting order 999, above the list.\nSigned in as <b>Coach</b> & Co");
  ui.Frames(60);
  const std::string path = ::testing::TempDir() + "ui_demo.png";
  ASSERT_TRUE(TakeScreenshot(path));
  // Reading the file back proves that it is a valid image of the full screen size, not merely that
  // saving reported success.
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 1080);
  EXPECT_EQ(png->h, 1920);
  SDL_FreeSurface(png);
  std::printf("screenshot: %s\n", path.c_str());

  // Inside the window nothing happens; anywhere else the backdrop takes the click and closes the
  // pop-up, so the button beneath it does not open a second one.
  ui.Click("GeneralPopUp/Window/Title");
  ASSERT_NE(ui.Find("GeneralPopUp"), nullptr);
  ui.Click("Footer/ButtonPopup");
  ui.Frames(1);
  EXPECT_EQ(ui.Find("GeneralPopUp"), nullptr);
  EXPECT_NE(ui.Find("Toast"), nullptr);
  ui.Frames(3 * 60);  // 0.5 s in, 2 s shown, 0.55 s out
  EXPECT_EQ(ui.Find("Toast"), nullptr);
}

}  // namespace
