// The intensifiers screen against the test server: the rows (name, picture by code, pack size,
// gem price, information), buying a pack after its confirmation, twice, the success message and
// the header, too few gems, the pop-up about intensifiers and the rows' rules.
#include "training/views/intensifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "support/purchase_screen_fixture.h"
#include "support/screen_texts.h"
#include "test_server.h"
#include "training/repositories/warm_ups_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"

namespace {

using core::links::Translate;
using Views::intensifiers::ObjViewIntensifierPrefab;

class IntensifiersTest : public PurchaseScreenTest {
 protected:
  // Opens the screen and hands back its rows in list order; the tests pick rows by index, so they
  // check the size first. Rows() reads the items without opening anything, which lets a test
  // compare them with the ones it got here.
  std::vector<ObjViewIntensifierPrefab*> Open() {
    return OpenList<ObjViewIntensifierPrefab>("intensifiers");
  }
  static std::vector<ObjViewIntensifierPrefab*> Rows() { return Items<ObjViewIntensifierPrefab>(); }
};

TEST_F(IntensifiersTest, RowsShowNamePicturePackAndPrice) {
  const auto rows = Open();
  ASSERT_EQ(rows.size(), 7u) << ui.Dump();
  EXPECT_EQ(ui.Read("Title"), "Intensifiers");
  struct Expected {
    const char* name;
    const char* picture;
    const char* pack;
    const char* price;
  };
  // The order is that of the list, as row i is compared with entry i. The picture is not always
  // the name: "Ice Man" has a space and "IceMan" has none, and "Golden wrist" also changes a
  // capital.
  const Expected expected[] = {
      {"Magician", "Magician", "3 Intensifiers", "15"},
      {"Rebounder", "Rebounder", "3 Intensifiers", "20"},
      {"Guardian", "Guardian", "3 Intensifiers", "25"},
      {"Ice Man", "IceMan", "3 Intensifiers", "30"},
      {"Stealer", "Stealer", "3 Intensifiers", "35"},
      {"Inside Master", "InsideMaster", "5 Intensifiers", "40"},
      {"Golden wrist", "GoldenWrist", "3 Intensifiers", "45"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(rows[i]->TypeText->Text(), expected[i].name);
    // The part before # is the same for each row and the part after it is the picture, as in
    // "sprites/SpriteIntensifiers#IceMan".
    EXPECT_EQ(rows[i]->IconImage->sprite,
              std::string("sprites/SpriteIntensifiers#") + expected[i].picture);
    EXPECT_EQ(rows[i]->CumulativeText->Text(), expected[i].pack);
    EXPECT_EQ(Label(*rows[i]->ButtonContainer), expected[i].price);
  }
  ASSERT_NO_FATAL_FAILURE(Shot("intensifiers_en"));
  // The information button: the name and the description.
  Tap(*rows[5]->InfoContainer);
  EXPECT_EQ(ui.Read("GeneralPopUp/Window/Title"), "Inside Master");
  EXPECT_EQ(Message(), Translate("fieldGoalsSpecialInfo", true));
  // The information pop-up and the one about intensifiers are both looked up under
  // GeneralPopUp/Window, so the first is closed before the second opens.
  core::ShowPopUp::DestroyIfExists();
  Settle();
  // The pop-up about intensifiers.
  ASSERT_TRUE(ui.Click("About")) << ui.Dump();
  Settle();
  EXPECT_NE(ui.Find("GeneralPopUp/Window/PopupContent/IntensifierPopUp"), nullptr) << ui.Dump();
  EXPECT_EQ(ui.Read("GeneralPopUp/Window/PopupContent/IntensifierPopUp/Text"),
            Translate("intensifiersAbout", true));
  ASSERT_NO_FATAL_FAILURE(Shot("intensifiers_about_en"));
}

TEST_F(IntensifiersTest, EachPurchaseFollowsItsOwnConfirmation) {
  const auto rows = Open();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(HeaderView().NumGems->Text(), "350");
  // Reads the repository anew at each call, so it sees the total after each purchase. The code
  // belongs to row 5, "Inside Master", and the result stays 0 if no entry has that code.
  const auto owned = [] {
    int total = 0;
    for (const auto& kind : repositories::trainings::IntensifiersRepository::Instance().GetAll())
      if (kind.Code == "fieldGoalsSpecial") total = kind.WarmUpCumulative.Total;
    return total;
  };
  EXPECT_EQ(owned(), 0);
  // Two passes show that the second purchase needs its own question and adds to the first: gems go
  // 350, 310, 270 and the owned total 0, 5, 10.
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    // Emptied in each pass, so the counts of one request below cover this purchase alone.
    server_.ClearRequests();
    Tap(*rows[5]->ButtonContainer);
    auto* popUp = Question();
    ASSERT_NE(popUp, nullptr) << ui.Dump();
    EXPECT_EQ(popUp->MessageText->Text(), "Are you sure you want to buy this intensifier?");
    EXPECT_EQ(Label(*popUp->PurchaseBtn), "40");
    if (n == 1) {
      ASSERT_NO_FATAL_FAILURE(Shot("intensifiers_confirm_en"));
    }
    // Tapping the row only asks; nothing may be sent until the button in the pop-up is tapped.
    EXPECT_TRUE(RequestsTo("/v1/user/intensifiers/buy").empty());
    engine::LogCapture log;
    Tap(*popUp->PurchaseBtn);
    EXPECT_FALSE(log.Contains("KeepAcrossScenes")) << ::testing::PrintToString(log.Lines());
    const auto buys = RequestsTo("/v1/user/intensifiers/buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].form,
              (std::vector<std::pair<std::string, std::string>>{{"code", "fieldGoalsSpecial"}}));
    // One purchase goes with exactly one new request for the list.
    EXPECT_EQ(RequestsTo("/v1/user/intensifiers/configs").size(), 1u);
    EXPECT_EQ(Message(), Translate("buyIntensifiersOk", true));
    EXPECT_EQ(HeaderView().NumGems->Text(), std::to_string(350 - 40 * n));
    EXPECT_EQ(owned(), 5 * n);
    EXPECT_FALSE(core::Loading::IsOpen());
    // The success message is closed so that the next pass finds its own question and message, not
    // these.
    core::ShowPopUp::DestroyIfExists();
    Settle();
  }
  // The rows are not rebuilt.
  EXPECT_EQ(Rows(), rows);
}

TEST_F(IntensifiersTest, TooFewGemsOpensTheGemShopPopUp) {
  testserver::Override o;
  o.status = 400;
  o.body = R"({"status": false, "error": {"code": 140003, "message": "Not enough gems"}})";
  server_.SetOverride("POST", "/v1/user/intensifiers/buy", o);
  const auto rows = Open();
  ASSERT_FALSE(rows.empty());
  Tap(*rows[0]->ButtonContainer);
  ASSERT_NE(Question(), nullptr);
  // Drops what opening the screen requested, so the check below sees only what the refused
  // purchase sends: the list must not be asked for again.
  server_.ClearRequests();
  Tap(*Question()->PurchaseBtn);
  // The code in the server's answer, 140003, has to reach the error pop-up, and it must be the
  // only one open.
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{140003});
  EXPECT_TRUE(RequestsTo("/v1/user/intensifiers/configs").empty());
  EXPECT_EQ(ui.Find("GeneralTextContent"), nullptr);
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(IntensifiersTest, AnEmptyListAndAnUnknownCode) {
  testserver::Override o;
  // A single entry whose code has no picture of its own. Its "items" value of 2 is what the row
  // must show as "2 Intensifiers".
  o.body = R"({"status": true, "result": [{"warmUpConfigId": 9, "code": "mystery",
      "warmUpConfig": {"type": "INTENSIFIER", "price": 10, "items": 2, "stats": {}},
      "warmUpCumulative": {"code": "mystery", "total": 0},
      "warmUpCreating": {"code": "mystery", "total": 0}}]})";
  server_.SetOverride("GET", "/v1/user/intensifiers/configs", o);
  // The list held in App is dropped so that opening the screen has to ask the server and gets the
  // override.
  core::App::IntensifiersConfig = nullptr;
  auto rows = Open();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->IconImage->sprite, "sprites/SpriteIntensifiers#IceMan");  // the first picture
  EXPECT_EQ(rows[0]->CumulativeText->Text(), "2 Intensifiers");
  // The screen is left and the scene helper reset before the second Open, so the empty list is
  // shown by a newly opened screen and not by the one with the "mystery" row.
  core::SceneHelper::LoadScene("home");
  Settle();
  o.body = R"({"status": true, "result": []})";
  server_.SetOverride("GET", "/v1/user/intensifiers/configs", o);
  core::App::IntensifiersConfig = nullptr;
  core::SceneHelper::Reset();
  rows = Open();
  EXPECT_TRUE(rows.empty());
}

TEST_F(IntensifiersTest, TheListAndTheConfirmationReadInSpanish) {
  // Chosen before the screen opens, so the rows are filled in Spanish from the start.
  screen_texts::UseLanguage("es");
  const auto rows = Open();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[5]->CumulativeText->Text(), "5 Intensificadores");
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_NO_FATAL_FAILURE(Shot("intensifiers_es"));
  ASSERT_TRUE(ui.Click("About")) << ui.Dump();
  Settle();
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_NO_FATAL_FAILURE(Shot("intensifiers_about_es"));
  // Closed first, so that the question about the purchase is the pop-up that is read and pictured
  // next.
  core::ShowPopUp::DestroyIfExists();
  Settle();
  Tap(*rows[5]->ButtonContainer);
  ASSERT_NE(Question(), nullptr);
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_NO_FATAL_FAILURE(Shot("intensifiers_confirm_es"));
  // Puts English back, which the other tests' expected texts rely on.
  screen_texts::UseLanguage("en");
}

}  // namespace
