// The facilities screen and its pop-ups against the test server: the footer's way in with a
// fresh status, the tiles' levels, colours, bar and countdown, the end of a running upgrade on
// the server's clock, upgrading for coins, finishing for gems (and too few gems), the locked
// texts, the marketing office's collection and its wait, the information bars; and the rules
// behind them as tables.
#include "training/views/facilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/time/time.h"
#include "engine/ui/components.h"
#include "season/marketing/collect_coins.h"
#include "support/client_road_fixture.h"
#include "support/game_clock.h"
#include "support/kit_fixture.h"
#include "support/look_check.h"
#include "support/screen_texts.h"
#include "test_server.h"
#include "training/views/facility_pop_ups.h"
#include "ui_kit/pop_ups_shop_gems.h"
#include "ui_kit/scene_helper.h"

namespace {

using Views::Facilities::Facilities;
using Views::Facilities::ObjFacilityStatus;
using Views::Facilities::ObjViewInfluenceEvolutionBar;
using Views::Facilities::ObjViewUnLocksBlock;
using Views::Facilities::PopUpBlocks;
using Views::Facilities::ShowPopUpFacilitiesInfoBlock;
using Views::Facilities::ShowPopUpFacilitiesPrincipal;
using Views::Facilities::ShowPopUpFacilitiesUpgradeBlock;

constexpr const char* kRefresh = "/v1/user/level/refreshStatus";

ObjFacilityStatus Status(const char* code, int level) {
  ObjFacilityStatus s;
  s.LevelCode = code;
  s.Level = level;
  return s;
}

// The club's facilities at these levels, none upgrading.
std::string Levels(int stadium, int coach, int bank, int marketing, int fa) {
  std::string out = R"({"status": true, "result": {)";
  const std::pair<const char*, int> all[] = {
      {"stadium", stadium}, {"coach", coach}, {"bank", bank}, {"marketing", marketing}, {"fa", fa}};
  bool first = true;
  for (const auto& [code, level] : all) {
    if (!first) out += ", ";
    first = false;
    out +=
        "\"" + std::string(code) + "\": {\"level\": " + std::to_string(level) +
        R"(, "remainingTime": 0, "coins": 1500, "ingots": 0, "status": "NORMAL", "capacity": 1000,)" +
        R"( "time": 3600})";
  }
  return out + "}}";
}

class FacilitiesTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    Actions::home::CollectCoins::ResetCounter();
    PrepareBoot();
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    core::App::UserLanguage = "en";
    Actions::home::CollectCoins::ResetCounter();
    ClientRoadTest::TearDown();
  }
  static std::string Scene() { return core::SceneHelper::CurrentSceneName(); }
  // From home through the footer's button.
  void OpenScreen() {
    ASSERT_TRUE(ui.Click("Footer/ButtonFacilities")) << ui.Dump();
    ASSERT_TRUE(RunUntil([] { return Scene() == "facilities" && !core::Loading::IsOpen(); }))
        << ui.Dump();
    Settle();
  }
  static Facilities* Screen() { return Facilities::Current(); }
  void RunStuckAt(int secondsLeft, std::size_t atLeast, std::size_t atMost);
  std::string Level(const std::string& tile) const {
    return ui.Read("Tiles/" + tile + "/LevelImageBackground/LevelValue");
  }
  std::string Colour(const std::string& tile) const {
    auto* image = ui.Find("Tiles/" + tile + "/LevelImageBackground")->GetBehaviour<engine::Image>();
    return image->sprite;
  }
  bool Shown(const std::string& path) const {
    engine::Object* o = ui.Find(path);
    return o != nullptr && o->ActiveInHierarchy();
  }
  // A tap on a tile, then the facility pop-up's frames.
  void Tap(const std::string& path) {
    ASSERT_TRUE(ui.Click(path)) << ui.Dump();
    ui.Frames(3);
    Settle();
  }
  // The title of the pop-up open last.
  static std::string TopTitle() {
    std::string title;
    for (engine::Object* root : engine::Roots()) {
      if (root->Name() != "GeneralPopUp" || !root->ActiveInHierarchy()) continue;
      if (engine::Object* t = root->Find("Window/Title"))
        title = t->GetBehaviour<engine::Label>()->ShownText();
    }
    return title;
  }
  static std::vector<std::string> BarTexts(engine::Object* body, bool raw = false) {
    std::vector<std::string> out;
    if (body == nullptr) return out;
    for (auto* bar : body->GetBehavioursInChildren<ObjViewInfluenceEvolutionBar>()) {
      engine::Label* l = bar->Information.Get();
      out.push_back(raw ? l->Text() : l->ShownText());
    }
    return out;
  }
  // Nothing cut, then the picture.
  void Shot(const std::string& name, engine::Object* part = nullptr) {
    if (part == nullptr) part = core::SceneHelper::GetCurrentSceneView();
    ASSERT_NE(part, nullptr) << name;
    EXPECT_EQ(kit_test::CutTexts(*part), std::vector<std::string>{}) << name;
    ASSERT_TRUE(UiDriver::Screenshot(name + ".png"));
  }
  static engine::Object* PopUpBody(const char* name) {
    for (engine::Object* root : engine::Roots())
      if (engine::Object* body = root->FindDeepChild(name); body && body->ActiveInHierarchy())
        return body;
    return nullptr;
  }
};

TEST_F(FacilitiesTest, TheFooterOpensTheTilesFromAFreshStatusAndAnUpgradeEndsOnTheClock) {
  BootToHome();
  server_.ClearRequests();
  OpenScreen();
  EXPECT_EQ(RequestsTo(kRefresh).size(), 1u);
  struct Tile {
    const char* name;
    const char* level;
    const char* colour;
  };
  // The sports centre waits for the others (green); each other may grow (blue).
  for (const Tile& t : {Tile{"SportsCenter", "Level 5", "FacilitiesGreenButton"},
                        Tile{"TrainingOffice", "Level 4", "FacilitiesBlueButton"},
                        Tile{"Bank", "Level 4", "FacilitiesBlueButton"},
                        Tile{"Marketing", "Level 3", "FacilitiesBlueButton"},
                        Tile{"PlayerAgency", "Level 3", "FacilitiesBlueButton"}}) {
    EXPECT_EQ(Level(t.name), t.level) << t.name;
    EXPECT_EQ(Colour(t.name), std::string("Images/facilities/") + t.colour) << t.name;
    const bool running = std::string(t.name) == "Marketing";
    EXPECT_EQ(Shown(std::string("Tiles/") + t.name + "/ProgressBar"), running) << t.name;
    EXPECT_EQ(Shown(std::string("Tiles/") + t.name + "/RemainingTime"), running) << t.name;
  }
  // 90 of 600 seconds left: 85 % when drawn; the countdown's first tick then counts a second.
  Screen()->LoadAll();
  EXPECT_EQ(ui.Read("Tiles/Marketing/ProgressBar/PercentText"), "85%");
  EXPECT_EQ(ui.Read("Tiles/Marketing/RemainingTime"), "1m, 30s");
  ASSERT_NO_FATAL_FAILURE(Shot("facilities_en"));

  // Both clocks move on 90 seconds: one new status, and every tile drawn again.
  server_.AdvanceClock(90);
  server_.ClearRequests();
  engine::Time::SetTimeScale(60);  // a frame is one second of game time
  ASSERT_TRUE(RunUntil([&] { return Level("Marketing") == "Level 4"; })) << ui.Dump();
  Settle();
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(RequestsTo(kRefresh).size(), 1u);
  EXPECT_FALSE(Shown("Tiles/Marketing/ProgressBar"));
  EXPECT_FALSE(Shown("Tiles/Marketing/RemainingTime"));
  EXPECT_EQ(Level("SportsCenter"), "Level 5");
}

// A status that keeps reporting the marketing office's upgrade at `secondsLeft`: the tile's
// countdown asks again only after waits that grow, never in a loop, and the screen stays usable.
void FacilitiesTest::RunStuckAt(int secondsLeft, std::size_t atLeast, std::size_t atMost) {
  std::string stuck = Levels(5, 4, 4, 3, 3);
  const std::string marketing = R"("marketing": {"level": 3, "remainingTime": 0)";
  stuck.replace(stuck.find(marketing), marketing.size(),
                R"("marketing": {"level": 3, "remainingTime": )" + std::to_string(secondsLeft));
  server_.SetOverride("GET", kRefresh, {.body = stuck});
  BootToHome();
  server_.ClearRequests();
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  game_clock::RunSeconds(9);
  Settle();
  EXPECT_GE(RequestsTo(kRefresh).size(), atLeast);
  EXPECT_LE(RequestsTo(kRefresh).size(), atMost);
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_EQ(Scene(), "facilities");
  // Usable in between: a tile opens its pop-up.
  Tap("Tiles/Bank");
  EXPECT_NE(TopTitle().find("Bank"), std::string::npos) << TopTitle();
}

// The opening, then waits of 1, 2 and 4 seconds.
TEST_F(FacilitiesTest, AStatusStuckAtOneSecondIsAskedForAgainAfterGrowingWaits) {
  RunStuckAt(1, 3, 5);
}

// A running upgrade at 0 s shows no countdown: nothing asks again.
TEST_F(FacilitiesTest, AStatusStuckAtZeroIsNotAskedForAgain) {
  RunStuckAt(0, 1, 1);
}

TEST_F(FacilitiesTest, TheSideMenuLeadsHereToo) {
  BootToHome();
  ASSERT_TRUE(ui.Click("Header/MenuIcon")) << ui.Dump();
  ui.Frames(3);
  ASSERT_TRUE(ui.Click("SideMenuContent/facilities")) << ui.Dump();
  ASSERT_TRUE(RunUntil([] { return Scene() == "facilities" && !core::Loading::IsOpen(); }))
      << ui.Dump();
}

TEST_F(FacilitiesTest, TheBankIsUpgradedFromItsUpgradePopUp) {
  BootToHome();
  OpenScreen();
  Tap("Tiles/Bank");
  EXPECT_EQ(TopTitle(), "Bank (Level 4)");
  EXPECT_TRUE(Shown("FacilitiesPrincipal/InfoBlock"));
  EXPECT_TRUE(Shown("FacilitiesPrincipal/UpgradeBlock"));
  EXPECT_EQ(ui.Read("FacilitiesPrincipal/UpgradeBlock/Cost"), "37,500");
  EXPECT_FALSE(Shown("FacilitiesPrincipal/FinishUpgradeBlock"));
  EXPECT_FALSE(Shown("FacilitiesPrincipal/LockedBlock"));
  EXPECT_FALSE(Shown("FacilitiesPrincipal/SectionActionBlock"));  // the bank has none
  ASSERT_NO_FATAL_FAILURE(Shot("facility_pop_up_available_en", PopUpBody("FacilitiesPrincipal")));

  Tap("FacilitiesPrincipal/UpgradeBlock");
  engine::Object* upgrade = PopUpBody("FacilitiesUpgradeBlock");
  ASSERT_NE(upgrade, nullptr) << ui.Dump();
  EXPECT_EQ(TopTitle(), "Bank  (Level 4)");
  EXPECT_EQ(upgrade->GetBehavioursInChildren<ObjViewUnLocksBlock>().size(), 1u);
  EXPECT_EQ(ui.Read("FacilitiesUpgradeBlock/UnlocksContainer/UnLocksBlock/LevelInfo"), "Level 5");
  EXPECT_EQ(BarTexts(upgrade, true),
            std::vector<std::string>{"Bank's Capacity: 200,000+<#b7cd44>50,000<#FF8000>"});
  EXPECT_EQ(BarTexts(upgrade), std::vector<std::string>{"Bank's Capacity: 200,000+50,000"});

  server_.ClearRequests();
  engine::Object* price = upgrade->FindDeepChild("ButtonContainer");
  ASSERT_NE(price, nullptr);
  ui.ClickAt(ui.CentreOf(*price));
  Settle();
  EXPECT_EQ(PopUpBody("FacilitiesUpgradeBlock"), nullptr) << "the upgrade pop-up stays";
  // The facility pop-up stays, drawn from the new status: the upgrade runs, so it offers its
  // finish for gems and no second upgrade.
  ASSERT_NE(PopUpBody("FacilitiesPrincipal"), nullptr) << "the facility pop-up went";
  EXPECT_EQ(TopTitle(), "Bank (Level 4)");
  EXPECT_FALSE(Shown("FacilitiesPrincipal/UpgradeBlock"));
  EXPECT_TRUE(Shown("FacilitiesPrincipal/FinishUpgradeBlock"));
  EXPECT_TRUE(Shown("FacilitiesPrincipal/InfoBlock"));
  ASSERT_NO_FATAL_FAILURE(
      Shot("facility_pop_up_after_upgrade_en", PopUpBody("FacilitiesPrincipal")));
  const auto sent = RequestsTo("/v1/user/level-upgrade");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].form,
            (std::vector<std::pair<std::string, std::string>>{{"upgradeLevel", "bank"}}));
  EXPECT_EQ(RequestsTo(kRefresh).size(), 1u);
  EXPECT_FALSE(RequestsTo("/v1/user/economy").empty());
  EXPECT_TRUE(Shown("Tiles/Bank/ProgressBar"));
  EXPECT_TRUE(Shown("Tiles/Bank/RemainingTime"));
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(FacilitiesTest, FinishingNowBuysTheUpgradeOrAsksForGems) {
  BootToHome();
  OpenScreen();
  Tap("Tiles/Marketing");
  EXPECT_TRUE(Shown("FacilitiesPrincipal/FinishUpgradeBlock"));
  EXPECT_FALSE(Shown("FacilitiesPrincipal/UpgradeBlock"));
  EXPECT_EQ(ui.Read("FacilitiesPrincipal/FinishUpgradeBlock/Cost"), "5");
  ASSERT_NO_FATAL_FAILURE(Shot("facility_pop_up_improving_en", PopUpBody("FacilitiesPrincipal")));

  // Too few gems: the pop-up towards the gem shop, not the error pop-up.
  testserver::Override gems;
  gems.status = 400;
  gems.body = R"({"status": false, "error": {"code": 140003, "message": "Not enough gems"}})";
  server_.SetOverride("POST", "/v1/user/buyLevelUpgrade", gems);
  Tap("FacilitiesPrincipal/FinishUpgradeBlock");
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{140003}) << ui.Dump();
  bool shop = false;
  for (engine::Object* root : engine::Roots())
    shop |= !root->GetBehavioursInChildren<core::ShopGemsPopup>().empty();
  EXPECT_TRUE(shop);
  EXPECT_EQ(PopUpBody("FacilitiesPrincipal"), nullptr);
  EXPECT_EQ(Level("Marketing"), "Level 3");
  EXPECT_FALSE(core::Loading::IsOpen());
  for (engine::Object* root : engine::Roots())
    if (root->Name().rfind("Error-", 0) == 0) engine::Destroy(root);
  server_.ClearOverrides();
  Settle();

  server_.ClearRequests();
  Tap("Tiles/Marketing");
  Tap("FacilitiesPrincipal/FinishUpgradeBlock");
  EXPECT_EQ(RequestsTo("/v1/user/buyLevelUpgrade").size(), 1u);
  EXPECT_EQ(PopUpBody("FacilitiesPrincipal"), nullptr);
  EXPECT_EQ(Level("Marketing"), "Level 4");
  EXPECT_FALSE(Shown("Tiles/Marketing/ProgressBar"));
  EXPECT_FALSE(RequestsTo("/v1/user/economy").empty());
}

TEST_F(FacilitiesTest, ALockedFacilitySaysWhatItWaitsFor) {
  server_.SetOverride("GET", kRefresh, {.body = Levels(3, 3, 2, 3, 3)});
  BootToHome();
  OpenScreen();
  EXPECT_EQ(Colour("SportsCenter"), "Images/facilities/FacilitiesGreenButton");
  EXPECT_EQ(Colour("Bank"), "Images/facilities/FacilitiesBlueButton");
  EXPECT_EQ(Colour("TrainingOffice"), "Images/facilities/FacilitiesGreenButton");
  Tap("Tiles/SportsCenter");
  EXPECT_TRUE(Shown("FacilitiesPrincipal/LockedBlock"));
  EXPECT_FALSE(Shown("FacilitiesPrincipal/SectionActionBlock"));
  EXPECT_EQ(ui.Read("FacilitiesPrincipal/LockedBlock/Text"),
            "Requires level 3 of the other facilities");
  ASSERT_NO_FATAL_FAILURE(Shot("facility_pop_up_locked_en", PopUpBody("FacilitiesPrincipal")));
  core::ShowPopUp::DestroyIfExists();
  Settle();
  Tap("Tiles/TrainingOffice");
  EXPECT_EQ(ui.Read("FacilitiesPrincipal/LockedBlock/Text"),
            "Requires level 4 in the 'Sports Center'");
  EXPECT_TRUE(Shown("FacilitiesPrincipal/SectionActionBlock"));  // the gym
}

TEST_F(FacilitiesTest, TheMarketingOfficeCollectsAndThenWaits) {
  BootToHome();
  OpenScreen();
  server_.ClearRequests();
  Tap("Tiles/Marketing");
  Tap("FacilitiesPrincipal/SectionActionBlock");
  ASSERT_TRUE(RunUntil([] {
    for (engine::Object* root : engine::Roots())
      if (root->FindDeepChild("MarketingReport") != nullptr) return true;
    return false;
  })) << ui.Dump();
  EXPECT_EQ(RequestsTo("/v1/user/economy-collect").size(), 1u);
  EXPECT_EQ(PopUpBody("FacilitiesPrincipal"), nullptr);
  EXPECT_EQ(ui.Read("Amount/MoneyAmount"), "3,000");
  for (engine::Object* root : engine::Roots())
    if (engine::Object* report = root->FindDeepChild("MarketingReport")) engine::Destroy(report);
  Settle();

  // Within the two minutes the block gives way to its countdown.
  Tap("Tiles/Marketing");
  EXPECT_FALSE(Shown("FacilitiesPrincipal/SectionActionBlock"));
  EXPECT_TRUE(Shown("FacilitiesPrincipal/WaitForMarketingReport")) << ui.Dump();
  const std::string left = ui.Read("FacilitiesPrincipal/WaitForMarketingReport/Countdown");
  EXPECT_TRUE(left == "2m" || left.rfind("1m", 0) == 0) << left;
  ASSERT_NO_FATAL_FAILURE(Shot("facility_marketing_waiting_en", PopUpBody("FacilitiesPrincipal")));
  EXPECT_EQ(look::Faults(*PopUpBody("FacilitiesPrincipal")), std::vector<std::string>{});
}

// Level 3 everywhere lets the sports centre grow: its upgrade pop-up lists two unlock rows, and
// the bars come after them, in both languages.
TEST_F(FacilitiesTest, TheSportsCentresUpgradeListsItsUnlocksAboveItsBars) {
  server_.SetOverride("GET", kRefresh, {200, Levels(3, 3, 3, 3, 3)});
  BootToHome();
  OpenScreen();
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    screen_texts::UseLanguage(language);
    Tap("Tiles/SportsCenter");
    Tap("FacilitiesPrincipal/UpgradeBlock");
    engine::Object* upgrade = PopUpBody("FacilitiesUpgradeBlock");
    ASSERT_NE(upgrade, nullptr) << ui.Dump();
    EXPECT_EQ(upgrade->GetBehavioursInChildren<ObjViewUnLocksBlock>().size(), 2u);
    EXPECT_EQ(look::Faults(*upgrade), std::vector<std::string>{});
    ASSERT_NO_FATAL_FAILURE(
        Shot(std::string("facility_upgrade_sports_centre_") + language, upgrade));
    for (engine::Object* root : engine::Roots())
      if (root->Name() == "GeneralPopUp") engine::Destroy(root);
    Settle();
  }
}

TEST_F(FacilitiesTest, TheSportsCentresInformationShowsWhatItsLevelAllowsTheOthers) {
  BootToHome();
  OpenScreen();
  Tap("Tiles/SportsCenter");
  Tap("FacilitiesPrincipal/InfoBlock");
  engine::Object* info = PopUpBody("FacilitiesInfoBlock");
  ASSERT_NE(info, nullptr) << ui.Dump();
  EXPECT_NE(PopUpBody("FacilitiesPrincipal"), nullptr) << "the facility pop-up stays behind";
  EXPECT_EQ(TopTitle(), "Sports center  (Level 5)");
  EXPECT_EQ(BarTexts(info),
            (std::vector<std::string>{"Bank's Capacity: 250,000/500,000",
                                      "Marketing Capacity: 5,000/10,000", "Trainings level: 5/12",
                                      "Free players max. level: 5/12"}));
  EXPECT_EQ(ui.Read("FacilitiesInfoBlock/TimeNeededBlock/TimeNeededToImproveText"),
            "Upgrade time:");
  ASSERT_NO_FATAL_FAILURE(Shot("facility_information_sports_centre_en", info));
}

TEST_F(FacilitiesTest, TheAgencysUpgradeShowsOneUnlockAndTwoBarsAndAMissingLevelDrawsNoBar) {
  BootToHome();
  OpenScreen();
  Tap("Tiles/PlayerAgency");
  Tap("FacilitiesPrincipal/UpgradeBlock");
  engine::Object* upgrade = PopUpBody("FacilitiesUpgradeBlock");
  ASSERT_NE(upgrade, nullptr) << ui.Dump();
  EXPECT_EQ(upgrade->GetBehavioursInChildren<ObjViewUnLocksBlock>().size(), 1u);
  EXPECT_EQ(BarTexts(upgrade),
            (std::vector<std::string>{"Number of scouts: 3+1", "Free players max. level: 3+1"}));
  ASSERT_NO_FATAL_FAILURE(Shot("facility_upgrade_agency_en", upgrade));
  core::ShowPopUp::DestroyIfExists();
  Settle();
  core::ShowPopUp::DestroyIfExists();
  Settle();

  // The agency's table without its next level: no bar for it, logged, nothing broken.
  core::App::LevelsConfig = engine::json::ParseOrThrow(
      R"([{"name": "fa", "levelId": 1, "status": [
            {"coins": 1, "level": 3, "capacity": 30, "time": 9,
             "sectionRestrictions": {"current": 3, "max": 5}},
            {"coins": 1, "level": 1, "capacity": 0, "time": 9, "sectionRestrictions": null}]}])");
  engine::LogCapture log;
  Tap("Tiles/PlayerAgency");
  Tap("FacilitiesPrincipal/InfoBlock");
  // Top capacity 30 and top restriction 5: each bar is drawn, never divided by zero.
  EXPECT_EQ(BarTexts(PopUpBody("FacilitiesInfoBlock")),
            (std::vector<std::string>{"Number of scouts: 30/30", "Free players max. level: 3/5"}));
  core::ShowPopUp::DestroyIfExists();
  Settle();
  Tap("Tiles/PlayerAgency");
  Tap("FacilitiesPrincipal/UpgradeBlock");
  ASSERT_NE(PopUpBody("FacilitiesUpgradeBlock"), nullptr) << ui.Dump();
  EXPECT_EQ(BarTexts(PopUpBody("FacilitiesUpgradeBlock")), std::vector<std::string>{});
  EXPECT_TRUE(log.Contains("no bar for \"fa\" at level 4"));
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{});
}

TEST_F(FacilitiesTest, TheScreenAndItsPopUpsReadInSpanish) {
  BootToHome();
  screen_texts::UseLanguage("es");
  core::SceneHelper::LoadScene("home");
  Settle();
  OpenScreen();
  EXPECT_EQ(Level("Bank"), "Nivel 4");
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_NO_FATAL_FAILURE(Shot("facilities_es"));
  Tap("Tiles/Marketing");
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_NO_FATAL_FAILURE(Shot("facility_pop_up_improving_es", PopUpBody("FacilitiesPrincipal")));
  core::ShowPopUp::DestroyIfExists();
  Settle();
  Tap("Tiles/SportsCenter");
  Tap("FacilitiesPrincipal/InfoBlock");
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_NO_FATAL_FAILURE(
      Shot("facility_information_sports_centre_es", PopUpBody("FacilitiesInfoBlock")));
  core::ShowPopUp::DestroyIfExists();
  Settle();
  core::ShowPopUp::DestroyIfExists();
  Settle();
  Tap("Tiles/PlayerAgency");
  Tap("FacilitiesPrincipal/UpgradeBlock");
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_NO_FATAL_FAILURE(Shot("facility_upgrade_agency_es", PopUpBody("FacilitiesUpgradeBlock")));
}

// The rules as tables (texts in English from the booted client's table).
TEST_F(FacilitiesTest, TheColourRule) {
  BootToHome();
  struct Case {
    const char* name;
    ObjFacilityStatus s;
    bool sAvailable;
    ObjFacilityStatus c;
    bool cAvailable;
    const char* expected;
  } cases[] = {
      {"sports centre 4 available: itself blue", Status("stadium", 4), true, Status("stadium", 4),
       true, "FacilitiesBlueButton"},
      {"...and the training office at 4 black", Status("coach", 4), false, Status("stadium", 4),
       true, "FacilitiesBlackButton"},
      {"...and the bank at 3 black, though it could grow", Status("bank", 3), true,
       Status("stadium", 4), true, "FacilitiesBlackButton"},
      {"sports centre waiting: the bank at 3 available blue", Status("bank", 3), true,
       Status("stadium", 4), false, "FacilitiesBlueButton"},
      {"training office at 4, not available: green", Status("coach", 4), false,
       Status("stadium", 4), false, "FacilitiesGreenButton"},
      {"agency at 2, not available: black", Status("fa", 2), false, Status("stadium", 4), false,
       "FacilitiesBlackButton"},
      {"the sports centre itself, waiting: green", Status("stadium", 4), false,
       Status("stadium", 4), false, "FacilitiesGreenButton"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Facilities::TileBackground(c.s, c.sAvailable, c.c, c.cAvailable), c.expected)
        << c.name;
}

TEST_F(FacilitiesTest, TheBlocksTheStateShowsAndTheTexts) {
  BootToHome();
  struct Case {
    bool available, improving;
    int remaining;
    PopUpBlocks expected;
  } cases[] = {
      {true, false, 0, {.Upgrade = true, .Finish = false, .Locked = false}},
      {true, false, 30, {.Upgrade = false, .Finish = false, .Locked = false}},
      {true, true, 30, {.Upgrade = false, .Finish = true, .Locked = false}},
      {false, true, 30, {.Upgrade = false, .Finish = true, .Locked = true}},
      {false, false, 0, {.Upgrade = false, .Finish = false, .Locked = true}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShowPopUpFacilitiesPrincipal::Blocks(c.available, c.improving, c.remaining),
              c.expected)
        << c.available << c.improving << c.remaining;

  EXPECT_EQ(ShowPopUpFacilitiesPrincipal::LevelLockedText(Status("stadium", 3), 3),
            "Requires level 3 of the other facilities");
  EXPECT_EQ(ShowPopUpFacilitiesPrincipal::LevelLockedText(Status("bank", 3), 3),
            "Requires level 4 in the 'Sports Center'");
  EXPECT_EQ(ShowPopUpFacilitiesPrincipal::Title("bank", 3, 1), "Bank (Level 3)");
  EXPECT_EQ(ShowPopUpFacilitiesPrincipal::Title("bank", 3, 2), "Bank  (Level 3)");
  EXPECT_EQ(ShowPopUpFacilitiesUpgradeBlock::UpgradeBarText("Capacity", 500, 250),
            "Capacity: 500+<#b7cd44>250<#FF8000>");
  EXPECT_EQ(ShowPopUpFacilitiesInfoBlock::InfoBarText("Capacity", 1500, 10000),
            "Capacity: 1,500/10,000");
  EXPECT_EQ(Facilities::LevelText(3), "Level 3");
}

}  // namespace
