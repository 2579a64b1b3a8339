// Every screen reachable from home against a failing server. A row names a screen and the road
// to it; the test opens it once with the demo data, takes the requests it sent from the server's
// log, then answers each of them, one at a time, in every bad way. Whatever the answer, the
// overlay goes within the request's time-out, at most one error pop-up opens, nothing escapes
// into the frame, the back key returns to the screen before, and a normal answer then draws
// the screen. A new screen joins with one row in kRows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app_core/app.h"
#include "engine/core/log.h"
#include "support/look_check.h"
#include "support/screen_texts.h"
#include "support/screen_walk_fixture.h"
#include "test_server.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using std::chrono::milliseconds;

struct Row {
  const char* name;            // the test's name
  std::vector<WalkStep> to;    // from home to the screen before
  const char* from;            // the scene of the screen before
  std::vector<WalkStep> open;  // from there; the last step is the screen's main button
  const char* scene;           // the scene that shows the screen
  const char* drawn;           // a text of the demo data the drawn screen shows
  // Not empty: the element that is the screen, for one shown over the screen before.
  const char* over = "";
  const char* skip = "";  // not empty: why the row cannot pass yet
  // Reads store slots kept once loaded (a blocking reload at the first showing only): a later
  // showing asks nothing, so only the demo data is checked.
  bool storeRead = false;
  // Not empty: a store slot the road changes. Before each case the server's clubs are the demo's
  // again and the slot is emptied, so the screen before reads the demo's data anew.
  const char* reload = "";
};

// Every screen reachable from home. The road to a screen shown inside another (a tab, a step)
// ends with the click that shows it; the screen before is where the back key goes from there.
const std::vector<WalkStep> kTeam{Click("Footer/ButtonTeam")};
const std::vector<WalkStep> kChallenges{Click("BattlesCard")};
const std::vector<WalkStep> kPlayerCard{Click("GoPlayerCardAction")};
const std::vector<WalkStep> kBoxScore{Click("PreviousMatch")};
const std::vector<WalkStep> kWizard{Click("BattleCard")};
const std::vector<WalkStep> kTrainings{Click("GymCard"), Click("GoDailyTrainings")};
const std::vector<WalkStep> kOnePlayerMap{Click("BattlesCard"), Click("Play")};
const std::vector<WalkStep> kOnePlayerCountry = Then(kOnePlayerMap, {Click("CountryLeft/Button")});

const Row kRows[] = {
    // The home's cards, the footer and the header.
    {"regularSeason", {}, "home", {Click("RegularSeasonCard")}, "regularSeason", "H. Herons"},
    {"challenges", {}, "home", kChallenges, "challenges", "Search team: 1,500"},
    {"team", {}, "home", kTeam, "team", "March 05 2020"},
    {"lineUp", {}, "home", {Click("Footer/ButtonLineUp")}, "gameOrder", "Luka Fischer"},
    {"alarms", {}, "home", {Click("Header/AlarmIcon")}, "alarms", "Security guard 2 hours"},
    {"shopGems", {}, "home", {Click("Footer/ButtonShop")}, "shopGems", "4,500"},
    {"assistant", {}, "home", {Click("AssistantCard")}, "assistant", "Assistant's report"},
    {"shopItems",
     {Click("Footer/ButtonShop")},
     "shopGems",
     {Click("MenusPrimary/regularItems")},
     "shop",
     "Intensifiers"},
    {"shopVideos",
     {Click("Footer/ButtonShop")},
     "shopGems",
     {Click("MenusPrimary/videos")},
     "shopVideos",
     "Get 1 for free watching a short video"},
    // The side menu's entries.
    {"myMatches", {}, "home", SideMenu("myMatches"), "myMatches", "Harbor Herons"},
    {"schedule", {}, "home", SideMenu("scheduler"), "schedule", "There are no games today"},
    {"standing", {}, "home", SideMenu("standing"), "standing", "0.667"},
    {"statsSelector", {}, "home", SideMenu("stats"), "statsSelector", "Reriv Ezivaz stats"},
    {"roster", {}, "home", SideMenu("roster"), "roster", "Marcus Okafor"},
    {"battles", {}, "home", SideMenu("battles"), "battles", "40/100"},
    {"battlesRevenge", {}, "home", SideMenu("battleRevenge"), "battlesRevenge", "Harbor Herons"},
    {"notifications",
     {},
     "home",
     SideMenu("notifications"),
     "notifications",
     "A player of yours is on fire"},
    {"userProfile", {}, "home", SideMenu("profile"), "userProfile", "demo@hoopreign.example"},
    // What those open.
    {"standingHistorical",
     {Click("RegularSeasonCard")},
     "regularSeason",
     {Click("History")},
     "standingHistorical",
     "2024 / 05 / 31"},
    {"stats", SideMenu("stats"), "statsSelector", {Click("GoStats")}, "stats", "Elias Vidal"},
    {"statsPlayers",
     SideMenu("stats"),
     "statsSelector",
     {Click("GoStatsPlayers")},
     "statsPlayers",
     "SG/PG"},
    {"gameBoxScore",
     {Click("RegularSeasonCard")},
     "regularSeason",
     kBoxScore,
     "gameBoxScore",
     "G. Giants"},
    {"gameOrderRegSeason",
     SideMenu("myMatches"),
     "myMatches",
     {Click("MatchToPlay")},
     "matchSettings",
     "Team morale"},
    {"teamHistory",
     kTeam,
     "team",
     {Click("MenusPrimary/history")},
     "regSeasonHistory",
     "Kevin Moreau"},
    {"playerCard", SideMenu("roster"), "roster", kPlayerCard, "roster", "Marcus Okafor",
     "playerCard"},
    {"playerCardStats", SideMenu("roster"), "roster",
     Then(kPlayerCard, {Click("playerCard/ScrollView_Skills/MenusSecundary/stats")}), "roster",
     "Last matches", "playerCard"},
    {"playerCardContracts", SideMenu("roster"), "roster",
     Then(kPlayerCard, {Click("playerCard/ScrollView_Skills/MenusSecundary/contracts")}), "roster",
     "Fire player", "playerCard"},
    {"playersMarket",
     {},
     "home",
     SideMenu("playersMarket"),
     "playersMarket",
     "Bid for new players for your team"},
    {"playersMarketFromHome", {}, "home", {Click("MarketCard")}, "playersMarket", "Buy Now"},
    {"playersMarketAuction",
     SideMenu("playersMarket"),
     "playersMarket",
     {Click("Entrances/AuctionCard")},
     "playersMarketAuction",
     "Exceeded Offer"},
    {"marketActiveOffers",
     Then(SideMenu("playersMarket"), {Click("Entrances/AuctionCard")}),
     "playersMarketAuction",
     {Click("MenusPrimary/activeOffers")},
     "marketActiveOffers",
     "The player is traveling to his new team"},
    {"playersMarketBuyNow",
     SideMenu("playersMarket"),
     "playersMarket",
     {Click("Entrances/DirectBuyCard")},
     "playersMarketBuyNow",
     "Ricky Haddad"},
    {"marketPlayerCard",
     Then(SideMenu("playersMarket"), {Click("Entrances/AuctionCard")}),
     "playersMarketAuction",
     {Click("List/Viewport/Content/PlayerSale")},
     "playersMarketAuction",
     "Dario Brennan",
     "playerCard"},
    {"playersMarketSearch",
     Then(SideMenu("playersMarket"), {Click("Entrances/AuctionCard")}),
     "playersMarketAuction",
     {Click("MenusPrimary/customSearch"), Click("PlayersSearchBox/ButtonContainer/Search")},
     "playersMarketSearch",
     "Bruno Walker"},
    {"challengesHistory",
     kChallenges,
     "challenges",
     {Click("History")},
     "challengesHistory",
     "Coastal Comets"},
    {"challengesOnePlayerMap",
     kChallenges,
     "challenges",
     {Click("Play")},
     "challengesOnePlayerMap",
     "SPAIN"},
    {"challengesMultiplayerSearch",
     kChallenges,
     "challenges",
     {Click("Multiplayer/Search")},
     "challengesMultiplayerSearch",
     "Granite Giants"},
    {"battleWizard", SideMenu("battles"), "battles", kWizard, "matchSettings", "A. Haddad"},
    {"battleWizardMatchStep", SideMenu("battles"), "battles",
     Then(kWizard, {Click("Canvas/View/Tabs/TabMatch")}), "matchSettings", "Motivational speech"},
    {"gameBoxScoreStats",
     {Click("RegularSeasonCard")},
     "regularSeason",
     Then(kBoxScore, {Click("ScrollView_dashboard/MenusSecundary/stats")}),
     "gameBoxScore",
     "Granite Giants"},
    {"battleWizardLineUpStep", SideMenu("battles"), "battles",
     Then(kWizard, {Click("Canvas/View/Tabs/TabLineUp")}), "matchSettings", "Luka Fischer"},
    {"battleWizardTacticsStep", SideMenu("battles"), "battles",
     Then(kWizard, {Click("Canvas/View/Tabs/TabTactics")}), "matchSettings", "Luka Fischer"},
    {"teamDailyTasks",
     {},
     "home",
     Then(kTeam, {Click("MenusSecundary/dailyTasks")}),
     "team",
     "Daily tasks",
     ""},
    {"teamAllAchievements",
     {},
     "home",
     Then(kTeam,
          {Click("MenusSecundary/dailyTasks"), Click("SectionButtons/AllAchievementsButton")}),
     "team",
     "Achievement 3",
     "",
     "",
     true},
    {"teamMyAchievements",
     {},
     "home",
     Then(kTeam,
          {Click("MenusSecundary/dailyTasks"), Click("SectionButtons/MyAchievementsButton")}),
     "team",
     "Achievement 4",
     "",
     "",
     true},
    {"battleRevengeWizard",
     SideMenu("battleRevenge"),
     "battlesRevenge",
     {Click("BtnRevenge/Revenge")},
     "matchSettings",
     "A. Haddad"},
    {"battleRewards",
     SideMenu("battles"),
     "battles",
     {Click("RewardsCard")},
     "battleRewards",
     "Pau Walker"},
    {"battleRewardsCollect",
     SideMenu("battles"),
     "battles",
     {Click("OpenBagBlock")},
     "battleRewardsCollect",
     "Open bag"},
    {"gym", {}, "home", {Click("GymCard")}, "gym", "Trainings"},
    {"dailyTrainings",
     {Click("GymCard")},
     "gym",
     {Click("GoDailyTrainings")},
     "dailyTrainings",
     "Marcus Okafor"},
    {"trainingBlocks",
     kTrainings,
     "dailyTrainings",
     {Click("GoTrainingBlocks")},
     "trainingBlocks",
     "6,250"},
    {"applyTrainings",
     Then(kTrainings, {Click("GoTrainingBlocks")}),
     "trainingBlocks",
     {Click("TrainingsGrid/TrainingCard")},
     "applyTrainings",
     "Trained today"},
    {"warmUps", {Click("GymCard")}, "gym", {Click("GoWarmUps")}, "warmUps", "Free throw"},
    // The shop's item screens, which the match screens' shortage pop-ups open.
    {"shopTreatments", {}, "home", {Load("shopTreatments")}, "shopTreatments", "10 Units"},
    {"shopMoral", {}, "home", {Load("shopMoral")}, "shopMoral", "10 Units"},
    {"shopRests", {}, "home", {Load("shopRests")}, "shopRests", "10 Units"},
    {"shopMoralConfirmation",
     {Load("shopMoral")},
     "shopMoral",
     {Click("ConditionPack/Price")},
     "shopMoral",
     "Are you sure you want to buy this morale pack?",
     "PurchaseAlarmContent"},
    {"intensifiers", {}, "home", {Load("intensifiers")}, "intensifiers", "Inside Master"},
    {"intensifiersConfirmation",
     {Load("intensifiers")},
     "intensifiers",
     {Click("IntensifierPrefab/Price")},
     "intensifiers",
     "Are you sure you want to buy this intensifier?",
     "PurchaseAlarmContent"},
    {"facilities", {}, "home", {Click("Footer/ButtonFacilities")}, "facilities", "Level 5"},
    {"facilityPopUp",
     {Click("Footer/ButtonFacilities")},
     "facilities",
     {Click("Tiles/Bank")},
     "facilities",
     "37,500",
     "FacilitiesPrincipal"},
    {"facilityInformation",
     Then({Click("Footer/ButtonFacilities")}, {Click("Tiles/SportsCenter")}),
     "facilities",
     {Click("FacilitiesPrincipal/InfoBlock")},
     "facilities",
     "Trainings level: 5/12",
     "FacilitiesInfoBlock"},
    {"facilityUpgrade",
     Then({Click("Footer/ButtonFacilities")}, {Click("Tiles/PlayerAgency")}),
     "facilities",
     {Click("FacilitiesPrincipal/UpgradeBlock")},
     "facilities",
     "Number of scouts",
     "FacilitiesUpgradeBlock"},
    {"challengesOnePlayerCountry",
     kOnePlayerMap,
     "challengesOnePlayerMap",
     {Click("CountryLeft/Button")},
     "challengesOnePlayerCountry",
     "SP Select 1"},
    {"challengesOnePlayerWizard",
     kOnePlayerCountry,
     "challengesOnePlayerCountry",
     {Click("City/Button")},
     "matchSettings",
     "A. Haddad"},
    {"challengesRevenge",
     Then(kChallenges, {Click("History")}),
     "challengesHistory",
     {Click("RevengeButtonContainer")},
     "challengesRevenge",
     "Granite Giants"},
    {"settings", {}, "home", SideMenu("settings"), "settings", "Notifications"},
    {"notificationsSetup",
     SideMenu("settings"),
     "settings",
     {Click("Panel/Notifications")},
     "notificationsSetup",
     "Revenges available"},
    // Opening it marks it as read: the list changes.
    {.name = "notificationOpened",
     .to = SideMenu("notifications"),
     .from = "notifications",
     .open = {Click("Items/Notification")},
     .scene = "notifications",
     .drawn = "Luka Fischer",
     .over = "playerCard",
     .reload = "NotificationsUnRead"},
    // No button leads to it: the game asks for it by name.
    {"startGame", {}, "home", {Load("startGame")}, "startGame", "Play"},
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

// The ways a request is answered badly.
enum class Bad { Error500, Refused401, NoResult, WrongKind, Dropped, NoAnswer };
constexpr Bad kBad[] = {Bad::Error500,  Bad::Refused401, Bad::NoResult,
                        Bad::WrongKind, Bad::Dropped,    Bad::NoAnswer};

const char* NameOf(Bad bad) {
  switch (bad) {
    case Bad::Error500:
      return "500 with an error body";
    case Bad::Refused401:
      return "401";
    case Bad::NoResult:
      return "2xx without result";
    case Bad::WrongKind:
      return "result of the wrong kind";
    case Bad::Dropped:
      return "dropped connection";
    case Bad::NoAnswer:
      return "no answer until the time-out";
  }
  return "";
}

// Requests are given this long in the no-answer cases, and the server waits longer.
constexpr milliseconds kShortTimeOut{1500};
constexpr milliseconds kTimeOut{5000};

testserver::Override AnswerOf(Bad bad) {
  switch (bad) {
    case Bad::Error500:
      return {500, R"({"status": false, "error": {"code": 500, "message": "Internal error"}})"};
    case Bad::Refused401:
      return {401, R"({"status": false, "error": {"code": 401, "message": "Unauthorized"}})"};
    case Bad::NoResult:
      return {200, R"({"status": true})"};
    case Bad::WrongKind:
      return {200, R"({"status": true, "result": "x"})"};
    case Bad::Dropped: {
      testserver::Override dropped;
      dropped.drop_connection = true;
      return dropped;
    }
    case Bad::NoAnswer: {
      testserver::Override late{200, R"({"status": true, "result": {}})"};
      late.delay_ms = static_cast<int>(kShortTimeOut.count()) + 1000;
      return late;
    }
  }
  return {};
}

struct Sent {
  std::string method, path;
  bool operator<(const Sent& o) const {
    return std::tie(method, path) < std::tie(o.method, o.path);
  }
};

std::string NameOfRow(const ::testing::TestParamInfo<Row>& info) {
  return info.param.name;
}

class SweepTest : public ScreenWalkTest, public ::testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    ScreenWalkTest::SetUp();
    SetTimeOut(kTimeOut);
  }

  // From home (the client may be anywhere) to the screen before.
  void ToFrom(const Row& row) {
    if (*row.reload != '\0') {
      server_.ResetClubs();
      core::App::SetSlot(row.reload, nullptr);
    }
    if (Scene() != "home") {
      // Pop-ups outlive a scene load: the row's last back may have left the one it opened from.
      for (int i = 0; i < 5 && core::ShowPopUp::CloseTopmost(); ++i) ASSERT_TRUE(Quiet());
      core::SceneHelper::LoadScene("home");
      ASSERT_TRUE(Quiet());
      ASSERT_EQ(Scene(), "home");
    }
    ASSERT_TRUE(Walk(row.to));
    ASSERT_EQ(Scene(), row.from);
  }
  // From the screen before: every step of the road but its last.
  void ToMainButton(const Row& row) { ASSERT_TRUE(Walk({row.open.begin(), row.open.end() - 1})); }
  // Whether the row's screen is the one shown.
  bool Shown(const Row& row) const {
    return Scene() == row.scene && (*row.over == '\0' || ui.Find(row.over) != nullptr);
  }
  // The screen shown with the demo data: its scene, no overlay, no pop-up, its data drawn (rows
  // may be built over some frames).
  void ExpectDrawn(const Row& row, const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(Scene(), row.scene);
    if (*row.over != '\0') {
      EXPECT_NE(ui.Find(row.over), nullptr) << row.over << " not open";
    }
    EXPECT_TRUE(InStep(row.over)) << StepText();
    EXPECT_FALSE(core::Loading::IsOpen());
    EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{});
    EXPECT_TRUE(RunUntil([&] { return ScreenShows(row.drawn); }, std::chrono::seconds(3)))
        << "\"" << row.drawn
        << "\" not drawn; the screen shows: " << ::testing::PrintToString(ScreenTexts());
  }
  // An error pop-up open: the back key closes it and nothing else, and the screen does not open
  // it again at once (one per showing), so the next press can leave.
  void BackOverErrorPopUp() {
    if (ErrorPopUpsOpen().empty()) return;
    const std::string scene = Scene();
    ui.PressBack();
    Quiet();
    EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{}) << "not closed by back, or opened again";
    EXPECT_EQ(Scene(), scene) << "back left the screen under an error pop-up";
    CloseErrorPopUps();  // the row goes on whatever the press did
  }
  // The back key from the screen, to the screen before.
  void Back(const Row& row) {
    ui.PressBack();
    EXPECT_TRUE(Quiet());
    EXPECT_EQ(Scene(), row.from);
    EXPECT_TRUE(InStep()) << StepText();
  }
};

TEST_P(SweepTest, EveryRequestAnsweredBadly) {
  const Row& row = GetParam();
  if (*row.skip != '\0') GTEST_SKIP() << row.skip;
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(ToFrom(row));

  // With the demo data, through the screen's main button; what it sends is the list of cases.
  ASSERT_NO_FATAL_FAILURE(ToMainButton(row));
  server_.ClearRequests();
  ASSERT_TRUE(Do(row.open.back()));
  ASSERT_NO_FATAL_FAILURE(ExpectDrawn(row, "demo data"));
  EXPECT_EQ(uncaught_, 0) << "escaped into the frame with the demo data";
  std::set<Sent> sent;
  // Achievement icons are downloaded once per run of the app, not by a screen.
  for (const auto& r : server_.Requests())
    if (r.path != "/v1/analytics" && r.path.rfind("/icons/", 0) != 0)
      sent.insert({r.method, r.path});
  if (row.storeRead) sent.clear();
  // A screen that reads only what start-up loaded sends nothing: the demo-data check is all.
  std::string listed;
  for (const Sent& r : sent) listed += " " + r.method + " " + r.path;
  std::printf("sweep %s: %zu requests:%s\n", row.name, sent.size(), listed.c_str());
  Back(row);

  for (const Sent& request : sent) {
    for (Bad bad : kBad) {
      SCOPED_TRACE(request.method + " " + request.path + " answered with " + NameOf(bad));
      ASSERT_NO_FATAL_FAILURE(ToFrom(row));
      ASSERT_NO_FATAL_FAILURE(ToMainButton(row));
      uncaught_ = 0;
      const milliseconds timeOut = bad == Bad::NoAnswer ? kShortTimeOut : kTimeOut;
      SetTimeOut(timeOut);
      server_.SetOverride(request.method, request.path, AnswerOf(bad));
      server_.ClearRequests();
      // A fresh client's cache: every answer is asked of the server.
      repositories::ServerConexion::CacheServerData::Instance().Clear();
      ASSERT_TRUE(Begin(row.open.back()));
      const auto asked = std::chrono::steady_clock::now();
      EXPECT_TRUE(RunUntil([&] { return !RequestsTo(request.path).empty(); }, kTimeOut))
          << "not asked again";
      // The overlay goes within the request's time-out, never by its close button.
      EXPECT_TRUE(RunUntil(
          [] { return !core::Loading::IsOpen(); },
          timeOut + milliseconds(1500) -
              std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - asked)))
          << "overlay still up:\n"
          << ui.Dump();
      Quiet(timeOut + milliseconds(1500));
      server_.ClearOverrides();
      SetTimeOut(kTimeOut);
      EXPECT_LE(PopUpsShown(row.over), 1)
          << "error pop-ups: " << ::testing::PrintToString(ErrorPopUpsOpen());
      EXPECT_EQ(uncaught_, 0) << "escaped into the frame";
      BackOverErrorPopUp();
      EXPECT_EQ(PopUpsShown(row.over), 0) << "a pop-up that is no error pop-up";
      // A refused session may go to the log-in, as the error policy says.
      if (bad == Bad::Refused401 &&
          (RunUntil([] { return Scene() == "login"; }, milliseconds(1500)))) {
        Quiet();
        EXPECT_TRUE(InStep()) << StepText();
        continue;
      }
      EXPECT_TRUE(InStep(row.over)) << StepText();
      // The screen opened, or the road stayed where it was.
      if (Shown(row)) {
        Back(row);
      } else {
        EXPECT_EQ(Scene(), row.from);
      }
      // A normal answer now draws the screen.
      if (*row.reload != '\0') {
        ASSERT_NO_FATAL_FAILURE(ToFrom(row));
      }
      ASSERT_NO_FATAL_FAILURE(ToMainButton(row));
      ASSERT_TRUE(Do(row.open.back()));
      ASSERT_NO_FATAL_FAILURE(ExpectDrawn(row, "normal answer after the bad one"));
      Back(row);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SweepTest, ::testing::ValuesIn(kRows), NameOfRow);

// The rows of these names.
std::vector<Row> RowsNamed(const std::set<std::string>& names) {
  std::vector<Row> rows;
  for (const Row& row : kRows)
    if (names.count(row.name) != 0) rows.push_back(row);
  return rows;
}

// Screens that no other test reads in Spanish, reached by their rows' roads: every label reads
// in the player's language, in English and in Spanish.
class SweepLanguagesTest : public SweepTest {};

TEST_P(SweepLanguagesTest, ReadsInEnglishAndSpanish) {
  const Row& row = GetParam();
  BootToHome();
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    screen_texts::UseLanguage(language);
    ASSERT_NO_FATAL_FAILURE(ToFrom(row));
    ASSERT_TRUE(Walk(row.open));
    // The demo data's text is the English one.
    if (std::string(language) == "en") {
      ASSERT_NO_FATAL_FAILURE(ExpectDrawn(row, "demo data"));
    } else {
      EXPECT_TRUE(Shown(row)) << StepText();
      EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{});
    }
    EXPECT_TRUE(screen_texts::ReadsInLanguage());
    ASSERT_TRUE(UiDriver::Screenshot(std::string("sweep_") + row.name + "_" + language + ".png"));
    Back(row);
  }
  core::App::UserLanguage = "en";
}

INSTANTIATE_TEST_SUITE_P(Screens, SweepLanguagesTest,
                         ::testing::ValuesIn(RowsNamed(
                             {"challengesOnePlayerWizard", "challengesRevenge",
                              "notificationsSetup", "notificationOpened", "warmUps", "shopRests",
                              "intensifiers", "assistant", "shopItems", "shopVideos"})),
                         NameOfRow);

// Every screen as a newcomer sees it with the demo club, in English and in Spanish: nothing cut,
// covered, off the screen, ungrouped among grouped numbers, past 100 % or drawn as a word in
// place of an icon; and not one warning in the log on the whole way.
class SweepLookTest : public SweepTest {};

TEST_P(SweepLookTest, LooksFinishedAndWarnsNothing) {
  const Row& row = GetParam();
  std::vector<std::string> warnings;
  engine::LogSink previous =
      engine::SetLogSink([&warnings](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error)
          warnings.emplace_back(message);
      });
  BootToHome();
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    screen_texts::UseLanguage(language);
    ASSERT_NO_FATAL_FAILURE(ToFrom(row));
    ASSERT_TRUE(Walk(row.open));
    if (std::string(language) == "en") {
      ASSERT_NO_FATAL_FAILURE(ExpectDrawn(row, "demo data"));
    } else {
      ASSERT_TRUE(Shown(row)) << StepText();
    }
    ui.Frames(3);
    const engine::Object* root =
        *row.over != '\0' ? ui.Find(row.over) : &core::links::CurrentView()->GetObject();
    ASSERT_NE(root, nullptr);
    // The court's position shades lie under the players who stand on them.
    EXPECT_EQ(look::Faults(*root, {"PlayerShadow"}), std::vector<std::string>{});
    ASSERT_TRUE(UiDriver::Screenshot(std::string("look_") + row.name + "_" + language + ".png"));
    Back(row);
  }
  core::App::UserLanguage = "en";
  engine::SetLogSink(std::move(previous));
  EXPECT_EQ(warnings, std::vector<std::string>{});
}

// A state a tap away that no sweep row stops at: a warm-up tile's info panel and creation box.
const Row kLookOnlyRows[] = {
    {"warmUpTileTapped",
     {Click("GymCard")},
     "gym",
     {Click("GoWarmUps"), Click("Tiles/Viewport/Content/WarmUpToPurchase")},
     "warmUps",
     "Free throw"},
};

std::vector<Row> LookRows() {
  std::vector<Row> rows(std::begin(kRows), std::end(kRows));
  rows.insert(rows.end(), std::begin(kLookOnlyRows), std::end(kLookOnlyRows));
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Screens, SweepLookTest, ::testing::ValuesIn(LookRows()), NameOfRow);

}  // namespace
