// The player card's offers tab opened from the market against the test server: the auction with
// its next bid and the bid itself, the agency fee's detour, the superstar's direct buy with too
// few and enough gems, the end of an auction, and the not-on-sale notice.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "market/views/player_card_offers.h"
#include "market/views/players_market.h"
#include "support/client_road_fixture.h"
#include "support/game_clock.h"
#include "support/screen_texts.h"
#include "team/views/player_card.h"
#include "test_server.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/scene_helper.h"

namespace {

using Form = std::vector<std::pair<std::string, std::string>>;
using Views::playerCard::ObjViewPlayerCardOffers;
using Views::playerCard::PlayerCard;
using Views::playerCard::tabs::playerOffers::BidFieldText;
using Views::playersMarket::PlayerSale;

// Fixture for the offers tab. A test opens a listing by its transfer id through the real list,
// acts on the view it gets back, then checks the requests sent and the redrawn texts.
class MarketOffersTest : public ScreensRoadTest {
 protected:
  // Runs after a failed test too, so a test in Spanish can't leave its language to the next one.
  void TearDown() override {
    screen_texts::UseLanguage("en");
    ScreensRoadTest::TearDown();
  }
  // Replaces only what the client reads as its purse, with "bills" as the gems and the coins
  // fixed. Call it before OpenCard, as the tests do, so the card opens with this amount.
  void Gems(int gems) {
    testserver::Override o;
    o.body = R"({"status": true, "result": {"coins": 125000, "lockedCoins": 5000, "bills": )" +
             std::to_string(gems) + "}}";
    server_.SetOverride("GET", "/v1/user/economy", o);
  }
  // Opens the list and taps the listing's row: the card shows on its offers tab.
  ObjViewPlayerCardOffers* OpenCard(const std::string& scene, std::int32_t transfer) {
    core::SceneHelper::LoadScene(scene);
    Settle();
    // A missing list leaves content null and the loop doesn't run; the function then falls through
    // to the null return that the tests assert on.
    engine::Object* content = ui.Find("List/Viewport/Content");
    for (int i = 0; content != nullptr && i < content->ChildCount(); ++i) {
      auto* row = content->GetChild(i)->GetBehaviour<PlayerSale>();
      // Children without a PlayerSale are passed over, and the match is on the transfer id, so the
      // order of the rows doesn't matter.
      if (row != nullptr && row->Entry().TransferId == transfer) {
        ui.ClickAt(ui.CentreOf(row->GetObject()));
        Settle();
        break;
      }
    }
    // Null means that no card is open, for instance because no row had this id, or that the card
    // has no offers tab. The pointer is good for the view as it stands now; tests fetch it again
    // after an action that redraws the card.
    PlayerCard* card = PlayerCard::Open();
    if (card == nullptr || card->TabOffers.Get() == nullptr) return nullptr;
    return card->TabOffers->GetBehaviour<ObjViewPlayerCardOffers>();
  }
  void Tap(engine::Object& o) {
    ui.ClickAt(ui.CentreOf(o));
    Settle();
  }
  // Null counts as hidden, so an expectation of false accepts both an absent object and an
  // inactive one.
  static bool Shown(engine::Object* o) { return o != nullptr && o->ActiveInHierarchy(); }
  void RunAuctionStuckAt(int left, std::size_t atLeast, std::size_t atMost);
  static std::string Text(engine::Handle<engine::Label>& l) { return l->Text(); }
  static std::string ButtonText(engine::Object& host) {
    engine::Object* text = host.FindDeepChild("Text");
    return text != nullptr ? text->GetBehaviour<engine::Label>()->Text() : "";
  }
  // Looks at root objects only and stops at the first that carries a pop-up. No pop-up and a
  // pop-up without a title both give an empty string.
  static std::string PopUpTitle() {
    for (engine::Object* root : engine::Roots())
      if (auto* p = root->GetBehaviour<core::ViewObjectsGeneralPopUpPrefab>())
        return p->PopupTitle.Get() != nullptr ? p->PopupTitle->Text() : "";
    return "";
  }
};

TEST_F(MarketOffersTest, AnOutbidAuctionAsksForTheNextBidAndABidRedrawsFromTheAnswer) {
  ObjViewPlayerCardOffers* view = OpenCard("playersMarketAuction", 7103);
  ASSERT_NE(view, nullptr) << ui.Dump();
  EXPECT_EQ(core::SceneHelper::CurrentTab, 2);
  EXPECT_EQ(BidFieldText(*view), "1100");  // best bid 1000, plus 10 per cent
  EXPECT_EQ(Text(view->StartingPriceText), "Price") << view->StartingPriceText->GetObject().Tag();
  EXPECT_EQ(Text(view->BestOfferText), "Highest bid by");
  // The title keeps the starting price of 800 while the yellow amount shows the best bid of 1,000.
  // Displayed amounts have a thousands separator; the bid field holds plain digits, which is also
  // how the offer is sent.
  EXPECT_EQ(Text(view->StartingPriceAmountInTitle), "800");
  EXPECT_EQ(Text(view->StartingPriceAmountYellow), "1,000");
  EXPECT_EQ(Text(view->OffererNameText), "Coastal Comets");
  EXPECT_TRUE(Shown(&view->BestOfferText->GetObject()));
  EXPECT_FALSE(Shown(&view->NoOffersText->GetObject()));
  EXPECT_FALSE(Shown(view->Information.Get()));
  EXPECT_FALSE(Shown(&view->TopPlayerBlock->GetObject()));
  ASSERT_TRUE(UiDriver::Screenshot("market_offers_with_bids_en.png"));
  EXPECT_EQ(ButtonText(*view->OfferButtonContainer), "Place bid");
  // Read before the tap, so the form is compared with the player shown when the bid was made.
  const std::int32_t player = PlayerCard::PlayersId;
  Tap(*view->OfferButtonContainer);
  const auto posts = RequestsTo("/v1/user/makeOffer");
  ASSERT_EQ(posts.size(), 1u) << ui.Dump();
  EXPECT_EQ(posts[0].form, (Form{{"transfer_id", "7103"},
                                 {"offer", "1100"},
                                 {"buyNow", "0"},
                                 {"players_id", std::to_string(player)}}));
  // The view is taken again from the open card, since the answer to the bid redraws it.
  view = PlayerCard::Open()->TabOffers->GetBehaviour<ObjViewPlayerCardOffers>();
  EXPECT_EQ(Text(view->StartingPriceAmountYellow), "1,100");
  // The accepted 1100 is now the best bid, and ten per cent more is 1100 + 110 = 1210.
  EXPECT_EQ(BidFieldText(*view), "1210");
  EXPECT_EQ(Text(view->OffererNameText), "Reriv Hoopers");
  EXPECT_TRUE(Shown(view->Information.Get()));
  EXPECT_EQ(Text(view->InformationContent), "The highest bid is yours");
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(MarketOffersTest, AnAuctionWithoutBidsStartsAtItsPrice) {
  ObjViewPlayerCardOffers* view = OpenCard("playersMarketAuction", 7102);
  ASSERT_NE(view, nullptr) << ui.Dump();
  // With no bids the field offers the starting price itself, 25000, and adds no ten per cent,
  // which would have made it 27500.
  EXPECT_EQ(BidFieldText(*view), "25000");
  EXPECT_EQ(Text(view->StartingPriceAmountYellow), "25,000");
  EXPECT_TRUE(Shown(&view->NoOffersText->GetObject()));
  EXPECT_EQ(Text(view->NoOffersText), "There are no bids");
  EXPECT_FALSE(Shown(&view->BestOfferText->GetObject()));
  ASSERT_TRUE(UiDriver::Screenshot("market_offers_without_bids_en.png"));
}

TEST_F(MarketOffersTest, TheOffersTabReadsInSpanish) {
  screen_texts::UseLanguage("es");
  ASSERT_NE(OpenCard("playersMarketAuction", 7102), nullptr) << ui.Dump();
  ui.Frames(3);
  EXPECT_TRUE(screen_texts::ReadsInLanguage(&PlayerCard::Open()->GetObject(), {"Dario Brennan"}));
  ASSERT_TRUE(UiDriver::Screenshot("market_offers_without_bids_es.png"));
}

TEST_F(MarketOffersTest, ABidAboveTheAgencyLevelOffersTheFeeAndPayingItSendsTheBidAgain) {
  ObjViewPlayerCardOffers* view = OpenCard("playersMarketAuction", 7104);
  ASSERT_NE(view, nullptr) << ui.Dump();
  EXPECT_EQ(BidFieldText(*view), "41800");
  // The manager types a bid above the best one.
  view->OfferPriceAmount->GetBehaviour<engine::InputField>()->SetText("42000");
  Tap(*view->OfferButtonContainer);
  // The typed bid is sent once as usual; only then does the client ask what the fee costs. The
  // refusal must lead to the fee pop-up and not to an error pop-up.
  EXPECT_EQ(RequestsTo("/v1/user/makeOffer").size(), 1u);
  ASSERT_EQ(RequestsTo("/v1/user/noLevelGemsCost").size(), 1u);
  EXPECT_EQ(RequestsTo("/v1/user/noLevelGemsCost")[0].form,
            (Form{{"players_id", std::to_string(PlayerCard::PlayersId)}}));
  EXPECT_TRUE(ErrorPopUpsOpen().empty());
  engine::Object* fee = ui.Find("NoLevelToBuyThisPlayer");
  ASSERT_NE(fee, nullptr) << ui.Dump();
  EXPECT_EQ(PopUpTitle(), "Insufficient agency level");
  // A result of 0 from rfind with position 0 means that the text starts with this phrase; the rest
  // of the message is left unchecked.
  EXPECT_EQ(fee->FindDeepChild("MessageText")
                ->GetBehaviour<engine::Label>()
                ->Text()
                .rfind("Your player agency's level is lower", 0),
            0u);
  engine::Object* pay = fee->FindDeepChild("Button");
  auto* icon = pay->GetBehaviour<core::buttons::CustomButtonIcon>();
  ASSERT_NE(icon, nullptr);
  EXPECT_NE(icon->GetIcon()->sprite->find("GemIcon"), std::string::npos);
  EXPECT_EQ(ButtonText(*pay), "25");
  EXPECT_FALSE(core::Loading::IsOpen());
  ASSERT_TRUE(UiDriver::Screenshot("market_fee_pop_up_en.png"));
  Tap(*pay);
  const auto paid = RequestsTo("/v1/user/noLevelGemsOffer");
  ASSERT_EQ(paid.size(), 1u);
  // Paying goes to another path but repeats the bid's four fields, with the typed 42000 and not
  // the suggested 41800.
  EXPECT_EQ(paid[0].form, (Form{{"transfer_id", "7104"},
                                {"offer", "42000"},
                                {"buyNow", "0"},
                                {"players_id", std::to_string(PlayerCard::PlayersId)}}));
  view = PlayerCard::Open()->TabOffers->GetBehaviour<ObjViewPlayerCardOffers>();
  EXPECT_EQ(Text(view->StartingPriceAmountYellow), "42,000");
  EXPECT_EQ(Text(view->InformationContent), "The highest bid is yours");
}

TEST_F(MarketOffersTest, ASuperstarIsBoughtOnlyWithEnoughGems) {
  // One gem short of the 500 asked, the nearest amount that must be refused.
  Gems(499);
  ObjViewPlayerCardOffers* view = OpenCard("playersMarketBuyNow", 7108);
  ASSERT_NE(view, nullptr) << ui.Dump();
  auto& top = *view->TopPlayerBlock;
  EXPECT_TRUE(Shown(&top.GetObject()));
  // A superstar is sold at a fixed price, so the bidding block is hidden along with its parent.
  EXPECT_FALSE(Shown(view->OfferPriceBlock->Parent()));
  EXPECT_EQ(top.GemsAmount->Text(), "500");
  EXPECT_EQ(ButtonText(*top.ButtonContainer), "Get player");
  ASSERT_TRUE(UiDriver::Screenshot("market_offers_superstar_en.png"));
  Tap(*top.ButtonContainer);
  // The client refuses by itself: no offer leaves for the server, and the notice shows instead.
  EXPECT_TRUE(RequestsTo("/v1/user/makeOffer").empty());
  EXPECT_EQ(ui.Read("PurchaseAlarmContent/MessageText"), "You don't have enough gems") << ui.Dump();
}

TEST_F(MarketOffersTest, ASuperstarBoughtWithEnoughGemsJoinsTheClub) {
  // Exactly the price in the client's eyes (the server's purse holds more).
  Gems(150);
  ObjViewPlayerCardOffers* view = OpenCard("playersMarketBuyNow", 7101);
  ASSERT_NE(view, nullptr) << ui.Dump();
  const std::int32_t player = PlayerCard::PlayersId;
  // Drops the requests made while opening the card, so the counts of one below belong to the
  // purchase alone.
  server_.ClearRequests();
  Tap(*view->TopPlayerBlock->ButtonContainer);
  const auto posts = RequestsTo("/v1/user/makeOffer");
  ASSERT_EQ(posts.size(), 1u) << ui.Dump();
  // A direct buy uses the same path as a bid, told apart by buyNow "1" and by the full price as
  // the offer.
  EXPECT_EQ(posts[0].form, (Form{{"transfer_id", "7101"},
                                 {"offer", "150"},
                                 {"buyNow", "1"},
                                 {"players_id", std::to_string(player)}}));
  // A purchase changes the club, the squad and the transfer history, so each is fetched again, and
  // once only.
  for (const char* path : {"/v1/user/teamInfo", "/v1/user/roster", "/v1/user/transfersHistory"})
    EXPECT_EQ(RequestsTo(path).size(), 1u) << path;
  ASSERT_NE(PlayerCard::ObjPlayer, nullptr);
  ASSERT_TRUE(PlayerCard::ObjPlayer->PlayerOwner.has_value());
  EXPECT_EQ(PlayerCard::ObjPlayer->PlayerOwner->TeamId, 101);
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(MarketOffersTest, TheEndOfAnAuctionFetchesTheListingAgainAndRedraws) {
  ObjViewPlayerCardOffers* view = OpenCard("playersMarketAuction", 7102);
  ASSERT_NE(view, nullptr) << ui.Dump();
  // Opening the card accounts for one request; the end of the auction must bring the total to two.
  ASSERT_EQ(RequestsTo("/v1/user/agencyPlayerInfo").size(), 1u);
  auto* countdown = view->RemainingTime->GetBehaviour<Views::core::RemainingTimeMinified>();
  ASSERT_NE(countdown, nullptr);
  // Shortens the countdown to one second, and the frames that follow must carry it past zero.
  countdown->SetRemainingTime(1);
  ui.Frames(150);
  Settle();
  EXPECT_EQ(RequestsTo("/v1/user/agencyPlayerInfo").size(), 2u);
  EXPECT_GE(RequestsTo("/v1/user/roster").size(), 1u);
  EXPECT_NE(PlayerCard::Open(), nullptr);
  EXPECT_FALSE(core::Loading::IsOpen());
}

// The listing's answer with `left` seconds to go.
std::string ListingAt(std::int32_t transfer, int left) {
  const std::string dir = std::string(HOOPREIGN_FIXTURE_DIR) + "/POST/v1/";
  std::ifstream list(dir + "user/agencyPlayers@type=sale.json");
  std::ifstream career(dir + "player/career.json");
  const nlohmann::json listed = nlohmann::json::parse(list);
  nlohmann::json player;
  // The id must be in the sale fixture. Without a match player stays null, and the next step would
  // turn it into an object holding nothing but the end time.
  for (const auto& entry : listed["result"])
    if (entry["transfer_id"] == transfer) player = entry["player"];
  // Only the time left is changed; the rest of the listing stays as the list shows it.
  player["selling"]["transfer_date_end"] = left;
  nlohmann::json answer = {
      {"status", true},
      {"result", {{"player", player}, {"career", nlohmann::json::parse(career)["result"]}}}};
  return answer.dump();
}

// A listing the server keeps at its end: the card asks again only after waits that grow, never
// in a loop.
void MarketOffersTest::RunAuctionStuckAt(int left, std::size_t atLeast, std::size_t atMost) {
  ObjViewPlayerCardOffers* view = OpenCard("playersMarketAuction", 7102);
  ASSERT_NE(view, nullptr) << ui.Dump();
  // Set after the card has opened with its normal listing and before the countdown ends, so each
  // later fetch gets the same time left.
  server_.SetOverride("POST", "/v1/user/agencyPlayerInfo", {.body = ListingAt(7102, left)});
  auto* countdown = view->RemainingTime->GetBehaviour<Views::core::RemainingTimeMinified>();
  ASSERT_NE(countdown, nullptr);
  // The bounds below count only what is asked from here on, without the request that opened the
  // card.
  server_.ClearRequests();
  countdown->SetRemainingTime(1);
  // Long enough for the one-second countdown and the waits of the growing schedule after it.
  game_clock::RunSeconds(9);
  Settle();
  EXPECT_GE(RequestsTo("/v1/user/agencyPlayerInfo").size(), atLeast);
  EXPECT_LE(RequestsTo("/v1/user/agencyPlayerInfo").size(), atMost);
  EXPECT_NE(PlayerCard::Open(), nullptr);
  EXPECT_FALSE(core::Loading::IsOpen());
}

// At once (the card's fetch is old), then 1, 3 and 7 seconds on.
TEST_F(MarketOffersTest, AnAuctionKeptAtOneSecondIsAskedForAfterGrowingWaits) {
  // With the countdown ending at second 1, the requests fall near seconds 1, 2, 4 and 8, four
  // within the nine that run. The bounds of 2 and 5 leave room for timing, yet a request every
  // second would go over.
  RunAuctionStuckAt(1, 2, 5);
}

// Ended, the listing reads as not on sale: no countdown, nothing asks again.
TEST_F(MarketOffersTest, AnAuctionAtZeroIsAskedForOnce) {
  // Equal bounds mean exactly one request: the one sent as the countdown ends.
  RunAuctionStuckAt(0, 1, 1);
}

TEST(MarketNextBid, TenPerCentBelow500001AndFiveFromThere) {
  using Views::playerCard::tabs::playerOffers::LoadPlayerWithOffers;
  // Both sides of the limit are covered: 500000 still adds ten per cent, 50000, while 500001 adds
  // five, 25000.05, and loses the fraction to give 525001. A best bid of 1 gives 1.1, which
  // becomes 1, so the next bid can equal the best one.
  const std::pair<int, int> cases[] = {{1000, 1100}, {500000, 550000}, {500001, 525001}, {1, 1}};
  for (const auto& [best, next] : cases)
    EXPECT_EQ(LoadPlayerWithOffers::NextBid(best), next) << best;
}

class MarketNoticeTest : public ScreensRoadTest {};

TEST_F(MarketNoticeTest, AnOwnPlayerReadsTheOwnerTextFirst) {
  using Views::playerCard::tabs::playerOffers::LoadPlayerNotIntTransferList;
  Views::playerCard::ObjPlayer player;
  // The owner is optional, and it has to be created before its TeamId can be set.
  player.PlayerOwner.emplace();
  player.PlayerOwner->TeamId = 101;
  EXPECT_EQ(LoadPlayerNotIntTransferList::NoticeText(player),
            "You are the owner of this player.  \n\nThis player isn't in players market.");
  // Another club's id drops the owner sentence and its blank line, and leaves only the market
  // notice.
  player.PlayerOwner->TeamId = 104;
  EXPECT_EQ(LoadPlayerNotIntTransferList::NoticeText(player),
            "This player isn't in players market.");
}

}  // namespace
