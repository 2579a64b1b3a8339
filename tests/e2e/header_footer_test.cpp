// The header and footer on real screens against the test game server: what the store's answers
// show, the protection countdown and its end, the menu icon or back button by scene, the offers
// sticker and the economy pop-up; screenshots in English and Spanish.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/resource/template.h"
#include "engine/time/time.h"
#include "support/client_road_fixture.h"
#include "support/kit_fixture.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/footer.h"
#include "ui_kit/header.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using core::SceneHelper;

// These strings serve twice: as the path the test server overrides and as the key Slots() is
// searched by. The two are compared whole, so a path that differs by one character still sets an
// override but empties no slot.
constexpr const char* kTeamInfo = "/v1/user/teamInfo";
constexpr const char* kEconomy = "/v1/user/economy";
constexpr const char* kAlarm = "/v1/user/challenge/challengeAlarm";
constexpr const char* kLevels = "/v1/user/level/refreshStatus";
constexpr const char* kOffers = "/v1/user/storeGemsOffers";
constexpr const char* kConditionItems = "/v1/user/conditionItems";

// The store slot each answer fills.
const std::vector<std::pair<std::string, engine::json::Node*>>& Slots() {
  // Built once, at the first call. The pairs hold the addresses of App's static nodes, not their
  // contents, so Serve can empty a slot through the pointer and the table stays right when an
  // answer replaces the node.
  static const std::vector<std::pair<std::string, engine::json::Node*>> slots{
      {kTeamInfo, &core::App::TeamInfo},    {kEconomy, &core::App::Economy},
      {kAlarm, &core::App::ChallengeAlarm}, {kLevels, &core::App::UserLevels},
      {kOffers, &core::App::GemsOffers},    {kConditionItems, &core::App::ConditionItems}};
  return slots;
}

// `result` must already be valid JSON, since it is spliced in without quotes: "[]" becomes an
// empty list, not a text.
std::string Answer(const std::string& result) {
  return R"({"status": true, "result": )" + result + "}";
}

// The level comes as text so that its digits reach the JSON as written: "7.29" becomes the number
// 7.29, where std::to_string on a double would give 7.290000.
std::string TeamInfo(const char* level) {
  return Answer(R"({"teamName": "Reriv Hoopers", "teamId": 101, "userGeneralLevel": )" +
                std::string(level) + "}");
}

// Coins go out quoted, as a text that may hold a thousands comma, while the locked coins and gems
// are plain numbers. Economy("2,000", 500) gives "coins": "2,000", "lockedCoins": 500, "bills":
// 1250.
std::string Economy(const char* coins, int locked, int gems = 1250) {
  return Answer(R"({"coins": ")" + std::string(coins) + R"(", "lockedCoins": )" +
                std::to_string(locked) + R"(, "bills": )" + std::to_string(gems) + "}");
}

std::string ConditionItems(int morales, int rests, int injuries) {
  return Answer(R"({"morales": {"totalItems": )" + std::to_string(morales) +
                R"(}, "rests": {"totalItems": )" + std::to_string(rests) +
                R"(}, "injuries": {"totalItems": )" + std::to_string(injuries) + "}}");
}

// Only the remaining seconds and the name vary; type, amount and time are the same in each answer.
// The tests expect different icons for "guard1" and "alarm1", so with time left the icon has to
// follow the name, not the "time" of 7200.
std::string Alarm(int seconds, const char* name) {
  return Answer(R"({"remainingTime": )" + std::to_string(seconds) +
                R"(, "lastAlarmUsed": {"challengeAlarmConfigId": 1, "name": ")" + name +
                R"(", "type": "SECURITYGUARD", "amount": 20, "payment": "GEMS", "time": 7200}})");
}

// Holds the bank alone, without the other facilities. The header's maximum comes from "capacity",
// so the 37500 in "coins" must not turn up there.
std::string Bank(int capacity) {
  return Answer(R"({"bank": {"level": 4, "remainingTime": 0, "coins": 37500, "ingots": 0,
    "status": "NORMAL", "capacity": )" +
                std::to_string(capacity) + R"(, "time": 18000}})");
}

// Fixture for the header and footer tests. A test usually calls Serve to set an answer and empty
// its slot, Open to build a screen that reads it, then View to look at the header's parts.
class HeaderFooterTest : public ClientRoadTest {
 protected:
  // The references are dropped before EnsureSystemReferences so that each test starts with its own
  // and not those of the test before. The screen template is registered last, ready for
  // Open("clubOffice").
  void SetUp() override {
    ClientRoadTest::SetUp();
    core::App::SystemReferences = nullptr;
    core::links::EnsureSystemReferences();
    AddFixtureScreen("clubOffice");
    ui.Frames(1);
  }
  // The language is static and outlives the test. Left at "es", it would break later tests that
  // compare English texts such as "No protection".
  void TearDown() override {
    core::App::UserLanguage = "en";
    ClientRoadTest::TearDown();
  }

  // The answer the server gives from now on; by default the slot is emptied too, so that the
  // next read loads it.
  void Serve(const std::string& path, std::string body, bool emptySlot = true) {
    testserver::Override o;
    o.body = std::move(body);
    server_.SetOverride("GET", path, o);
    // With emptySlot false the old answer stays in the store, so the new body is seen only once
    // the code under test asks the server by itself. That is how the tests tell a real refresh
    // from a first load. A path outside the table gets the override alone.
    for (auto& [p, slot] : Slots()) {
      if (p == path && emptySlot) *slot = nullptr;
    }
  }
  // Registers a bare screen with a 320-high bar at the top and a 200-high one at the bottom. The
  // host finds them by the names "HeaderBar" and "FooterBar", so the refs and the children's names
  // must change together. Call it before opening the screen; `name` is put into the JSON
  // unescaped.
  static void AddFixtureScreen(const std::string& name) {
    core::links::ScreenTemplates().push_back(engine::Templates::FromText(
        "tests/" + name, R"({"name": ")" + name + R"(", "rect": {"stretch": true},
          "components": [{"type": "Image", "fields": {"color": "#F4F1EA"}},
                         {"type": "core.ViewBase"},
                         {"type": "core.HeaderFooterHost",
                          "fields": {"HeaderParent": {"ref": "HeaderBar"},
                                     "FooterParent": {"ref": "FooterBar"},
                                     "SelectedFooterButton": "ButtonFacilities"}}],
          "children": [
            {"name": "HeaderBar", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                           "pivot": [0.5, 1], "size": [0, 320]}},
            {"name": "FooterBar", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0],
                                           "pivot": [0.5, 0], "size": [0, 200]}}]})"));
  }
  // Waits for the scene's name to change before settling, because the load need not be over when
  // LoadScene returns. A timeout fails the test but leaves only this helper: the caller's next
  // line still runs.
  void Open(const std::string& scene) {
    SceneHelper::LoadScene(scene);
    ASSERT_TRUE(RunUntil([&] { return SceneHelper::CurrentSceneName() == scene; }));
    Settle();
  }
  // The frames between the two drains let the screen act on the answers that came in, and the
  // second drain takes the requests those frames may have started.
  void Settle() {
    Drain();
    ui.Frames(3);
    Drain();
  }
  // Gives null when there is no current header or when it is of another type.
  static core::Header* CurrentHeader() {
    return dynamic_cast<core::Header*>(core::links::CurrentHeader());
  }
  // Needs a current header. The reference belongs to the header of that moment, so fetch it again
  // after each Open rather than keep it across screens.
  static core::ObjViewHeader& View() {
    core::Header* header = CurrentHeader();
    EXPECT_NE(header, nullptr);
    return *header->ObjViewHeader.Get();
  }
  static std::string Text(const engine::Handle<engine::Label>& label) {
    return label.Get() != nullptr ? label.Get()->Text() : "<none>";
  }
  // Looks at the whole chain of parents: an object that is active itself but sits under a hidden
  // one counts as not shown, and so does a null one.
  static bool Shown(engine::Object* o) { return o != nullptr && o->ActiveInHierarchy(); }
  static std::string AlarmSprite() {
    const engine::Image* icon = View().AlarmIcon.Get();
    return icon != nullptr ? icon->SpriteName() : "<none>";
  }
  // Runs `seconds` of game time, a second per frame, answering requests on the way.
  void RunSeconds(int seconds) {
    // One frame now moves the game clock by a whole second, so a 90-second countdown takes 90
    // frames, not 5,400. Draining after each frame lets an answer arrive before the next second
    // passes.
    engine::Time::UseFixedDelta(1.0);
    for (int i = 0; i < seconds; ++i) {
      engine::FrameLoop::RunFrame();
      Drain();
    }
    // Back to the usual step. Otherwise the three frames of a later Settle would take three
    // seconds off a running countdown.
    engine::Time::UseFixedDelta(1.0 / 60);
  }
  void Shot(const std::string& name) {
    ui.Frames(2);
    ASSERT_TRUE(UiDriver::Screenshot(name + ".png"));
  }
  // Looks for cut texts under the current scene's view; an empty list means that each text fits.
  // The pop-up test checks its own window separately.
  void ExpectNothingCut() {
    engine::Object* view = SceneHelper::GetCurrentSceneView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(kit_test::CutTexts(*view), std::vector<std::string>{});
  }
};

TEST_F(HeaderFooterTest, StoreStatesToHeaderTextsColoursAndIcons) {
  // One server state and what the header must show for it. An empty optional means "not checked in
  // this row". barFill and levelText go together: a row that sets the first must set the second,
  // which is read without a check of its own.
  struct Row {
    const char* what;
    std::vector<std::pair<std::string, std::string>> answers;
    std::optional<float> barFill = {};
    std::optional<std::string> levelText = {};
    std::optional<std::string> coins = {};
    std::optional<bool> coinsRed = {};
    std::optional<std::string> alarmIcon = {};
    std::optional<bool> countdownOn = {};
    std::optional<std::string> maxCoins = {};
    std::optional<std::string> gems = {};
    // Morale, rest and injury items, in that order.
    std::optional<std::vector<std::string>> items = {};
  };
  // The bar fills by the level's fraction: 7.29 gives 0.29, and a whole 7 gives an empty bar. The
  // coins shown are the total less the locked ones: 2,000 - 500 = 1,500, in red.
  const Row rows[] = {
      {.what = "level 7.5",
       .answers = {{kTeamInfo, TeamInfo("7.5")}},
       .barFill = 0.5f,
       .levelText = "Level: 7.5"},
      {.what = "level 7",
       .answers = {{kTeamInfo, TeamInfo("7")}},
       .barFill = 0.0f,
       .levelText = "Level: 7"},
      {.what = "level 7.29",
       .answers = {{kTeamInfo, TeamInfo("7.29")}},
       .barFill = 0.29f,
       .levelText = "Level: 7.29"},
      {.what = "500 of 2,000 coins locked",
       .answers = {{kEconomy, Economy("2,000", 500)}},
       .coins = "1,500",
       .coinsRed = true},
      {.what = "guard1 with 90 s",
       .answers = {{kAlarm, Alarm(90, "guard1")}},
       .alarmIcon = "Alarm2hIcon",
       .countdownOn = true},
      {.what = "no protection",
       .answers = {{kAlarm, Alarm(0, "guard1")}},
       .alarmIcon = "AlarmErrorIcon",
       .countdownOn = false},
      {.what = "bank of 25,000", .answers = {{kLevels, Bank(25'000)}}, .maxCoins = "25K"},
      {.what = "12,345 gems",
       .answers = {{kEconomy, Economy("2,000", 0, 12'345)}},
       .gems = "12,345"},
      {.what = "4 morale, 7 rest and 9 injury items",
       .answers = {{kConditionItems, ConditionItems(4, 7, 9)}},
       .items = std::vector<std::string>{"4", "7", "9"}},
  };
  // Opened once for all the rows. Answers from earlier rows stay in the store, so a row should
  // check only what its own answers decide.
  Open("clubOffice");
  const engine::Color red = core::utilities::ColorHelper::ToColor(configs::Colors::Red);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The slots have to be emptied before LoadHeader; with the previous row's answer still in
    // place there would be nothing to load.
    for (const auto& [path, body] : row.answers) Serve(path, body);
    CurrentHeader()->LoadHeader();
    Settle();
    core::ObjViewHeader& view = View();
    if (row.barFill) {
      Views::ProgressBar* bar = view.ProgressBarV2.Get()->Inner();
      ASSERT_NE(bar, nullptr);
      // Compared with a tolerance because a fraction such as 0.29 has no exact binary form.
      EXPECT_NEAR(bar->FilledImage()->fillAmount, *row.barFill, 1e-4);
      EXPECT_EQ(bar->PercentLabel()->Text(), *row.levelText);
    }
    if (row.coins) {
      EXPECT_EQ(Text(view.NumCoins), *row.coins);
    }
    if (row.coinsRed) {
      EXPECT_EQ(view.NumCoins.Get()->color == red, *row.coinsRed);
    }
    if (row.alarmIcon) {
      EXPECT_EQ(AlarmSprite(), *row.alarmIcon);
    }
    if (row.countdownOn) {
      EXPECT_EQ(Shown(&view.AlarmTimeToEnd.Get()->GetObject()), *row.countdownOn);
      EXPECT_EQ(Shown(&view.AlarmText.Get()->GetObject()), *row.countdownOn);
      // The no-alarm text is the exact opposite of the countdown and its caption: one or the other
      // shows, never both.
      EXPECT_EQ(Shown(&view.NoAlarmsTexts.Get()->GetObject()), !*row.countdownOn);
      if (!*row.countdownOn) {
        EXPECT_EQ(Text(view.NoAlarmsTexts), "No protection");
      }
    }
    if (row.maxCoins) {
      EXPECT_EQ(Text(view.MaxCoins), *row.maxCoins);
    }
    if (row.gems) {
      EXPECT_EQ(Text(view.NumGems), *row.gems);
    }
    if (row.items) {
      EXPECT_EQ((std::vector<std::string>{Text(view.NumMorale), Text(view.NumRests),
                                          Text(view.NumInjuries)}),
                *row.items);
    }
  }
}

// The club's statement and facilities as the server may send them: number texts with dots and
// ",00 ", an integer, and a facility without "status".
TEST_F(HeaderFooterTest, AfterTheBootTheHeaderShowsTheAvailableCoinsAndTheBanksCapacity) {
  PrepareBoot();
  // Here the dot groups thousands and the comma starts the decimals: "5.000,00 " is 5000, and 5000
  // - 1200 leaves the 3,800 expected below. Reading the dot as a decimal point would give 5.
  Serve(kEconomy, Answer(R"({"coins": "5.000,00 ", "lockedCoins": 1200, "bills": 40})"));
  // Only the bank's capacity counts for the maximum: "250.000,00 " is 250000, shown as 250K. The
  // other facilities carry 3000, so a mix-up would show.
  Serve(kLevels, Answer(R"({
    "stadium": {"level": 3, "remainingTime": 0, "coins": "1.500,00 ", "ingots": 0,
                "status": "NORMAL", "capacity": 3000, "time": 14400},
    "coach": {"level": 3, "remainingTime": 0, "coins": "2,500", "ingots": 0, "status": "NORMAL",
              "capacity": 3000, "time": 14400},
    "bank": {"level": 2, "remainingTime": 0, "coins": "13.500", "ingots": 0,
             "capacity": "250.000,00 ", "time": 10800},
    "marketing": {"level": 3, "remainingTime": 0, "coins": 24000, "ingots": 0, "status": "NORMAL",
                  "capacity": 3000, "time": 14400},
    "fa": {"level": 3, "remainingTime": 0, "coins": 24000, "ingots": 0, "status": "NORMAL",
           "capacity": 3000, "time": 14400}})"));
  BootToHome();
  EXPECT_EQ(ui.Read("Economy/NumCoins"), "3,800");
  EXPECT_TRUE(View().NumCoins.Get()->color ==
              core::utilities::ColorHelper::ToColor(configs::Colors::Red));
  EXPECT_EQ(ui.Read("Economy/MaxCoins"), "250K");
}

TEST_F(HeaderFooterTest, CoinsTakeTheTemplateColourAgainOnceNoneAreLocked) {
  // Must equal the colour of the coins label in the header's template; change both together.
  const engine::Color templateColour = engine::Color::Rgba8(0xFF, 0xFF, 0xFF);
  Serve(kEconomy, Economy("2,000", 500));
  Open("clubOffice");
  EXPECT_EQ(Text(View().NumCoins), "1,500");
  EXPECT_FALSE(View().NumCoins.Get()->color == templateColour);

  // The slot keeps the answer with 500 locked, so "2,000" can appear only if UpdateEconomy asks
  // the server again. Clearing the request log first makes the count of one below exact.
  Serve(kEconomy, Economy("2,000", 0), false);
  server_.ClearRequests();
  CurrentHeader()->UpdateEconomy();
  Settle();
  EXPECT_EQ(RequestsTo(kEconomy).size(), 1u);
  EXPECT_EQ(Text(View().NumCoins), "2,000");
  EXPECT_TRUE(View().NumCoins.Get()->color == templateColour);
}

TEST_F(HeaderFooterTest, EconomyPopUpShowsAvailableLockedAndTotal) {
  Serve(kEconomy, Economy("2,000", 500));
  Open("clubOffice");
  ASSERT_TRUE(ui.Click("Header/Economy"));
  ui.Frames(3);
  EXPECT_EQ(ui.Read("AvailableCoinsAmountRow/AvailableCoinsAmount"), "1,500");
  EXPECT_EQ(ui.Read("LockedCoinsAmountRow/LockedCoinsAmount"), "500");
  EXPECT_EQ(ui.Read("TotalCoinsAmountRow/TotalCoinsAmount"), "2,000");
  // Checked on the pop-up itself, with its amounts already filled in.
  EXPECT_EQ(kit_test::CutTexts(*ui.Find("GeneralPopUp")), std::vector<std::string>{});
  Shot("economy_pop_up");
}

TEST_F(HeaderFooterTest, ProtectionCountsDownAcrossScreensAndReloadsAtEachEnd) {
  Serve(kAlarm, Alarm(90, "guard1"));
  Open("clubOffice");
  EXPECT_EQ(AlarmSprite(), "Alarm2hIcon");
  RunSeconds(30);
  // A later screen's header shows what is left of the same answer, not its 90 seconds.
  Open("home");
  // 90 seconds less the 30 run leaves about 60; the bounds allow for the frames spent on opening
  // the screen. A countdown begun anew from the stored answer would be near 90.
  const int left = View().AlarmTimeToEnd.Get()->Remaining();
  EXPECT_GE(left, 58);
  EXPECT_LE(left, 61);

  // At the end the no-alarm text shows and the alarm is asked for once; the fresh answer
  // re-arms the countdown, whose end is shown again.
  Serve(kAlarm, Alarm(20, "alarm1"), false);
  server_.ClearRequests();
  // One second past the end is enough to trigger the reload, yet well short of the new 20 seconds,
  // so exactly one request is due.
  RunSeconds(left + 1);
  EXPECT_EQ(RequestsTo(kAlarm).size(), 1u);
  EXPECT_EQ(AlarmSprite(), "Alarm24hIcon");
  EXPECT_TRUE(Shown(&View().AlarmTimeToEnd.Get()->GetObject()));

  Serve(kAlarm, Alarm(0, "alarm1"), false);
  server_.ClearRequests();
  // Outlasts the 20 seconds armed above. The answer now has no time left, so nothing is counted
  // down again and the single request stays single.
  RunSeconds(22);
  EXPECT_EQ(RequestsTo(kAlarm).size(), 1u);
  EXPECT_TRUE(Shown(&View().NoAlarmsTexts.Get()->GetObject()));
  EXPECT_EQ(Text(View().NoAlarmsTexts), "No protection");
  EXPECT_EQ(AlarmSprite(), "AlarmErrorIcon");
}

// A protection the server keeps a second from its end: the header asks again only after waits
// that grow (1, 2, 4 seconds ...), not at every answer.
TEST_F(HeaderFooterTest, AProtectionKeptASecondFromItsEndIsAskedForAfterGrowingWaits) {
  Serve(kAlarm, Alarm(1, "guard1"));
  Open("clubOffice");
  server_.ClearRequests();
  RunSeconds(10);
  // With waits of 1, 2 and 4 seconds, about three requests fit into ten seconds; the bounds leave
  // one either way. Asking at every answer would come to about ten.
  EXPECT_GE(RequestsTo(kAlarm).size(), 2u);
  EXPECT_LE(RequestsTo(kAlarm).size(), 4u);
}

TEST_F(HeaderFooterTest, MenuIconOnHomeBackButtonElsewhere) {
  Open("home");
  EXPECT_TRUE(Shown(View().MenuIcon.Get()));
  EXPECT_FALSE(Shown(View().GoBack.Get()));
  // Leaves the side menu open on purpose: the end of the test checks that it is gone after leaving
  // home and coming back.
  ASSERT_TRUE(ui.Click("Header/MenuIcon"));
  ui.Frames(2);
  ASSERT_NE(ui.Find("SideMenu"), nullptr);

  Open("clubOffice");
  EXPECT_FALSE(Shown(View().MenuIcon.Get()));
  EXPECT_TRUE(Shown(View().GoBack.Get()));

  ASSERT_TRUE(ui.Click("Header/GoBack"));
  // The click only starts the way back, so the scene's name is awaited before the header is read.
  ASSERT_TRUE(RunUntil([] { return SceneHelper::CurrentSceneName() == "home"; }));
  Settle();
  EXPECT_TRUE(Shown(View().MenuIcon.Get()));
  EXPECT_FALSE(Shown(View().GoBack.Get()));
  EXPECT_EQ(ui.Find("SideMenu"), nullptr);
}

TEST_F(HeaderFooterTest, OffersStickerShowsTheActiveOffers) {
  // `amount` is checked even when the sticker is hidden: with no offers the label must still be
  // set to "0".
  struct Case {
    const char* screen;
    std::string offers;
    bool sticker;
    const char* amount;
  };
  const Case cases[] = {
      {"threeOffers", Answer(R"([{"code": "a"}, {"code": "b"}, {"code": "c"}])"), true, "3"},
      {"noOffers", Answer("[]"), false, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Each case has a screen of its own, so its footer is built after the offers are served and
    // shows nothing of the case before.
    AddFixtureScreen(c.screen);
    Serve(kOffers, c.offers);
    Open(c.screen);
    auto* footer = dynamic_cast<core::Footer*>(core::links::CurrentFooter());
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(Shown(footer->OffersSticker.Get()), c.sticker);
    EXPECT_EQ(footer->OffersAmount.Get()->Text(), c.amount);
  }
}

TEST_F(HeaderFooterTest, LooksInEnglishAndSpanish) {
  Serve(kTeamInfo, TeamInfo("7.29"));
  Serve(kEconomy, Economy("2,000", 500));
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    // Set before Open, so that the screens are built with their texts in this language.
    core::App::UserLanguage = language;
    Open("home");
    ExpectNothingCut();
    Shot(std::string("header_home_") + language);
    Open("clubOffice");
    EXPECT_TRUE(Shown(View().GoBack.Get()));
    EXPECT_TRUE(Shown(&View().AlarmTimeToEnd.Get()->GetObject()));
    ExpectNothingCut();
    Shot(std::string("header_screen_") + language);
  }
  // The loop ends on the Spanish clubOffice screen, which is still open here, so these texts are
  // the Spanish ones.
  EXPECT_EQ(ui.Read("Footer/ButtonHome/Text"), "Inicio");
  EXPECT_EQ(Text(View().AlarmText), "Protección");
}

}  // namespace
