// The protections screen against the test server: the offers' rows, the purchase pop-up and its
// confirmation, the header's countdown after a purchase and the pop-up for too few gems.
#include "challenges/views/alarms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/language/language.h"
#include "app_core/utilities/color_helper.h"
#include "engine/scene/object.h"
#include "support/client_road_fixture.h"
#include "test_server.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/obj_view_alarm_content_pop_up.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using configs::Colors;
using core::links::Translate;
using Views::alarms::ObjViewAlarmPrefab;

// Images hold an engine::Color while the Colors constants are Rgba8, so expected colours pass
// through here before the two are compared.
engine::Color Colour(configs::Rgba8 c) {
  return core::utilities::ColorHelper::ToColor(c);
}

// Helpers of the alarms screen. Overrides belong before Open(), because loading the scene is what
// makes the client ask the server. The row pointers are borrowed from the scene and hold only
// until the list is rebuilt.
class AlarmsTest : public ScreensRoadTest {
 protected:
  // Answers with no time left, which takes away the running protection the test server otherwise
  // reports. Call it before Open(), as only later requests meet the override.
  void NoProtection() {
    testserver::Override o;
    o.body = R"({"status": true, "result": {"remainingTime": 0, "lastAlarmUsed": null}})";
    server_.SetOverride("GET", "/v1/user/challenge/challengeAlarm", o);
  }
  // The scene check is an EXPECT because gtest's ASSERT macros need a void function; on a wrong
  // scene the dump is logged and the caller still gets whatever rows are found.
  std::vector<ObjViewAlarmPrefab*> Open() {
    core::SceneHelper::LoadScene("alarms");
    Settle();
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "alarms") << ui.Dump();
    return Rows();
  }
  // Reads the rows from the current scene on each call, so a call after a purchase sees the
  // rebuilt list. Without a Content object the result is empty.
  static std::vector<ObjViewAlarmPrefab*> Rows() {
    std::vector<ObjViewAlarmPrefab*> rows;
    engine::Object* content = core::SceneHelper::GetCurrentSceneView()->FindDeepChild("Content");
    for (int i = 0; content && i < content->ChildCount(); ++i) {
      engine::Object* row = content->GetChild(i);
      // A rebuilt list can still hold its old rows as children until the engine removes them;
      // counting those would show more offers than there are.
      if (row->IsDestroyQueued()) continue;
      EXPECT_EQ(row->Name(), "AlarmPrefab");
      rows.push_back(row->GetBehaviour<ObjViewAlarmPrefab>());
    }
    return rows;
  }
  static core::buttons::CustomButtonIcon& Price(ObjViewAlarmPrefab& row) {
    return *row.ButtonContainer->GetBehaviour<core::buttons::CustomButtonIcon>();
  }
  // A host without a Text child reads as an empty string, so a missing label fails the comparison
  // instead of stopping the run.
  static std::string Label(engine::Object& host) {
    engine::Object* text = host.FindDeepChild("Text");
    return text ? text->GetBehaviour<engine::Label>()->Text() : "";
  }
  // The colour sits on the image of the Button child, not on the container itself, so the host
  // must have that child.
  static engine::Color ButtonColour(engine::Object& host) {
    return host.FindDeepChild("Button")->GetBehaviour<engine::Image>()->color;
  }
  // Found by the content's name, with null when none is open. The purchase question and the gem
  // shop pop-up share this content, so tests tell them apart by message and button.
  Views::challenges::ObjViewAlarmContentPopUp* PopUp() const {
    engine::Object* content = ui.Find("PurchaseAlarmContent");
    return content ? content->GetBehaviour<Views::challenges::ObjViewAlarmContentPopUp>() : nullptr;
  }
  void Tap(engine::Object& o) {
    ui.ClickAt(ui.CentreOf(o));
    Settle();
  }
  // Usable only while the current header is a core::Header, since the cast's result is
  // dereferenced directly.
  static core::ObjViewHeader& HeaderView() {
    return *dynamic_cast<core::Header*>(core::links::CurrentHeader())->ObjViewHeader;
  }
};

// Fixes the order of the offers that the other tests index into: row 0 is the guard, row 2 the two
// days for 40, row 4 the free one. Only the guard is grey, since protection is running.
TEST_F(AlarmsTest, RowsWithTheirLengthsPricesAndGuardGreyWhileProtected) {
  // The time is written days.hours:minutes:seconds with the days left out below one day: two hours
  // read 02:00:00, a full day 1.00:00:00.
  struct Row {
    std::string type;
    const char* time;
    const char* price;
    configs::Rgba8 colour;
    const char* icon;
  };
  const std::string alarm = Translate("alarm") + " ";
  const std::vector<Row> expected = {
      {Translate("securityguard") + " 2 " + Translate("hours", false), "02:00:00", "20",
       Colors::GrayBtn, "Alarm2hIcon"},
      {alarm + "24 " + Translate("hours", false), "1.00:00:00", "5,000", Colors::Blue,
       "Alarm24hIcon"},
      {alarm + "2 " + Translate("days", false), "2.00:00:00", "40", Colors::Blue, "Alarm2dIcon"},
      {alarm + "1 " + Translate("week", false), "7.00:00:00", "120", Colors::Blue, "Alarm7dIcon"},
      {alarm + "0 hour", "00:30:00", "0", Colors::Blue, "Alarm7dIcon"},
      {alarm + "1 hour", "01:00:00", "800", Colors::Blue, "Alarm7dIcon"},
      {alarm + "2 " + Translate("weeks", false), "14.00:00:00", "200", Colors::Blue, "Alarm7dIcon"},
  };
  const auto rows = Open();
  ASSERT_TRUE(UiDriver::Screenshot("alarms_protected_en.png"));
  // Fatal, because the loop below uses the same index for the expected rows.
  ASSERT_EQ(rows.size(), expected.size()) << ui.Dump();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].type);
    ObjViewAlarmPrefab& row = *rows[i];
    EXPECT_EQ(row.TypeText->Text(), expected[i].type);
    EXPECT_EQ(row.AlarmTime->Text(), Translate("remainingTime") + ": " + expected[i].time);
    EXPECT_EQ(Label(*row.ButtonContainer), expected[i].price);
    EXPECT_EQ(ButtonColour(*row.ButtonContainer), Colour(expected[i].colour));
    // Coins or gems, the price shows the gem.
    EXPECT_NE(Price(row).GetIcon()->sprite->find("GemIcon"), std::string::npos);
    // Looks for the icon's name inside the sprite's, so the sprite reference may carry more than
    // the bare name.
    EXPECT_NE(row.IconImage->sprite->find(expected[i].icon), std::string::npos);
    EXPECT_NE(row.ButtonContainer->GetBehaviour<Actions::alarms::ButtonBuyAlarm>(), nullptr);
  }
  // These are translation keys, not texts; the information pop-up shows the translated form.
  EXPECT_EQ(rows[0]->AlarmInfo, "securityguardTextInfo");
  EXPECT_EQ(rows[1]->AlarmInfo, "alarmTextInfo");
  EXPECT_FALSE(core::Loading::IsOpen());
}

// The counterpart of the protected list: with no time left the guard's price turns blue like the
// others.
TEST_F(AlarmsTest, WithoutProtectionEveryPriceIsBlue) {
  NoProtection();
  const auto rows = Open();
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(rows.empty());
  for (ObjViewAlarmPrefab* row : rows)
    EXPECT_EQ(ButtonColour(*row->ButtonContainer), Colour(Colors::Blue));
}

// Follows one purchase through: tap on the row, question, confirmation, request, then the message,
// the header's countdown and the rebuilt list.
TEST_F(AlarmsTest, BuyingAfterConfirmationRestartsTheHeaderAndRebuildsTheList) {
  auto rows = Open();
  ASSERT_GE(rows.size(), 3u);
  // A handle and not a pointer, because the purchase destroys the row: the handle then reads null,
  // which is how the test proves further down that the list was built again.
  engine::Handle<engine::Object> oldRow(&rows[2]->GetObject());
  Tap(*rows[2]->ButtonContainer);
  auto* popUp = PopUp();
  ASSERT_NE(popUp, nullptr) << ui.Dump();
  EXPECT_EQ(popUp->MessageText->Text(), Translate("alarmBuy", true));
  EXPECT_EQ(Label(*popUp->PurchaseBtn), "40");
  ASSERT_TRUE(UiDriver::Screenshot("alarms_purchase_en.png"));
  // The first tap only asks. Nothing may be bought until the pop-up's own button is pressed.
  EXPECT_TRUE(RequestsTo("/v1/user/challenge/buyAlarm").empty());
  Tap(*popUp->PurchaseBtn);
  const auto posts = RequestsTo("/v1/user/challenge/buyAlarm");
  ASSERT_EQ(posts.size(), 1u);
  // Comparing the whole form shows that the offer's id goes alone, with no price or length beside
  // it.
  EXPECT_EQ(posts[0].form,
            (std::vector<std::pair<std::string, std::string>>{{"challengeAlarmConfigId", "3"}}));
  EXPECT_EQ(ui.Read("GeneralPopUp/Window/PopupContent/GeneralTextContent/MessageText"),
            Translate("alarmAdded", true));
  // Two days are 2 x 86,400 = 172,800 seconds. Strictly more must remain, so the bought time has
  // to come on top of the protection already running.
  EXPECT_GT(HeaderView().AlarmTimeToEnd->Remaining(), 172800);
  EXPECT_TRUE(HeaderView().AlarmTimeToEnd->GetObject().ActiveSelf());
  EXPECT_EQ(oldRow.Get(), nullptr);
  // Seven again: the new rows take the place of the old ones and are not added after them.
  EXPECT_EQ(Rows().size(), 7u);
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(AlarmsTest, TheGuardHasItsOwnQuestionAndAFreeOfferIsConfirmedWithFree) {
  auto rows = Open();
  ASSERT_GE(rows.size(), 5u);
  Tap(*rows[0]->ButtonContainer);
  ASSERT_NE(PopUp(), nullptr);
  EXPECT_EQ(PopUp()->MessageText->Text(), Translate("securityguardBuy", true));
  // PopUp() searches by name, so the first question has to be gone before the second is read.
  // Destruction is queued, hence the frames after it.
  engine::Destroy(ui.Find("GeneralPopUp"));
  ui.Frames(2);
  // A tap lands on a point of the screen, so the fifth row must first be scrolled into view; the
  // frames let the scrolling come to rest before its centre is taken.
  ASSERT_TRUE(ui.Scroll("List", {0, 700}));
  ui.Frames(30);
  Tap(*rows[4]->ButtonContainer);
  ASSERT_NE(PopUp(), nullptr) << ui.Dump();
  // The same offer reads differently in its two places: the confirmation says free, the row keeps
  // its 0.
  EXPECT_EQ(Label(*PopUp()->PurchaseBtn), Translate("free", true));
  EXPECT_EQ(Label(*rows[4]->ButtonContainer), "0");
}

// The server refuses the purchase, and the refusal must lead to the gem shop while the stored
// protection stays as it was and no loading overlay remains.
TEST_F(AlarmsTest, TooFewGemsOpensTheGemShopPopUpAndKeepsTheProtection) {
  testserver::Override o;
  o.status = 400;
  o.body = R"({"status": false, "error": {"code": 140003, "message": "Not enough gems"}})";
  server_.SetOverride("POST", "/v1/user/challenge/buyAlarm", o);
  auto rows = Open();
  ASSERT_GE(rows.size(), 3u);
  // Kept from before the purchase, to compare with the stored protection once the refusal has been
  // handled.
  const engine::json::Node before = core::App::ChallengeAlarm;
  Tap(*rows[2]->ButtonContainer);
  ASSERT_NE(PopUp(), nullptr);
  Tap(*PopUp()->PurchaseBtn);
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{140003}) << ui.Dump();
  // Looked up again, since the pop-up now open is another one: its message speaks of gems and its
  // button carries the redirect to the shop.
  auto* gems = PopUp();
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->MessageText->Text(), Translate("popupIngotsContent", true));
  EXPECT_NE(gems->PurchaseBtn->GetBehaviour<redirects::shop::GoShopGems>(), nullptr);
  EXPECT_EQ(core::App::ChallengeAlarm, before);
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(AlarmsTest, TheInformationButtonExplainsItsRow) {
  auto rows = Open();
  ASSERT_FALSE(rows.empty());
  Tap(*rows[0]->GetObject().FindDeepChild("Info"));
  EXPECT_EQ(ui.Read("GeneralPopUp/Window/PopupContent/GeneralTextContent/MessageText"),
            Translate("securityguardTextInfo", true));
}

TEST_F(AlarmsTest, TheHeadersProtectionOpensTheScreen) {
  core::SceneHelper::LoadScene("challenges");
  Settle();
  ASSERT_TRUE(ui.Click("Header/AlarmIcon")) << ui.Dump();
  Settle();
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "alarms");
}

TEST_F(AlarmsTest, ListReadsInSpanish) {
  core::Language::Language::Instance();  // the table first: its reload sets the device's language
  // Set before the screen opens, so that the rows are built with Spanish texts.
  core::App::UserLanguage = "es";
  const auto rows = Open();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0]->TypeText->Text(), "Guardia de seguridad 2 horas");
  ASSERT_TRUE(UiDriver::Screenshot("alarms_protected_es.png"));
  core::App::UserLanguage = "en";
}

}  // namespace
