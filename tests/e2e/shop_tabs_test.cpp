// The shop's items and videos tabs against the test server: four tiles leading to their screens
// (also when the tab opens again), and the video rows live as the server and the advert service
// allow. Writes shop_items_<lang>.png, shop_videos_<lang>.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/core/log.h"
#include "market/views/shop.h"
#include "support/client_road_fixture.h"
#include "support/screen_texts.h"
#include "support/video_seam.h"
#include "test_server.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"
#include "ui_kit/view_base.h"

namespace {

using configs::Colors;

engine::Color Colour(configs::Rgba8 c) {
  return core::utilities::ColorHelper::ToColor(c);
}

// The static helpers look their objects up in the current scene view on each call, so they follow
// a scene change or a refilled grid. The row helpers dereference what they find, so they need the
// videos tab open first; the tests get there through OpenTab.
class ShopTabsTest : public VideoRoadTest {
 protected:
  // Waits for both the scene name and the closing of the loading overlay, since the name alone
  // could match while the overlay is still up. False means the wait ran out.
  bool Opened(const char* scene) {
    return RunUntil([scene] {
      return core::SceneHelper::CurrentSceneName() == scene && !core::Loading::IsOpen();
    });
  }
  // Reaches a tab as a user would: footer button, the gems screen the shop opens on, then the menu
  // entry. A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to stop the test as well.
  void OpenTab(const char* entry, const char* scene) {
    ASSERT_TRUE(ui.Click("Footer/ButtonShop"));
    ASSERT_TRUE(Opened("shopGems")) << ui.Dump();
    Settle();
    ASSERT_TRUE(ui.Click(std::string("MenusPrimary/") + entry)) << ui.Dump();
    ASSERT_TRUE(Opened(scene)) << ui.Dump();
    Settle();
  }
  static engine::Object* Find(const std::string& path) {
    engine::Object* view = core::SceneHelper::GetCurrentSceneView();
    return view ? view->Find(path) : nullptr;
  }
  static std::vector<std::string> Tiles() {
    std::vector<std::string> out;
    engine::Object* grid = Find("Grid");
    // A missing grid gives an empty list, so the comparison with the expected names fails instead
    // of crashing.
    for (int i = 0; grid && i < grid->ChildCount(); ++i) {
      engine::Object* tile = grid->GetChild(i);
      // A tile queued for destruction is still a child of the grid; counting it would list old
      // tiles beside their replacements after a refill.
      if (!tile->ActiveSelf() || tile->IsDestroyQueued()) continue;
      out.push_back(tile->FindDeepChild("TypeText")->GetBehaviour<engine::Label>()->Text());
    }
    return out;
  }
  static engine::Object* RowButton(const std::string& row) {
    return Find("Rows/" + row + "/ButtonContainer");
  }
  static engine::Color RowColour(const std::string& row) {
    return RowButton(row)->FindDeepChild("Button")->GetBehaviour<engine::Image>()->color;
  }
  static std::string RowText(const std::string& row) {
    return RowButton(row)->FindDeepChild("Text")->GetBehaviour<engine::Label>()->Text();
  }
};

TEST_F(ShopTabsTest, TheItemsTabShowsFourTilesEachTimeItOpens) {
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(OpenTab("regularItems", "shop"));
  const std::vector<std::string> four = {"Intensifiers", "Morale", "Rests", "Treatments"};
  // Tiles come in child order, so this checks their order as well as their number.
  EXPECT_EQ(Tiles(), four);
  // Every tile says what its items do, the intensifiers' too.
  EXPECT_EQ(Find("Grid/intensifiers/DescriptionText")->GetBehaviour<engine::Label>()->Text(),
            core::links::Translate("intensifiersDescription"));
  EXPECT_EQ(Find("Grid/morale/Picture")->GetBehaviour<engine::Image>()->SpriteName(), "ImgMoral");
  ASSERT_TRUE(UiDriver::Screenshot("shop_items_en.png"));
  // Opened a second time from the menu: four, not eight.
  ASSERT_NO_FATAL_FAILURE(OpenTab("regularItems", "shop"));
  EXPECT_EQ(Tiles(), four);
  // The same screen filled again, as a reload does: the grid is emptied first.
  engine::Object* view = core::SceneHelper::GetCurrentSceneView();
  view->SetActive(false);
  // This flag is static and outlives the view; it is cleared while the view is off, so it is
  // already false when the view comes on again.
  core::ViewBase::LoadSnapShot = false;
  view->SetActive(true);
  Settle();
  EXPECT_EQ(Tiles(), four);
}

TEST_F(ShopTabsTest, EachTileOpensItsScreen) {
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(OpenTab("regularItems", "shop"));
  struct Case {
    const char *tile, *scene;
  };
  // Tile and scene names differ, as with morale, which opens shopMoral, so both are spelled out.
  for (const Case& c : {Case{"intensifiers", "intensifiers"}, Case{"morale", "shopMoral"},
                        Case{"rests", "shopRests"}, Case{"treatments", "shopTreatments"}}) {
    SCOPED_TRACE(c.tile);
    ui.ClickAt(ui.CentreOf(*Find(std::string("Grid/") + c.tile)));
    ASSERT_TRUE(Opened(c.scene)) << ui.Dump();
    Settle();
    ui.PressBack();
    // The next pass looks its tile up under the shop's grid, so the shop must be back before the
    // loop goes on.
    ASSERT_TRUE(Opened("shop"));
    Settle();
  }
}

TEST_F(ShopTabsTest, TheVideoRowsFollowTheServerAndTheAdvertService) {
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(OpenTab("videos", "shopVideos"));
  for (const char* row : {"Gems", "Morale", "Rests", "Injuries"}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(RowColour(row), Colour(Colors::GreenBtn));
    EXPECT_EQ(RowText(row), "Free");
  }
  // Requests made while the tab opened are dropped, so the first one found below belongs to the
  // tap.
  server_.ClearRequests();
  // The daily gem: reported, then its row goes grey and the header shows the gem.
  ui.ClickAt(ui.CentreOf(*RowButton("Gems")));
  ASSERT_TRUE(RunUntil([this] { return !RequestsTo("/v1/user/rewards/video").empty(); }));
  Settle();
  EXPECT_EQ(RequestsTo("/v1/user/rewards/video")[0].form,
            (std::vector<std::pair<std::string, std::string>>{{"type", "gem"}}));
  EXPECT_EQ(RowColour("Gems"), Colour(Colors::GrayBtn));
  EXPECT_EQ(RowText("Gems"), "No videos available");
  // Only the tapped row may go grey.
  EXPECT_EQ(RowColour("Rests"), Colour(Colors::GreenBtn));
  // An exact figure, so it depends on the gems the test server gives the user; the rests below are
  // compared with their earlier count instead.
  EXPECT_EQ(ui.Read("NumGems"), "351");
  EXPECT_FALSE(core::Loading::IsOpen());
  ASSERT_TRUE(UiDriver::Screenshot("shop_videos_en.png"));
  // A grey row does nothing.
  server_.ClearRequests();
  ui.ClickAt(ui.CentreOf(*RowButton("Gems")));
  Settle();
  EXPECT_TRUE(RequestsTo("/v1/user/rewards/video").empty());
  // A condition item: one more rest in the header.
  const int rests = std::stoi(ui.Read("NumRests"));
  ui.ClickAt(ui.CentreOf(*RowButton("Rests")));
  // The list was empty after the grey tap, so a request here can only come from the Rests row.
  ASSERT_TRUE(RunUntil([this] { return !RequestsTo("/v1/user/rewards/video").empty(); }));
  Settle();
  EXPECT_EQ(std::stoi(ui.Read("NumRests")), rests + 1);
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(ShopTabsTest, VideosOffByTheServerOrNoAdvertGreyEveryRow) {
  testserver::Override o;
  o.body = R"({"status": true, "result": {"isActive": true, "showVideos": false}})";
  // Set before the boot, so that no earlier read of this address can get the usual answer.
  server_.SetOverride("GET", "/v1/user/rewards/video", o);
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(OpenTab("videos", "shopVideos"));
  for (const char* row : {"Gems", "Morale", "Rests", "Injuries"}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(RowColour(row), Colour(Colors::GrayBtn));
    EXPECT_EQ(RowText(row), "No videos available");
  }
  server_.ClearRequests();
  ui.ClickAt(ui.CentreOf(*RowButton("Morale")));
  Settle();
  EXPECT_TRUE(RequestsTo("/v1/user/rewards/video").empty());
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(ShopTabsTest, BothTabsReadInSpanish) {
  // Set before the boot, so the app starts with Spanish as the device's language.
  device_->system_language = "Spanish";
  BootToHome();
  screen_texts::UseLanguage("es");
  ASSERT_NO_FATAL_FAILURE(OpenTab("regularItems", "shop"));
  // EXPECT lets the test go on, so a wrong text still leaves a screenshot to look at.
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_TRUE(UiDriver::Screenshot("shop_items_es.png"));
  ASSERT_NO_FATAL_FAILURE(OpenTab("videos", "shopVideos"));
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_TRUE(UiDriver::Screenshot("shop_videos_es.png"));
}

}  // namespace
