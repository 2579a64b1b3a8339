// The three condition-item shops against the test server: the tiles (pictures by code and the
// pill, units, gem prices, information), buying a pack after its confirmation (the success
// message, the header's stocks and gems, the list reloaded but not rebuilt) and too few gems.
#include "market/views/condition_shops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/purchase_screen_fixture.h"
#include "support/screen_texts.h"
#include "test_server.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"

namespace {

using core::links::Translate;
using Views::shop::ObjViewConditionPrefab;

// Narrows the shared purchase fixture to condition tiles, the type that all three shops use.
class ConditionShopsTest : public PurchaseScreenTest {
 protected:
  std::vector<ObjViewConditionPrefab*> Open(const std::string& scene) {
    return OpenList<ObjViewConditionPrefab>(scene);
  }
  // Reads the tiles now on screen without loading the scene, so a test can compare them with those
  // that Open returned.
  static std::vector<ObjViewConditionPrefab*> Tiles() { return Items<ObjViewConditionPrefab>(); }
};

TEST_F(ConditionShopsTest, EachShopShowsItsPacksWithPicturesUnitsAndGemPrices) {
  struct Shop {
    const char* scene;
    const char* title;
    const char* picture;  // the pictures' prefix
    const char* info;     // the information's title key
  };
  for (const Shop& s : {Shop{"shopTreatments", "Treatments", "Treatments", "treatmentsInfoTitle"},
                        Shop{"shopMoral", "Morale", "Morale", "moraleInfoTitle"},
                        Shop{"shopRests", "Rests", "Rests", "restsInfoTitle"}}) {
    SCOPED_TRACE(s.scene);
    const auto tiles = Open(s.scene);
    ASSERT_EQ(tiles.size(), 3u) << ui.Dump();
    EXPECT_EQ(ui.Read("Title"), s.title);
    const char* units[] = {"1 Unit", "5 Units", "10 Units"};  // one unit reads singular
    // Each picture is named by sheet, shop and pack: the first tile of the treatments shop shows
    // "sprites/ConditionPacks#TreatmentsPack1".
    const std::string sheet = std::string("sprites/ConditionPacks#") + s.picture;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      // Packs are numbered from 1 and tiles from 0, hence i + 1.
      EXPECT_EQ(tiles[i]->Background->sprite, sheet + "Pack" + std::to_string(i + 1));
      EXPECT_EQ(tiles[i]->Pill->sprite, sheet + "Pill");
      EXPECT_EQ(tiles[i]->UnitsText->Text(), units[i]);
      auto* button = tiles[i]->ButtonContainer->GetBehaviour<core::buttons::CustomButtonIcon>();
      ASSERT_NE(button, nullptr);
      EXPECT_NE(button->GetIcon()->sprite->find("GemIcon"), std::string::npos);
    }
    EXPECT_EQ(Label(*tiles[1]->ButtonContainer), "20");
    // The information button opens the shop's explanation.
    ASSERT_TRUE(ui.Click("ConditionPack/Info")) << ui.Dump();
    ui.Frames(3);
    EXPECT_EQ(ui.Read("GeneralPopUp/Window/Title"), Translate(s.info, true));
    // A fatal failure inside a helper only leaves that helper; the macro passes it on and ends the
    // test here.
    ASSERT_NO_FATAL_FAILURE(Shot(std::string(s.scene) + "_info_en"));
    // The pop-up would otherwise cover the tiles in the next screenshot.
    core::ShowPopUp::DestroyIfExists();
    Settle();
    ASSERT_NO_FATAL_FAILURE(Shot(std::string(s.scene) + "_en"));
  }
}

TEST_F(ConditionShopsTest, BuyingAMoralePackAsksThenBuysAndKeepsTheTiles) {
  auto tiles = Open("shopMoral");
  ASSERT_EQ(tiles.size(), 3u);
  // Remembers the second tile's object, to prove after the purchase that the reload refreshed the
  // tiles and did not replace them.
  engine::Handle<engine::Object> kept(&tiles[1]->GetObject());
  EXPECT_EQ(HeaderView().NumMorale->Text(), "3");
  EXPECT_EQ(HeaderView().NumGems->Text(), "350");
  Tap(*tiles[1]->ButtonContainer);
  auto* popUp = Question();
  ASSERT_NE(popUp, nullptr) << ui.Dump();
  EXPECT_EQ(popUp->MessageText->Text(), "Are you sure you want to buy this morale pack?");
  EXPECT_EQ(Label(*popUp->PurchaseBtn), "20");
  ASSERT_NO_FATAL_FAILURE(Shot("shopMoral_confirm_en"));
  // Cleared while the question is open, so the log shows first that asking sends nothing and then
  // exactly what the confirmation sends.
  server_.ClearRequests();
  ui.Frames(5);
  EXPECT_TRUE(RequestsTo("/v1/user/storeMoraleItems").empty());
  Tap(*popUp->PurchaseBtn);
  const auto posts = RequestsTo("/v1/user/storeMoraleItems");
  ASSERT_EQ(posts.size(), 2u);  // the purchase, then the list's reload
  EXPECT_EQ(posts[0].method, "POST");
  // The second tile sends code 2, the pack's number counted from 1.
  EXPECT_EQ(posts[0].form, (std::vector<std::pair<std::string, std::string>>{{"code", "2"}}));
  EXPECT_EQ(posts[1].method, "GET");
  EXPECT_EQ(Message(), Translate("buyMoraleOk", true));
  EXPECT_EQ(Question(), nullptr);
  // The pack of five takes morale from 3 to 8, and its price of 20 takes the gems from 350 to 330.
  EXPECT_EQ(HeaderView().NumMorale->Text(), "8");
  EXPECT_EQ(HeaderView().NumGems->Text(), "330");
  EXPECT_EQ(kept.Get(), &tiles[1]->GetObject());
  EXPECT_EQ(Tiles().size(), 3u);
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(ConditionShopsTest, TooFewGemsOpensTheGemShopPopUpAndNoMessage) {
  testserver::Override o;
  // The refusal is installed for POST alone, so the shop still loads its tiles normally.
  o.status = 400;
  o.body = R"({"status": false, "error": {"code": 140003, "message": "Not enough gems"}})";
  server_.SetOverride("POST", "/v1/user/storeRestsItems", o);
  auto tiles = Open("shopRests");
  ASSERT_EQ(tiles.size(), 3u);
  Tap(*tiles[2]->ButtonContainer);
  ASSERT_NE(Question(), nullptr);
  server_.ClearRequests();
  Tap(*Question()->PurchaseBtn);
  // The error's own code, 140003, decides which pop-up is open; the HTTP status is the same 400
  // for the test's purposes.
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{140003});
  EXPECT_EQ(RequestsTo("/v1/user/storeRestsItems").size(), 1u);  // no reload
  // The success message must not appear, and the stock below stays at 5 because nothing was
  // bought.
  EXPECT_EQ(ui.Find("GeneralTextContent"), nullptr);
  EXPECT_EQ(HeaderView().NumRests->Text(), "5");
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(ConditionShopsTest, TheTreatmentsShopReadsInSpanish) {
  screen_texts::UseLanguage("es");
  for (const char* scene : {"shopMoral", "shopRests"}) {
    ASSERT_EQ(Open(scene).size(), 3u);
    EXPECT_TRUE(screen_texts::ReadsInLanguage());
    ASSERT_NO_FATAL_FAILURE(Shot(std::string(scene) + "_es"));
  }
  // Opened last, so that the same screen also serves to check the confirmation in Spanish.
  const auto tiles = Open("shopTreatments");
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(tiles[0]->UnitsText->Text(), "1 Unidad");
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_NO_FATAL_FAILURE(Shot("shopTreatments_es"));
  Tap(*tiles[0]->ButtonContainer);
  ASSERT_NE(Question(), nullptr);
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_NO_FATAL_FAILURE(Shot("shopTreatments_confirm_es"));
  // The language is shared by the whole process, so English is put back for the tests that follow.
  screen_texts::UseLanguage("en");
}

// The list holds the pack pictures with the pill in the last place, so five entries mean codes 1
// to 4. Code 1 takes index 0; a code of 0, one past the packs or an empty list gives an empty name
// instead of reading out of range.
TEST(ConditionShopRules, PicturesByCodeAndNoneOutsideTheList) {
  const std::vector<std::string> pictures{"p1", "p2", "p3", "p4", "pill"};
  EXPECT_EQ(Views::shop::PackPicture(pictures, 1), "p1");
  EXPECT_EQ(Views::shop::PackPicture(pictures, 4), "p4");
  EXPECT_EQ(Views::shop::PackPicture(pictures, 5), "");  // the pill's place is no pack's
  EXPECT_EQ(Views::shop::PackPicture(pictures, 0), "");
  EXPECT_EQ(Views::shop::PackPicture(pictures, 9), "");
  EXPECT_EQ(Views::shop::PackPicture({}, 1), "");
}

}  // namespace
