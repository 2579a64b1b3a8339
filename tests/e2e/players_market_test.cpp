// The players market against the test server: the hub, the auction, active-bids and direct-buy
// lists with their rows, the empty marker, the sort bar over a list loaded again, and a row tap
// that opens the player card.
#include "market/views/players_market.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/scene/object.h"
#include "support/client_road_fixture.h"
#include "support/look_check.h"
#include "support/screen_texts.h"
#include "team/views/player_card.h"
#include "test_server.h"
#include "ui_kit/loading.h"
#include "ui_kit/pooling.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using core::links::Translate;
using Views::playersMarket::ObjViewPlayerSalePrefab;
using Views::playersMarket::PlayerSale;
using Views::playersMarket::PlayersMarketBase;

// The tests open a screen by scene name and read its rows through the list's children, or check
// the posts the server received.
class PlayersMarketTest : public ScreensRoadTest {
 protected:
  // Pooled scenes and language are static, so both are reset before the next test runs.
  void TearDown() override {
    core::PoolingConfig::IncludedList.clear();
    screen_texts::UseLanguage("en");
    ScreensRoadTest::TearDown();
  }
  // A failed ASSERT ends only this helper; the test itself goes on with whatever screen is
  // showing.
  void Open(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    Settle();
    ASSERT_EQ(core::SceneHelper::CurrentSceneName(), scene) << ui.Dump();
  }
  // Looked up by the base class, so it works for any market screen built on it. Gives nullptr when
  // there is no current view or it isn't such a screen.
  static PlayersMarketBase* Screen() {
    engine::Object* view = core::SceneHelper::GetCurrentSceneView();
    return view != nullptr ? view->GetBehaviour<PlayersMarketBase>() : nullptr;
  }
  // The rows shown, in order.
  std::vector<PlayerSale*> Rows() {
    // The pointers are good only until the list is filled again, so tests call Rows again after a
    // reload or a sort.
    std::vector<PlayerSale*> rows;
    engine::Object* content = ui.Find("List/Viewport/Content");
    for (int i = 0; content != nullptr && i < content->ChildCount(); ++i) {
      engine::Object* row = content->GetChild(i);
      // A row waiting for destruction is still a child and would otherwise be counted beside its
      // replacement.
      if (row->IsDestroyQueued()) continue;
      if (auto* sale = row->GetBehaviour<PlayerSale>()) rows.push_back(sale);
    }
    return rows;
  }
  // Leaves out markers queued for destruction, so one that is being replaced isn't counted twice.
  int EmptyMarkers() {
    engine::Object* content = ui.Find("List/Viewport/Content");
    int n = 0;
    for (int i = 0; content != nullptr && i < content->ChildCount(); ++i)
      if (!content->GetChild(i)->IsDestroyQueued() &&
          content->GetChild(i)->Name() == "ScrollsEmpty")
        ++n;
    return n;
  }
  // Gives nullptr when no shown row has this transfer.
  PlayerSale* RowOf(std::int32_t transferId) {
    for (PlayerSale* row : Rows())
      if (row->Entry().TransferId == transferId) return row;
    return nullptr;
  }
  std::vector<std::int32_t> Ids() {
    std::vector<std::int32_t> ids;
    for (PlayerSale* row : Rows()) ids.push_back(row->Entry().TransferId);
    return ids;
  }
  static ObjViewPlayerSalePrefab& View(PlayerSale& row) { return *row.ObjViewPlayerSalePrefab; }
  // A hidden bubble reads as empty even if its label still holds a text, so comparing with ""
  // checks that the player sees no message.
  static std::string Bubble(PlayerSale& row) {
    auto& v = View(row);
    return v.Bubble->GetObject().ActiveInHierarchy() ? v.BubbleText->Text() : "";
  }
};

TEST_F(PlayersMarketTest, TheHubShowsItsTwoEntrancesInTheirColours) {
  Open("playersMarket");
  EXPECT_EQ(ui.Read("Entrances/AuctionCard/TitleAuction"), "Auctions");
  EXPECT_EQ(ui.Read("Entrances/AuctionCard/DescriptionAuction"),
            "Bid for new players for your team");
  EXPECT_EQ(ui.Read("Entrances/DirectBuyCard/TitleDirectBuy"), "Buy Now");
  auto* title = ui.Find("Entrances/DirectBuyCard/TitleDirectBuy")->GetBehaviour<engine::Label>();
  EXPECT_EQ(title->color, core::utilities::ColorHelper::ToColor(configs::Colors::YellowAwayTeam));
  ASSERT_TRUE(UiDriver::Screenshot("players_market_hub_en.png"));
  ASSERT_TRUE(ui.Click("Entrances/AuctionCard"));
  Settle();
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "playersMarketAuction");
  const auto posts = RequestsTo("/v1/user/agencyPlayers");
  // Exactly one request: entering the auction from the hub loads the list once, with the type that
  // picks the auctions.
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].form, (std::vector<std::pair<std::string, std::string>>{{"type", "sale"}}));
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(PlayersMarketTest, AuctionRowsShowTheirPriceAndTheBidsOfMyClub) {
  Open("playersMarketAuction");
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{7102, 7103, 7104, 7105, 7106, 7107}));
  struct Case {
    std::int32_t transfer;
    const char* price;
    const char* background;
    std::string bubble;
  };
  // Two rows have a blue background and no bubble, two a red one with a bubble. The red pair
  // differs in its text, so the colour alone doesn't tell an exceeded offer from a player on his
  // way.
  const Case cases[] = {
      {.transfer = 7102, .price = "25,000", .background = "BackgroundBlue", .bubble = ""},
      {.transfer = 7103,
       .price = "1,000",
       .background = "BackgroundRed",
       .bubble = "Exceeded Offer"},
      {.transfer = 7105,
       .price = "41,000",
       .background = "BackgroundRed",
       .bubble = "The player is traveling to his new team"},
      {.transfer = 7107, .price = "52,000", .background = "BackgroundBlue", .bubble = ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transfer);
    // Found by transfer id and not by position, so the cases don't depend on the order of the
    // list.
    PlayerSale* row = RowOf(c.transfer);
    ASSERT_NE(row, nullptr) << ui.Dump();
    EXPECT_EQ(View(*row).PriceAmount->Text(), c.price);
    // The sprite is matched by a part of its name, so the folder and the ending don't matter.
    EXPECT_NE(View(*row).ContainerBackground->sprite->find(c.background), std::string::npos);
    EXPECT_EQ(Bubble(*row), c.bubble);
    EXPECT_NE(View(*row).PlayerContainer->ChildCount(), 0);  // the figure
  }
  EXPECT_EQ(EmptyMarkers(), 0);
  EXPECT_FALSE(core::Loading::IsOpen());
  ASSERT_TRUE(UiDriver::Screenshot("players_market_auction_en.png"));
}

TEST_F(PlayersMarketTest, TheListsReadInSpanish) {
  // Switched before any screen opens, so all three are built in Spanish.
  screen_texts::UseLanguage("es");
  for (const char* scene : {"playersMarket", "playersMarketAuction", "playersMarketBuyNow"}) {
    SCOPED_TRACE(scene);
    Open(scene);
    ui.Frames(3);
    // Checks the current scene's view only, not other things on screen.
    EXPECT_TRUE(screen_texts::ReadsInLanguage(core::SceneHelper::GetCurrentSceneView()));
    ASSERT_TRUE(UiDriver::Screenshot(std::string(scene) + "_es.png"));
  }
  // The loop ends on the buy-now list, so transfer 7108 is among the rows here.
  EXPECT_EQ(Bubble(*RowOf(7108)), "");
}

TEST_F(PlayersMarketTest, SuperstarsShowTheirGemPriceOnYellowWithoutBubble) {
  Open("playersMarketBuyNow");
  // Buy-now uses the same address as the auction; only the type in the form tells the server which
  // list to send.
  EXPECT_EQ(RequestsTo("/v1/user/agencyPlayers")[0].form,
            (std::vector<std::pair<std::string, std::string>>{{"type", "top"}}));
  ASSERT_EQ(Ids(), (std::vector<std::int32_t>{7101, 7108}));  // "top" and "Top"
  // Background, gem icon, price colour and missing bubble are the same for each superstar, so they
  // are checked in a loop and the prices one by one.
  for (PlayerSale* row : Rows()) {
    EXPECT_NE(View(*row).ContainerBackground->sprite->find("BackgroundYellow"), std::string::npos);
    EXPECT_NE(View(*row).PriceIcon->sprite->find("PriceIconGems"), std::string::npos);
    EXPECT_EQ(View(*row).PriceAmount->color,
              core::utilities::ColorHelper::ToColor(configs::Colors::GreenBtn));
    EXPECT_EQ(Bubble(*row), "");
  }
  EXPECT_EQ(View(*RowOf(7101)).PriceAmount->Text(), "150");
  EXPECT_EQ(View(*RowOf(7108)).PriceAmount->Text(), "500");
  ASSERT_TRUE(UiDriver::Screenshot("players_market_buy_now_en.png"));
}

TEST_F(PlayersMarketTest, ActiveBidsListTheListingsMyClubBidOn) {
  Open("marketActiveOffers");
  EXPECT_EQ(RequestsTo("/v1/user/buyingPlayers").size(), 1u);
  // The three auction rows with a bid of the club. 7107 is among them although its auction row has
  // no bubble, so the missing bubble doesn't mean that no bid was made.
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{7103, 7105, 7107}));
}

TEST_F(PlayersMarketTest, AnEmptyListShowsOneMarkerThatTheNextListRemoves) {
  testserver::Override empty;
  empty.body = R"({"status": true, "result": []})";
  // The empty answer is served twice and then the usual list returns. The visits to the active
  // bids in between use another address and don't use it up, so the auction's first and second
  // opening are empty and the third has six players.
  empty.times = 2;
  server_.SetOverride("POST", "/v1/user/agencyPlayers", empty);
  Open("playersMarketAuction");
  EXPECT_EQ(EmptyMarkers(), 1) << ui.Dump();
  // The marker is a child of the same list as the rows, so it must not be taken for one.
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(ui.Read("List/Viewport/Content/ScrollsEmpty/Text"),
            "There are no players on sale right now");
  // The marker has a height of its own: its text reads whole.
  EXPECT_EQ(look::Faults(*ui.Find("List/Viewport/Content/ScrollsEmpty")),
            std::vector<std::string>{});
  // Shown again, still empty: one marker, not two.
  Open("marketActiveOffers");
  Open("playersMarketAuction");
  EXPECT_EQ(EmptyMarkers(), 1);
  // Then with players: the marker goes.
  Open("marketActiveOffers");
  Open("playersMarketAuction");
  EXPECT_EQ(EmptyMarkers(), 0);
  EXPECT_EQ(Rows().size(), 6u);
}

TEST_F(PlayersMarketTest, ASortOnAScreenShownAgainReordersTheRowsShown) {
  Open("playersMarketAuction");
  // Kept to check later that the screen shown again is this very instance and not a new one.
  PlayersMarketBase* first = Screen();
  ASSERT_NE(first, nullptr);
  // The auction screen is parked in the pool and taken from it again, on the same instance,
  // whose new list holds other players than the one the sort bar was built with.
  core::PoolingConfig::IncludedList = {"playersMarketAuction"};
  // The answer for the superstars stands in for the auction's next list, because its players, 7101
  // and 7108, are not among the six shown first. An unreadable file would leave the body empty and
  // fail the check of the ids below.
  std::ifstream file(std::string(HOOPREIGN_FIXTURE_DIR) +
                     "/POST/v1/user/agencyPlayers@type=top.json");
  std::stringstream other;
  other << file.rdbuf();
  testserver::Override next;
  next.body = other.str();
  // Set after the first opening, so that one still gets the usual six players.
  server_.SetOverride("POST", "/v1/user/agencyPlayers", next);
  Open("marketActiveOffers");
  Open("playersMarketAuction");
  // Without the same instance the test would prove nothing, since a new screen would build its
  // sort bar with the new list.
  ASSERT_EQ(Screen(), first);
  // A screen taken from the pool asks for its list again instead of showing the parked rows.
  EXPECT_EQ(RequestsTo("/v1/user/agencyPlayers").size(), 2u);
  // The order before the sort is the opposite of the one expected after it, so a tap without
  // effect, or one that brings back the first list, fails.
  ASSERT_EQ(Ids(), (std::vector<std::int32_t>{7101, 7108}));
  // Rating, highest first: 74 before 60.
  ASSERT_TRUE(ui.Click("SortBlock/rating"));
  Settle();
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{7108, 7101})) << ui.Dump();
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(PlayersMarketTest, ARowTapFetchesTheListingAndOpensTheCardOnTabTwo) {
  Open("playersMarketAuction");
  PlayerSale* row = RowOf(7103);
  ASSERT_NE(row, nullptr);
  // Copied before the tap, so the later comparison doesn't depend on the row still being there.
  const std::int32_t player = row->Entry().ObjPlayer.PlayersId;
  // Clicked by position, because the rows share a name and a path would reach the first one
  // instead of 7103.
  ui.ClickAt(ui.CentreOf(row->GetObject()));
  Settle();
  const auto posts = RequestsTo("/v1/user/agencyPlayerInfo");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].form,
            (std::vector<std::pair<std::string, std::string>>{{"transferId", "7103"}}));
  ASSERT_NE(Views::playerCard::PlayerCard::Open(), nullptr) << ui.Dump();
  EXPECT_EQ(Views::playerCard::PlayerCard::PlayersId, player);
  // A card opened from the market starts on tab 2, the contracts tab.
  EXPECT_EQ(core::SceneHelper::CurrentTab, 2);
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(PlayersMarketTest, AFailedListingTapOpensNoCard) {
  // A refused request: the tap must end with the server's error code in a pop-up, no card, and the
  // loading overlay closed so that the list can be used again.
  testserver::Override refused;
  refused.status = 400;
  refused.body = R"({"status": false, "error": {"code": 1600012, "message": "gone"}})";
  server_.SetOverride("POST", "/v1/user/agencyPlayerInfo", refused);
  Open("playersMarketAuction");
  ui.ClickAt(ui.CentreOf(RowOf(7102)->GetObject()));
  Settle();
  EXPECT_EQ(Views::playerCard::PlayerCard::Open(), nullptr);
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{1600012});
  EXPECT_FALSE(core::Loading::IsOpen());
}

}  // namespace
