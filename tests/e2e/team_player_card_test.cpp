// The player card against the test server: opening and closing, the tabs of own and other
// players, the stats tab's one career request, the general tab's texts and the condition panel
// with its hire blocks, previews and the application of items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/language/language.h"
#include "engine/json/json.h"
#include "engine/platform/settings.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "market/server/loaders.h"
#include "server/loaders/loaders.h"
#include "server/loaders/server_data_repository.h"
#include "support/client_road_fixture.h"
#include "support/kit_fixture.h"
#include "support/video_seam.h"
#include "team/repositories/player_filled.h"
#include "team/repositories/player_repository.h"
#include "team/views/conditions.h"
#include "team/views/player_card.h"
#include "test_server.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups_warning.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/tables/dynamic_scroll.h"
#include "ui_kit/ui_links.h"

namespace {

using repositories::players::objects::ObjPlayer;
using Views::playerCard::PlayerCard;
using PlayerPtr = std::shared_ptr<ObjPlayer>;

// Runs the player card against the test server and checks both what is drawn and which requests go
// out. The set-up brings up the roster scene and the market configuration, then a test hands the
// card its player through static opening state and instantiates it over the roster. From there the
// tests tap condition sides to build a preview, apply it, and let the requests settle before
// reading texts by object path. Request counts start at the last ClearRequests, so its place in a
// test decides what is counted. Opening state, current tab and language are static and outlive a
// card, which is why the tests set or reset them.
class TeamPlayerCardTest : public ScreensRoadTest {
 protected:
  // The base set-up comes first because the scene load and the configuration request below both
  // need the running app and server. The card is later laid over this roster scene, and Own()
  // reads its players from the roster repository.
  void SetUp() override {
    ScreensRoadTest::SetUp();
    core::SceneHelper::LoadScene("roster");
    Settle();
    LoadMarketConfiguration();
  }
  // Filled once at start-up, which these tests skip; it has no blocking reload.
  void LoadMarketConfiguration() {
    using namespace repositories::ServerConexion;
    // The call does not wait for the answer, so the Settle after it must run before the pointer is
    // checked.
    ServerDataRepository::Make<ServerDataMarketConfiguration>()->GetFromServer(false);
    Settle();
    ASSERT_TRUE(core::App::MarketConfiguration);
  }
  // The opening state is static, and a reload callback may capture a test's local vector by
  // reference. That vector is gone by now, so the state is emptied before the base class tears the
  // app down.
  void TearDown() override {
    PlayerCard::SetOpening(0, nullptr, nullptr, nullptr);
    ScreensRoadTest::TearDown();
  }
  // The card as a list opens it.
  void OpenCard(std::int32_t id, PlayerPtr player, int tab = 0,
                std::function<void(PlayerPtr)> reload = nullptr) {
    // A caller gives either a player with id 0, or an id with a null player, which makes the card
    // ask the server. This and the tab must be set before the scene is instantiated, since the
    // card takes them up while it opens.
    PlayerCard::SetOpening(id, std::move(player), nullptr, std::move(reload));
    core::SceneHelper::CurrentTab = tab;
    // The references are set before the instantiation that relies on them. A failed ASSERT here
    // leaves this helper but not the calling test, so later failures of the same test may only
    // follow from this one.
    ASSERT_TRUE(core::SceneHelper::SetReferences("playerCard"));
    ASSERT_NE(core::SceneHelper::InstantiateScene("playerCard"), nullptr);
    Settle();
    ASSERT_NE(PlayerCard::Open(), nullptr) << ui.Dump();
  }
  // A roster player with other conditions: {"injuries": {...}, ...}.
  PlayerPtr Own(std::int32_t id, const std::string& conditions = "") {
    // Without conditions the player keeps those of the test server's roster; with them, the JSON
    // replaces the whole Condition object, so a test must give injuries, morales and rests
    // together.
    auto player = repositories::team::PlayerRepository::Instance().GetPlayer(id, false);
    EXPECT_TRUE(player.has_value());
    // A new object is made so that giving it other conditions leaves the repository's player with
    // his own.
    auto out = std::make_shared<ObjPlayer>(*player);
    if (!conditions.empty()) {
      auto parsed = engine::json::Parse(conditions);
      // The text goes through the loader's own conversion, so the keys are those of a server
      // answer.
      out->Condition = repositories::players::PlayerFilled::GetConditions(parsed.value);
    }
    return out;
  }
  // Names come in the bar's child order, so comparisons check the order of the tabs too. The bar
  // read is the one inside the skills view; a missing bar gives an empty list, which fails the
  // comparison instead of crashing.
  std::vector<std::string> Tabs() const {
    std::vector<std::string> names;
    engine::Object* bar = ui.Find("playerCard/ScrollView_Skills/MenusSecundary");
    for (int i = 0; bar != nullptr && i < bar->ChildCount(); ++i)
      names.push_back(bar->GetChild(i)->Name());
    return names;
  }
  std::string Side(const std::string& side, const std::string& element) const {
    engine::Object* o = ui.Find("playerCard/ScrollView_Skills/Conditions/" + side + "/" + element);
    auto* label = o != nullptr ? o->GetBehaviour<engine::Label>() : nullptr;
    return label != nullptr ? label->Text() : "<none>";
  }
  // Asks for the whole chain of parents to be active, so an active child of a hidden block counts
  // as hidden. An object that does not exist counts as hidden as well.
  bool Shown(const std::string& path) const {
    engine::Object* o = ui.Find("playerCard/ScrollView_Skills/Conditions/" + path);
    return o != nullptr && o->ActiveInHierarchy();
  }
  // One tap moves the side's preview a step further and sends nothing by itself; the three frames
  // let the texts and the hire block redraw before they are read.
  void Tap(const std::string& side) {
    ASSERT_TRUE(ui.Click("playerCard/ScrollView_Skills/Conditions/" + side + "/ActionBlock"))
        << ui.Dump();
    ui.Frames(3);
  }
  // Gives the full caption, such as "Hire: 2", where the number is the count of items in the
  // preview and not the count of taps: an injury tap can add five.
  std::string Hire(const std::string& side) const {
    return ui.Read("playerCard/ScrollView_Skills/Conditions/HireBlocks/" + side +
                   "Hire/ApplyBtnContainer");
  }
  // Clicks by position because what answers inside the container depends on the preview: within
  // the stock it applies, beyond it the shop is offered. It does not wait, so the caller chooses
  // between a few frames and a full Settle, or presses twice in a row.
  void Apply(const std::string& side) {
    engine::Object* apply = ui.Find("playerCard/ScrollView_Skills/Conditions/HireBlocks/" + side +
                                    "Hire/ApplyBtnContainer");
    ASSERT_NE(apply, nullptr) << ui.Dump();
    ui.ClickAt(ui.CentreOf(*apply));
  }
  // Gives the name of the sprite in use, to be searched for a part such as "ArrowGood" rather than
  // compared whole.
  std::string ArrowOf() const {
    engine::Object* o = ui.Find("playerCard/ScrollView_Skills/Conditions/Morales/Arrow");
    auto* image = o != nullptr ? o->GetBehaviour<engine::Image>() : nullptr;
    return image != nullptr ? *image->sprite : "<none>";
  }
};

TEST_F(TeamPlayerCardTest, OwnPlayerWithARecordSendsNoRequestAndShowsTheGeneralTab) {
  // The set-up has already sent requests, so the record is emptied just before the opening that is
  // to be measured.
  server_.ClearRequests();
  OpenCard(0, Own(1003));
  // The id passed was 0, so this one was taken from the player handed over.
  EXPECT_EQ(PlayerCard::PlayersId, 1003);
  EXPECT_TRUE(RequestsTo("/v1/player").empty());
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"general", "stats", "contracts", "offers"}));
  EXPECT_EQ(ui.Read("playerCard/Title"), "Player card");
  EXPECT_EQ(ui.Read("playerCard/ScrollView_Skills/PlayerInfo/OwnerTeam"), "Reriv Hoopers");
  EXPECT_EQ(ui.Read("playerCard/ScrollView_Skills/PlayerInfo/RatingValue"), "602");
  EXPECT_EQ(ui.Read("playerCard/ScrollView_Skills/InsideValueText"), "45");
  EXPECT_EQ(ui.Read("playerCard/ScrollView_Skills/PlayerChemistry"), "Team chemistry");
  // 45 x 100 / (700 / 14): the market scale of the test server.
  EXPECT_EQ(ui.Read("playerCard/ScrollView_Skills/InsideProgressBar/PercentText"), "90%");
  EXPECT_FALSE(core::Loading::IsOpen());
}

// With no player handed over, the card has just the id to go by and must fetch the record. The
// contracts tab is left out of the bar for a player of another club.
TEST_F(TeamPlayerCardTest, AnotherClubsPlayerByIdIsFetchedOnceAndHasNoContracts) {
  server_.ClearRequests();
  OpenCard(2003, nullptr);
  EXPECT_EQ(RequestsTo("/v1/player").size(), 1u);
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"general", "stats", "offers"}));
  // The contracts view may be absent or merely inactive; both count as not offered.
  EXPECT_FALSE(ui.Find("playerCard/ScrollView_Contracts") != nullptr &&
               ui.Find("playerCard/ScrollView_Contracts")->ActiveSelf());
  EXPECT_EQ(ui.Read("playerCard/ScrollView_Skills/PlayerInfo/OwnerTeam"), "Harbor Herons");
  ASSERT_TRUE(UiDriver::Screenshot("team_card_other_club.png"));
}

TEST_F(TeamPlayerCardTest, AnEmptyOwnerNameReadsFreeAgent) {
  auto player = std::make_shared<ObjPlayer>(*Own(1003));
  // 4242 is none of the roster's ids, which run from 1001 to 1012, so the card cannot take him for
  // one of the club's own players.
  player->PlayersId = 4242;
  player->PlayerOwner->TeamName = "";
  OpenCard(0, player);
  EXPECT_EQ(ui.Read("playerCard/ScrollView_Skills/PlayerInfo/OwnerTeam"), "Free agent");
}

// The record is emptied before the card opens on tab 1, so the count at the end covers both visits
// to the tab: the first sends the career request, the return through the general tab must reuse
// its answer.
TEST_F(TeamPlayerCardTest, TheStatsTabTwiceSendsOneCareerRequest) {
  server_.ClearRequests();
  OpenCard(0, Own(1003), 1);
  ASSERT_TRUE(ui.Find("playerCard/ScrollView_Stats")->ActiveSelf());
  EXPECT_EQ(ui.Read("playerCard/ScrollView_Stats/LastMatchesValuationValue"), "14.5");
  ASSERT_TRUE(UiDriver::Screenshot("team_card_stats.png"));
  // The stats and skills views have a tab bar of their own, so the path of the next click depends
  // on the tab now showing.
  ASSERT_TRUE(ui.Click("playerCard/ScrollView_Stats/MenusSecundary/general"));
  Settle();
  ASSERT_TRUE(ui.Click("playerCard/ScrollView_Skills/MenusSecundary/stats"));
  Settle();
  EXPECT_EQ(RequestsTo("/v1/player/career").size(), 1u);
  // Clicking a tab also moves the static CurrentTab, here from 1 to 0 and back to 1.
  EXPECT_EQ(core::SceneHelper::CurrentTab, 1);
  engine::Object* holder = ui.Find("playerCard/ScrollView_Stats/MatchesStatsTableContainer");
  auto* table = holder != nullptr ? holder->GetBehaviour<core::DynamicScroll>() : nullptr;
  ASSERT_NE(table, nullptr);
  // Row 0 is the first game; its second cell holds the result line, checked for its separator
  // alone so that the test does not depend on the names and scores.
  const auto cells = table->Cells(0);
  ASSERT_GE(cells.size(), 2u);
  // "visitor name, visitor score - local score, local name"
  EXPECT_NE(cells[1]->Row.Get()->Text().find(" - "), std::string::npos);
  EXPECT_FALSE(core::Loading::IsOpen());
}

// What the card once showed wrongly: the last games' first cells cut at their third line, the
// efficiency figure without a caption, the morale side titled "Moral".
TEST_F(TeamPlayerCardTest, TheCardsTextsFitAndSayWhatTheyAre) {
  core::Language::Language::Instance();  // the table first: its reload sets the device's language
  // A card is opened and closed in each pass, so its texts are built anew under the language just
  // set.
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    core::App::UserLanguage = language;
    OpenCard(0, Own(1003), 1);
    EXPECT_EQ(ui.Read("playerCard/ScrollView_Stats/LastMatchesValuationText"),
              core::links::Translate("rating", true));
    engine::Object* holder = ui.Find("playerCard/ScrollView_Stats/MatchesStatsTableContainer");
    auto* table = holder != nullptr ? holder->GetBehaviour<core::DynamicScroll>() : nullptr;
    ASSERT_NE(table, nullptr);
    const auto games = table->Cells(0);
    ASSERT_GE(games.size(), 2u);
    for (auto* cell : games)
      EXPECT_EQ(kit_test::CutTexts(cell->GetObject()), std::vector<std::string>{});
    EXPECT_EQ(kit_test::CutTexts(*ui.Find("playerCard/ScrollView_Stats/LastMatchesValuationText")),
              std::vector<std::string>{});
    ASSERT_TRUE(UiDriver::Screenshot(std::string("player_card_stats_") + language + ".png"));
    ASSERT_TRUE(ui.Click("playerCard/ScrollView_Stats/MenusSecundary/general"));
    Settle();
    // The string on the right makes this a comparison of characters; two plain char pointers would
    // compare addresses.
    if (language == std::string("en")) {
      // The quotes are part of the search: without them "Moral" would also be found inside
      // "Morale" and the check could never pass.
      EXPECT_EQ(UiDriver::Dump().find("\"Moral\""), std::string::npos);
      EXPECT_NE(UiDriver::Dump().find("\"Morale\""), std::string::npos);
    }
    // The partial star stands right after the whole ones, in their row.
    int partials = 0;
    for (auto* stars : ui.Find("playerCard")->GetBehavioursInChildren<Views::ProgressStars2>()) {
      engine::Object* row = stars->StarsBlock();
      // Rows that are not drawn have no position worth checking.
      if (row == nullptr || !row->ActiveInHierarchy()) continue;
      // The rectangles are read right below, so the layout is brought up to date first.
      engine::Ui::Prepare();
      float wholeRight = -1;
      // Children are walked in row order while wholeRight keeps the right edge of the whole stars
      // met so far. If that edge is 100, the partial star must begin between 100 and 104: further
      // left it would overlap, further right it would stand apart.
      for (int i = 0; i < row->ChildCount(); ++i) {
        engine::Object* star = row->GetChild(i);
        const engine::Rect r = engine::RectTransform::Of(*star).WorldRect();
        if (star->GetBehaviour<Views::StarRow>() != nullptr)
          wholeRight = std::max(wholeRight, r.XMax());
        if (star->GetBehaviour<Views::IncompleteStar>() == nullptr) continue;
        ++partials;
        EXPECT_GE(r.x, wholeRight);
        EXPECT_LE(r.x, wholeRight + 4) << "a partial star apart from the whole ones";
      }
    }
    // Guards the loop above, which would pass without checking anything if no partial star were
    // drawn.
    EXPECT_GE(partials, 1);
    ASSERT_TRUE(UiDriver::Screenshot(std::string("player_card_general_") + language + ".png"));
    // The next pass looks objects up by the same "playerCard" path, so this card has to be gone
    // before another one opens.
    ASSERT_TRUE(ui.Click("playerCard/ClosePlayerCard"));
    Settle();
  }
  // The language is static and would carry over into later tests.
  core::App::UserLanguage = "en";
}

TEST_F(TeamPlayerCardTest, InjuriesSideTextsTapsAndPreview) {
  OpenCard(0,
           Own(1007, R"({"injuries": {"quantity": 4, "itemEffect": 1, "strikeItemsToComplete": 10},
      "morales": {"quantity": 100, "itemEffect": 5, "strikeItemsToComplete": 0},
      "rests": {"quantity": 100, "itemEffect": 5, "strikeItemsToComplete": 0}})"));
  EXPECT_EQ(Side("Injuries", "ActionText"), "Injury: <color=#EFB662>4 days</color>");
  EXPECT_EQ(Side("Injuries", "TreatmentText"), core::links::Translate("improveInjuries"));
  EXPECT_FALSE(Shown("Injuries/Disabled"));
  EXPECT_TRUE(Shown("Morales/Disabled"));
  Tap("Injuries");
  EXPECT_TRUE(Shown("HireBlocks/InjuriesHire"));
  EXPECT_EQ(Hire("Injuries"), "Hire: 5");
  // The video gives a single item, and the first injury tap already asks for five, so it is not
  // offered.
  EXPECT_FALSE(Shown("HireBlocks/InjuriesHire/ShowVideoBtnContainer"));
  EXPECT_EQ(Side("Injuries", "ActionText"), "Injury: <color=#EFB662>9 days</color>");
  ASSERT_TRUE(UiDriver::Screenshot("team_card_general_injuries.png"));
  Tap("Injuries");
  // The second tap brings the preview to 10, equal to strikeItemsToComplete. Nothing is left to
  // treat, so the side reads "Fit" and is covered, although no item has been applied yet.
  EXPECT_EQ(Hire("Injuries"), "Hire: 10");
  EXPECT_EQ(Side("Injuries", "ActionText"), "Fit");
  EXPECT_TRUE(Shown("Injuries/Disabled"));
}

TEST_F(TeamPlayerCardTest, MoraleWordsAndArrows) {
  struct Case {
    int quantity, strike;
    const char* word;
    const char* arrow;
  };
  // 74 and 75 stand on either side of the step from "Good" to "Very good". The strike is the
  // number of items of effect 5 still needed to reach 100, rounded up: 26 / 5 gives 6, 25 / 5
  // gives 5, and 100 needs 0.
  for (const Case& c : {Case{74, 6, "Good", "ArrowNormal"}, Case{75, 5, "Very good", "ArrowGood"},
                        Case{100, 0, "Perfect", "ArrowPerfect"}}) {
    OpenCard(0,
             Own(1002, R"({"injuries": {"quantity": 0, "itemEffect": 1, "strikeItemsToComplete": 0},
        "morales": {"quantity": )" +
                           std::to_string(c.quantity) +
                           R"(, "itemEffect": 5, "strikeItemsToComplete": )" +
                           std::to_string(c.strike) + R"(},
        "rests": {"quantity": 100, "itemEffect": 5, "strikeItemsToComplete": 0}})"));
    EXPECT_EQ(Side("Morales", "ActionText"), c.word) << c.quantity;
    EXPECT_NE(ArrowOf().find(c.arrow), std::string::npos) << c.quantity << " " << ArrowOf();
    // Closes the card directly and gives it two frames to go, so that the next case opens a fresh
    // one with its own conditions.
    Actions::playerCard::ClosePlayerCard::Close();
    ui.Frames(2);
  }
}

TEST_F(TeamPlayerCardTest, OneRestItemOffersTheVideoAndASecondHidesIt) {
  OpenCard(0,
           Own(1003, R"({"injuries": {"quantity": 0, "itemEffect": 1, "strikeItemsToComplete": 0},
      "morales": {"quantity": 100, "itemEffect": 5, "strikeItemsToComplete": 0},
      "rests": {"quantity": 130, "itemEffect": 5, "strikeItemsToComplete": 3}})"));
  // The quantity of 130 is above the full mark; the bar's text stops at 100%. The strike of 3
  // still lets the side take taps.
  EXPECT_EQ(ui.Read("playerCard/ScrollView_Skills/Conditions/Rests/ProgressBar/PercentText"),
            "100%");
  Tap("Rests");
  // One item in the preview is exactly what a video gives, so the video button stands beside the
  // hire button; at two it goes away.
  EXPECT_EQ(Hire("Rests"), "Hire: 1");
  EXPECT_TRUE(Shown("HireBlocks/RestsHire/ShowVideoBtnContainer"));
  Tap("Rests");
  EXPECT_FALSE(Shown("HireBlocks/RestsHire/ShowVideoBtnContainer"));
}

TEST_F(TeamPlayerCardTest, MoreItemsThanTheStockOfferTheShopInsteadOfARequest) {
  OpenCard(0, Own(1004));
  // The club holds 3 morale items.
  for (int i = 0; i < 4; ++i) Tap("Morales");
  engine::Object* apply =
      ui.Find("playerCard/ScrollView_Skills/Conditions/HireBlocks/MoralesHire/ApplyBtnContainer");
  ASSERT_NE(apply, nullptr);
  // Checked before the click: with too many items the button no longer carries the behaviour that
  // sends the order.
  EXPECT_TRUE(
      apply->GetBehavioursInChildren<Actions::playerCard::ApplyHiredConditionsToPlayer>().empty());
  server_.ClearRequests();
  Apply("Morales");
  ui.Frames(3);
  EXPECT_EQ(ui.Read("NoWarmUpsNeededBuy/MessageText"),
            "You don't have enough morale. Get more in the shop");
  EXPECT_TRUE(RequestsTo("/v1/user/applyConditionsToPlayer").empty());
}

TEST_F(TeamPlayerCardTest, ApplyingSendsTheOrderAndRedrawsFromTheAnswer) {
  std::vector<PlayerPtr> told;
  // The callback records the players it is given, so the test can check both how often it ran and
  // with what.
  OpenCard(0, Own(1005), 0, [&told](PlayerPtr p) { told.push_back(p); });
  EXPECT_EQ(Side("Morales", "ActionText"), "Very good");
  Tap("Morales");
  Tap("Morales");
  // Clearing after the taps leaves the application and what follows from it as the requests
  // counted.
  server_.ClearRequests();
  Apply("Morales");
  Settle();
  const auto posts = RequestsTo("/v1/user/applyConditionsToPlayer");
  ASSERT_EQ(posts.size(), 1u);
  // The form is compared in order and in full: the kinds that were not tapped are still sent, as
  // "0".
  EXPECT_EQ(
      posts[0].form,
      (std::vector<std::pair<std::string, std::string>>{
          {"playersId", "1005"}, {"numMorales", "2"}, {"numRests", "0"}, {"numInjuries", "0"}}));
  EXPECT_EQ(Side("Morales", "ActionText"), "Perfect");
  EXPECT_FALSE(Shown("HireBlocks/MoralesHire"));
  ASSERT_EQ(told.size(), 1u);
  // The player handed to the callback already carries the new conditions, not those the card was
  // opened with.
  EXPECT_EQ(told[0]->Condition->Morales.Quantity, 100);
  EXPECT_EQ(RequestsTo("/v1/user/roster").size(), 1u);
  Tap("Morales");
  // A count of 1 shows that applying emptied the preview; had the two earlier taps stayed, this
  // would read 3.
  EXPECT_EQ(Hire("Morales"), "Hire: 1");
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(TeamPlayerCardTest, ApplyingWithoutACallbackRefreshesTheHeaderOnly) {
  OpenCard(0, Own(1004));
  auto* header = dynamic_cast<core::Header*>(core::links::CurrentHeader());
  ASSERT_NE(header, nullptr);
  // The label is fetched once and read again after the application, so the change from 3 to 2 must
  // reach the header already on screen.
  engine::Label* morale = header->ObjViewHeader->NumMorale.Get();
  ASSERT_NE(morale, nullptr);
  // The demo club holds three morale items.
  ASSERT_EQ(morale->Text(), "3");
  Tap("Morales");
  server_.ClearRequests();
  Apply("Morales");
  Settle();
  EXPECT_EQ(RequestsTo("/v1/user/applyConditionsToPlayer").size(), 1u);
  // The header reads the items again from the server: one was spent.
  EXPECT_EQ(morale->Text(), "2");
  // The roster is requested again even when nobody passed a callback.
  EXPECT_EQ(RequestsTo("/v1/user/roster").size(), 1u);
  EXPECT_FALSE(core::Loading::IsOpen());
}

// The server spent the items but answered no conditions: the roster and the header come again,
// and the card finishes the application from the new roster. A second tap sends nothing.
TEST_F(TeamPlayerCardTest, AnEmptySuccessOfAnApplicationReloadsTheRosterAndTheHeader) {
  std::vector<PlayerPtr> told;
  OpenCard(0, Own(1005), 0, [&told](PlayerPtr p) { told.push_back(p); });
  Tap("Morales");
  // The override replaces the server's answer to this one call with a success that has an empty
  // result.
  server_.SetOverride("POST", "/v1/user/applyConditionsToPlayer",
                      {.body = R"({"status": true, "result": {}})"});
  server_.ClearRequests();
  Apply("Morales");
  // Pressed again with no frame in between, while the first order is still under way; the single
  // request counted below shows that this press is dropped.
  Apply("Morales");
  Settle();
  EXPECT_EQ(RequestsTo("/v1/user/applyConditionsToPlayer").size(), 1u);
  // At least one reload is asked for, since the exact number does not matter here; the order
  // itself must be sent exactly once.
  EXPECT_GE(RequestsTo("/v1/user/roster").size(), 1u);
  EXPECT_GE(RequestsTo("/v1/user/conditionItems").size(), 1u);
  EXPECT_FALSE(Shown("HireBlocks/MoralesHire"));
  // The opener is still told once, although the answer itself carried no conditions.
  EXPECT_EQ(told.size(), 1u);
  EXPECT_FALSE(core::Loading::IsOpen());
  Tap("Morales");
  EXPECT_EQ(Hire("Morales"), "Hire: 1");
}

// The free video gives one item of the side's kind and applies it to the player at once.
TEST_F(TeamPlayerCardTest, TheFreeVideoGivesOneItemAndAppliesIt) {
  namespace platform = engine::platform;
  const auto before = std::make_shared<platform::Settings>(platform::Settings::Current());
  // The changed settings are a copy put in place as a whole. This happens before the reward data
  // is loaded and the card opened, so both run with a video that is ready and ends as finished.
  auto settings = std::make_shared<platform::Settings>(platform::Settings::Current());
  settings->Set(platform::setting::kSandboxVideoReady, "true");
  settings->Set(platform::setting::kSandboxVideoOutcome, "finished");
  platform::Settings::SetCurrent(settings);
  using namespace repositories::ServerConexion;
  ServerDataRepository::Make<ServerDataVideoReward>()->GetFromServer(false);
  Settle();
  OpenCard(0, Own(1004));
  // A single tap, because the video button is offered for one item and hidden from the second on.
  Tap("Morales");
  server_.ClearRequests();
  engine::Object* free = ui.Find(
      "playerCard/ScrollView_Skills/Conditions/HireBlocks/MoralesHire/ShowVideoBtnContainer");
  ASSERT_NE(free, nullptr) << ui.Dump();
  ui.ClickAt(ui.CentreOf(*free));
  Settle();
  const auto videos = RequestsTo("/v1/user/rewards/video");
  ASSERT_EQ(videos.size(), 1u);
  // The reward names the kind of the side whose button was pressed; the application that follows
  // carries one item of that same kind without a press on the hire button.
  EXPECT_EQ(videos[0].form,
            (std::vector<std::pair<std::string, std::string>>{{"type", "morales"}}));
  const auto applied = RequestsTo("/v1/user/applyConditionsToPlayer");
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(
      applied[0].form,
      (std::vector<std::pair<std::string, std::string>>{
          {"playersId", "1004"}, {"numMorales", "1"}, {"numRests", "0"}, {"numInjuries", "0"}}));
  EXPECT_FALSE(core::Loading::IsOpen());
}

}  // namespace

namespace {

// No advert ready: the treatment block's video button warns from its first tap on.
TEST_F(TeamPlayerCardTest, NoVideoReadyWarnsOnTheFirstTap) {
  // Set before the card opens, so the video is already unavailable when the button is first drawn
  // and pressed.
  ScriptVideoSeam(false);
  OpenCard(0, Own(1004));
  Tap("Morales");
  server_.ClearRequests();
  engine::Object* free = ui.Find(
      "playerCard/ScrollView_Skills/Conditions/HireBlocks/MoralesHire/ShowVideoBtnContainer");
  ASSERT_NE(free, nullptr) << ui.Dump();
  ui.ClickAt(ui.CentreOf(*free));
  Settle();
  // The warning is looked for anywhere on screen, as it is not part of the card's own tree.
  EXPECT_NE(engine::FindBehaviour<core::ShowWarningAndFadeout>(), nullptr);
  EXPECT_NE(UiDriver::Dump().find("No more videos available for now, try again in a few hours"),
            std::string::npos);
  // Without a video no reward may be claimed, and the loading cover must not stay up after the
  // warning.
  EXPECT_TRUE(RequestsTo("/v1/user/rewards/video").empty());
  EXPECT_FALSE(core::Loading::IsOpen());
}

}  // namespace
