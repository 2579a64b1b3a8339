// The player card's contracts tab of an own player against the test server: the sell block with
// the market value, the asking price and the comparable sales, the sale itself and the on-sale
// block it leads to, with the fire button red and then grey.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "market/views/player_card_contracts.h"
#include "support/client_road_fixture.h"
#include "support/screen_texts.h"
#include "team/repositories/team_repository.h"
#include "team/views/player_card.h"
#include "test_server.h"
#include "ui_kit/loading.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/scene_helper.h"

namespace {

using Form = std::vector<std::pair<std::string, std::string>>;
using Views::playerCard::ObjViewPlayerCardContracts;
using Views::playerCard::PlayerCard;

// Builds the answer of the comparable-sales request with n sales. Sale i has player 9000 + i, the
// name "Sold i+1" and a price of 10000 * (i + 1): Sales(2) lists "Sold 1" at 10000 and "Sold 2" at
// 20000, and Sales(0) gives an empty array.
std::string Sales(int n) {
  std::string list;
  for (int i = 0; i < n; ++i) {
    // The comma goes before each sale but the first, as JSON allows none at the end.
    if (i > 0) list += ",";
    list += R"({"playersId": )" + std::to_string(9000 + i) + R"(, "playerName": "Sold )" +
            std::to_string(i + 1) + R"(", "priceGems": 0, "priceCoins": )" +
            std::to_string(10000 * (i + 1)) + "}";
  }
  // The market value is the same for every n and has seven digits, so the label needs two
  // thousands separators.
  return R"({"status": true, "result": {"coinsValue": 1234567, "similarTransactions": [)" + list +
         "]}}";
}

// The tests open the card through OpenContracts and then read the widgets through the view it
// returns. That pointer belongs to one load of the card and has to be fetched again after an
// action that loads it anew.
class MarketSellTest : public ScreensRoadTest {
 protected:
  // The language is static state, so it is put back to English for the tests that follow.
  void TearDown() override {
    screen_texts::UseLanguage("en");
    ScreensRoadTest::TearDown();
  }
  // The card of an own player on its contracts tab (tab 2), over the roster.
  ObjViewPlayerCardContracts* OpenContracts(std::int32_t playerId) {
    core::SceneHelper::LoadScene("roster");
    Settle();
    // The roster must be loaded first, as the player given to the card is copied from it. An id
    // that isn't in the roster sets no opening player.
    for (const auto& p : repositories::team::TeamRepository::Instance().GetRoster()) {
      if (p.PlayersId != playerId) continue;
      PlayerCard::SetOpening(p.PlayersId, std::make_shared<Views::playerCard::ObjPlayer>(p),
                             nullptr, nullptr);
    }
    // The tab and the opening player are set before the card is instantiated, so that it opens on
    // the contracts tab with that player.
    core::SceneHelper::CurrentTab = 2;
    // Each step that can fail gives nullptr, so callers assert on the result before they use it.
    if (!core::SceneHelper::SetReferences("playerCard")) return nullptr;
    core::SceneHelper::InstantiateScene("playerCard");
    Settle();
    PlayerCard* card = PlayerCard::Open();
    if (card == nullptr || card->TabContracts.Get() == nullptr) return nullptr;
    return card->TabContracts->GetBehaviour<ObjViewPlayerCardContracts>();
  }
  // Asks for the whole hierarchy, so an element that is active itself under a hidden parent counts
  // as hidden. Null counts as hidden too.
  static bool Shown(const engine::Object* o) { return o != nullptr && o->ActiveInHierarchy(); }
  // A row is hidden as a whole, so the state is read from the name label's parent.
  static bool RowShown(engine::Handle<engine::Label>& name) {
    return Shown(name->GetObject().Parent());
  }
  // The colour sits on the Button inside the container, not on the container itself.
  static engine::Color FireColour(ObjViewPlayerCardContracts& view) {
    engine::Object* host = view.ObjViewContractsFirePlayer->FireButtonContainer.Get();
    return host->FindDeepChild("Button")->GetBehaviour<engine::Image>()->color;
  }
  static engine::Color Colour(configs::Rgba8 c) { return core::utilities::ColorHelper::ToColor(c); }
};

TEST_F(MarketSellTest, AnOwnPlayerNotOnSaleShowsHisValueAskingPriceAndComparableSales) {
  ObjViewPlayerCardContracts* view = OpenContracts(1001);
  ASSERT_NE(view, nullptr) << ui.Dump();
  auto& sell = *view->ObjViewContractsSellPlayer;
  // The sell block and the on-sale block exclude each other: one is shown and the other hidden,
  // depending on whether the player is listed.
  EXPECT_TRUE(Shown(&sell.GetObject()));
  EXPECT_FALSE(Shown(&view->ObjViewContractsIsTransferList->GetObject()));
  const auto asks = RequestsTo("/v1/user/similarPlayersBought");
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].form, (Form{{"playersId", "1001"}}));
  // The label groups the digits, while the input starts with the same value as plain digits, the
  // form in which the price is later sent.
  EXPECT_EQ(sell.PlayerValue->Text(), "32,000");
  EXPECT_EQ(sell.AskedPrice->GetBehaviour<engine::InputField>()->Text(), "32000");
  // The server lists two sales here: two rows show, the third is hidden and the text for no sales
  // stays away.
  EXPECT_TRUE(RowShown(sell.SellSimilarPlayerName1));
  EXPECT_TRUE(RowShown(sell.SellSimilarPlayerName2));
  EXPECT_FALSE(RowShown(sell.SellSimilarPlayerName3));
  EXPECT_EQ(sell.SellSimilarPlayerPrice2->Text(), "34,000");
  EXPECT_FALSE(Shown(sell.NoSimilarPlayers.Get()));
  EXPECT_EQ(FireColour(*view), Colour(configs::Colors::Red));
  ASSERT_TRUE(UiDriver::Screenshot("market_contracts_sell_en.png"));
}

TEST_F(MarketSellTest, NoneOrFiveComparableSalesShowNoRowOrTheFirstThree) {
  // rows holds the expected state of the three name rows, none that of the text shown when there
  // are no sales.
  struct Case {
    int sales;
    bool rows[3];
    bool none;
  };
  for (const Case& c : {Case{0, {false, false, false}, true}, Case{5, {true, true, true}, false}}) {
    SCOPED_TRACE(c.sales);
    testserver::Override o;
    o.body = Sales(c.sales);
    // In place before the card opens, since opening it is what sends the request.
    server_.SetOverride("POST", "/v1/user/similarPlayersBought", o);
    ObjViewPlayerCardContracts* view = OpenContracts(1001);
    ASSERT_NE(view, nullptr) << ui.Dump();
    auto& sell = *view->ObjViewContractsSellPlayer;
    EXPECT_EQ(RowShown(sell.SellSimilarPlayerName1), c.rows[0]);
    EXPECT_EQ(RowShown(sell.SellSimilarPlayerName2), c.rows[1]);
    EXPECT_EQ(RowShown(sell.SellSimilarPlayerName3), c.rows[2]);
    EXPECT_EQ(Shown(sell.NoSimilarPlayers.Get()), c.none);
    EXPECT_EQ(sell.PlayerValue->Text(), "1,234,567");
    EXPECT_EQ(sell.AskedPrice->GetBehaviour<engine::InputField>()->Text(), "1234567");
    // With five sales the third row must hold the third one, which shows that the list is cut
    // after three and keeps its order.
    if (c.sales == 5) {
      EXPECT_EQ(sell.SellSimilarPlayerName3->Text(), "Sold 3");
    }
    // Closed so that the second case opens a card of its own with the other answer.
    Actions::playerCard::ClosePlayerCard::Close();
    Settle();
  }
}

TEST_F(MarketSellTest, SellingPutsThePlayerOnSaleWithAGreyFireButtonAndTheCountdown) {
  ObjViewPlayerCardContracts* view = OpenContracts(1001);
  ASSERT_NE(view, nullptr) << ui.Dump();
  // Replaces the suggested 32000, so the price sent below can only come from the field.
  view->ObjViewContractsSellPlayer->AskedPrice->GetBehaviour<engine::InputField>()->SetText(
      "45000");
  engine::Object* sellButton = view->ObjViewContractsSellPlayer->SellButtonContainer.Get();
  ui.ClickAt(ui.CentreOf(*sellButton));
  Settle();
  const auto sales = RequestsTo("/v1/user/sellPlayer");
  ASSERT_EQ(sales.size(), 1u) << ui.Dump();
  // This request names the player players_id, unlike the playersId of the comparable-sales
  // request.
  EXPECT_EQ(sales[0].form, (Form{{"players_id", "1001"}, {"price", "45000"}}));
  // The sale loads the card again, so the view is taken from the open card and the earlier pointer
  // is no longer used.
  view = PlayerCard::Open()->TabContracts->GetBehaviour<ObjViewPlayerCardContracts>();
  EXPECT_FALSE(Shown(&view->ObjViewContractsSellPlayer->GetObject()));
  auto& onSale = *view->ObjViewContractsIsTransferList;
  EXPECT_TRUE(Shown(&onSale.GetObject()));
  EXPECT_EQ(FireColour(*view), Colour(configs::Colors::GrayBtn));
  auto* countdown = onSale.RemainingTime->GetBehaviour<Views::core::RemainingTimeMinified>();
  ASSERT_NE(countdown, nullptr);
  // A lower bound and not an exact value, because the countdown goes on while the test runs.
  EXPECT_GT(countdown->Remaining(), 86000);
  EXPECT_EQ(onSale.PlayerValue->Text(), "32,000");
  EXPECT_EQ(RequestsTo("/v1/user/similarPlayersBought").size(), 2u);  // one per load
  EXPECT_FALSE(core::Loading::IsOpen());
  ASSERT_TRUE(UiDriver::Screenshot("market_contracts_on_sale_en.png"));
}

TEST_F(MarketSellTest, AnEmptiedAskingPriceSendsZero) {
  ObjViewPlayerCardContracts* view = OpenContracts(1001);
  ASSERT_NE(view, nullptr) << ui.Dump();
  view->ObjViewContractsSellPlayer->AskedPrice->GetBehaviour<engine::InputField>()->SetText("");
  ui.ClickAt(ui.CentreOf(*view->ObjViewContractsSellPlayer->SellButtonContainer));
  Settle();
  const auto sales = RequestsTo("/v1/user/sellPlayer");
  ASSERT_EQ(sales.size(), 1u);
  // An empty field is sent as 0, not as an empty value. The server refuses that price, so an error
  // pop-up opens and the player stays off sale with the sell block showing.
  EXPECT_EQ(sales[0].form, (Form{{"players_id", "1001"}, {"price", "0"}}));
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{150005});
  EXPECT_TRUE(Shown(&view->ObjViewContractsSellPlayer->GetObject()));
  // The loading overlay must close after a refused sale as well.
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(MarketSellTest, TheContractsTabReadsInSpanish) {
  screen_texts::UseLanguage("es");
  ObjViewPlayerCardContracts* view = OpenContracts(1012);  // already on sale
  ASSERT_NE(view, nullptr) << ui.Dump();
  ui.Frames(3);
  EXPECT_TRUE(Shown(&view->ObjViewContractsIsTransferList->GetObject()));
  // Limited to the card, so texts of the roster behind it don't count.
  EXPECT_TRUE(screen_texts::ReadsInLanguage(&PlayerCard::Open()->GetObject()));
  ASSERT_TRUE(UiDriver::Screenshot("market_contracts_on_sale_es.png"));
}

}  // namespace
