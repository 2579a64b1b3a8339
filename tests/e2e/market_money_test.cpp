// Money on the player card over a market list, against the test server: an accepted buy, fee or
// bid answered with an empty sale state still takes the success road; after a buy, a fee or a
// bid the list under the card shows the server's balance in its header and the listings as they
// are now once the card closes; a bought superstar's card opens again as the club's player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "market/views/player_card_offers.h"
#include "market/views/players_market.h"
#include "support/client_road_fixture.h"
#include "team/repositories/team_repository.h"
#include "team/views/player_card.h"
#include "test_server.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"

namespace {

using Views::playerCard::ObjViewPlayerCardOffers;
using Views::playerCard::PlayerCard;
using Views::playersMarket::PlayerSale;
using Views::playersMarket::PlayersMarketBase;

// How the card is made to buy or bid: a superstar's direct buy, a bid above the agency's level
// with its fee paid, or a plain bid.
enum class Road { Buy, Fee, Bid };

struct Listing {
  const char* scene;
  int transfer;
};
Listing ListingOf(Road road) {
  switch (road) {
    case Road::Buy:
      return {"playersMarketBuyNow", 7101};
    case Road::Fee:
      return {"playersMarketAuction", 7104};
    case Road::Bid:
      return {"playersMarketAuction", 7103};
  }
  return {};
}

class MarketMoneyTest : public ScreensRoadTest {
 protected:
  // The list opened, then the listing's row tapped: the card on its offers tab.
  ObjViewPlayerCardOffers* OpenCard(const Listing& listing) {
    core::SceneHelper::LoadScene(listing.scene, true);
    Settle();
    engine::Object* scene = core::SceneHelper::GetCurrentSceneView();
    list_ = scene != nullptr ? scene->GetBehaviour<PlayersMarketBase>() : nullptr;
    if (list_.Get() == nullptr) return nullptr;
    if (PlayerSale* row = Row(listing.transfer)) {
      ui.ClickAt(ui.CentreOf(row->GetObject()));
      Settle();
    }
    PlayerCard* card = PlayerCard::Open();
    if (card == nullptr || card->TabOffers.Get() == nullptr) return nullptr;
    return card->TabOffers->GetBehaviour<ObjViewPlayerCardOffers>();
  }
  PlayerSale* Row(int transfer) const {
    if (list_.Get() == nullptr) return nullptr;
    for (const auto& row : list_->Rows()) {
      auto* sale = row.Get() != nullptr ? row->GetBehaviour<PlayerSale>() : nullptr;
      if (sale != nullptr && !row->IsDestroyQueued() && sale->Entry().TransferId == transfer)
        return sale;
    }
    return nullptr;
  }
  core::ObjViewHeader& ListHeader() const {
    auto* header = dynamic_cast<core::Header*>(list_->Header.Get());
    EXPECT_NE(header, nullptr);
    return *header->ObjViewHeader;
  }
  void Tap(engine::Object& o) {
    ui.ClickAt(ui.CentreOf(o));
    Settle();
  }
  // Buys or bids the road's way from the open card.
  void Act(Road road, ObjViewPlayerCardOffers& view) {
    if (road == Road::Buy) {
      Tap(*view.TopPlayerBlock->ButtonContainer);
      return;
    }
    if (road == Road::Fee)
      view.OfferPriceAmount->GetBehaviour<engine::InputField>()->SetText(
          "40000");  // above the best bid
    Tap(*view.OfferButtonContainer);
    if (road == Road::Fee) {
      engine::Object* fee = ui.Find("NoLevelToBuyThisPlayer");
      ASSERT_NE(fee, nullptr) << ui.Dump();
      Tap(*fee->FindDeepChild("Button"));
    }
  }
  static const char* PathOf(Road road) {
    return road == Road::Fee ? "/v1/user/noLevelGemsOffer" : "/v1/user/makeOffer";
  }
  engine::Handle<PlayersMarketBase> list_;
};

// The server took the money and answered with its empty success: the card, the header and the
// reloads go on as after any accepted answer.
TEST_F(MarketMoneyTest, AnAcceptedAnswerWithAnEmptySaleStateTakesTheSuccessRoad) {
  for (Road road : {Road::Buy, Road::Fee, Road::Bid}) {
    for (const char* empty : {"[]", "{}"}) {
      SCOPED_TRACE(std::string(PathOf(road)) + " " + empty + " road " +
                   std::to_string(static_cast<int>(road)));
      server_.ResetClubs();
      ObjViewPlayerCardOffers* view = OpenCard(ListingOf(road));
      ASSERT_NE(view, nullptr) << ui.Dump();
      const std::int32_t player = PlayerCard::PlayersId;
      testserver::Override accepted;
      accepted.body = std::string(R"({"status": true, "result": )") + empty + "}";
      accepted.times = 1;
      server_.SetOverride("POST", PathOf(road), accepted);
      server_.ClearRequests();
      ASSERT_NO_FATAL_FAILURE(Act(road, *view));
      ASSERT_EQ(RequestsTo(PathOf(road)).size(), 1u);
      EXPECT_TRUE(ErrorPopUpsOpen().empty()) << ui.Dump();
      EXPECT_EQ(RequestsTo("/v1/user/economy").size(), 1u);  // the header asked again
      if (road == Road::Buy) {
        for (const char* path :
             {"/v1/user/teamInfo", "/v1/user/roster", "/v1/user/transfersHistory"})
          EXPECT_EQ(RequestsTo(path).size(), 1u) << path;
        PlayerCard* card = PlayerCard::Open();
        ASSERT_NE(card, nullptr);
        ASSERT_NE(PlayerCard::ObjPlayer, nullptr);
        EXPECT_EQ(PlayerCard::PlayersId, player);
        // No more "Get player": the card tells the club owns him.
        auto* offers = card->TabOffers->GetBehaviour<ObjViewPlayerCardOffers>();
        EXPECT_FALSE(offers->TopPlayerBlock->GetObject().ActiveInHierarchy());
      } else {
        // The listing was asked for again, and the card drawn from it.
        EXPECT_EQ(RequestsTo("/v1/user/agencyPlayerInfo").size(), 1u);
        ASSERT_NE(PlayerCard::Open(), nullptr);
      }
      EXPECT_FALSE(core::Loading::IsOpen());
      Actions::playerCard::ClosePlayerCard::Close();
      Settle();
      server_.ClearOverrides();
    }
  }
}

// After the card bought or bid, closing it shows the list under it with the server's balance
// and the listings as they are now.
TEST_F(MarketMoneyTest, ClosingTheCardShowsTheListWithTheNewBalanceAndListings) {
  struct Case {
    Road road;
    const char* gems;
    const char* coins;
  } cases[] = {
      {Road::Buy, "200", "120,000"},  // 350 less the superstar's 150
      {Road::Fee, "325", "120,000"},  // 350 less the fee of 25
      {Road::Bid, "350", "93,600"},   // the bid's coins locked by the server
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.road));
    server_.ResetClubs();
    server_.ClearOverrides();
    core::App::Economy = nullptr;  // read again from the reset server
    const Listing listing = ListingOf(c.road);
    ObjViewPlayerCardOffers* view = OpenCard(listing);
    ASSERT_NE(view, nullptr) << ui.Dump();
    EXPECT_EQ(ListHeader().NumGems->Text(), "350");
    EXPECT_EQ(ListHeader().NumCoins->Text(), "120,000");
    if (c.road == Road::Bid) {
      EXPECT_EQ(Row(listing.transfer)->LookOf(Row(listing.transfer)->Entry()),
                PlayerSale::Look::Outbid);
      // The server locks the bid's coins; its economy says so from now on.
      testserver::Override locked;
      locked.body =
          R"({"status": true, "result": {"coins": 125000, "lockedCoins": 31400, "bills": 350}})";
      server_.SetOverride("GET", "/v1/user/economy", locked);
    }
    ASSERT_NO_FATAL_FAILURE(Act(c.road, *view));
    server_.ClearRequests();
    ASSERT_TRUE(ui.Click("playerCard/ClosePlayerCard")) << ui.Dump();
    Settle();
    EXPECT_EQ(PlayerCard::Open(), nullptr);
    EXPECT_EQ(RequestsTo("/v1/user/agencyPlayers").size(), 1u);  // the list asked again
    EXPECT_EQ(ListHeader().NumGems->Text(), c.gems);
    EXPECT_EQ(ListHeader().NumCoins->Text(), c.coins);
    if (c.road == Road::Buy) {
      EXPECT_EQ(Row(listing.transfer), nullptr);  // bought: no longer listed
    } else {
      ASSERT_NE(Row(listing.transfer), nullptr);
      EXPECT_EQ(Row(listing.transfer)->LookOf(Row(listing.transfer)->Entry()),
                PlayerSale::Look::Plain);  // the club's bid leads now
    }
    EXPECT_FALSE(core::Loading::IsOpen());
  }
}

// A bought superstar is the club's: the card shows his new team and the own player's tabs.
TEST_F(MarketMoneyTest, ABoughtSuperstarsCardOpensAgainAsTheClubsPlayer) {
  ObjViewPlayerCardOffers* view = OpenCard(ListingOf(Road::Buy));
  ASSERT_NE(view, nullptr) << ui.Dump();
  const std::int32_t player = PlayerCard::PlayersId;
  const std::string seller = ui.Read("OwnerTeam");
  const std::string mine = repositories::team::TeamRepository::Instance().GetTeamName();
  ASSERT_NE(seller, mine);
  auto tabs = [] {
    std::vector<std::string> keys;
    if (PlayerCard* card = PlayerCard::Open(); card && card->MenuTabSecundary)
      for (const auto& option : *card->MenuTabSecundary) keys.push_back(option.Key);
    return keys;
  };
  ASSERT_EQ(tabs(), (std::vector<std::string>{"general", "stats", "offers"}));
  ASSERT_NO_FATAL_FAILURE(Act(Road::Buy, *view));
  PlayerCard* card = PlayerCard::Open();
  ASSERT_NE(card, nullptr) << ui.Dump();
  EXPECT_EQ(PlayerCard::PlayersId, player);
  EXPECT_EQ(tabs(), (std::vector<std::string>{"general", "stats", "contracts", "offers"}));
  EXPECT_EQ(ui.Read("OwnerTeam"), mine);
  auto* offers = card->TabOffers->GetBehaviour<ObjViewPlayerCardOffers>();
  ASSERT_NE(offers, nullptr);
  EXPECT_TRUE(offers->GetObject().ActiveInHierarchy());  // still on the offers tab
  EXPECT_FALSE(offers->TopPlayerBlock->GetObject().ActiveInHierarchy());
  EXPECT_FALSE(core::Loading::IsOpen());
}

}  // namespace
