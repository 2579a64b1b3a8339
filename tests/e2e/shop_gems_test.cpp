// The gem shop against the test server and the sandbox store: reached from the footer, the side
// menu and the not-enough-gems pop-up; gem packs then coin packs with their pictures, prices and
// the sticker; the offer cards above them, leaving out what has no card; a card whose countdown
// ends; the purchase service that could not start at boot.
#include "market/views/shop_gems.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/core/log.h"
#include "engine/platform/purchases.h"
#include "engine/render/sprites.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "market/repositories/my_iap_manager.h"
#include "support/client_road_fixture.h"
#include "support/look_check.h"
#include "support/screen_texts.h"
#include "test_server.h"
#include "ui_kit/pop_ups_shop_gems.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using core::SceneHelper;
using Views::shop::ObjViewShopPrefab;

// Walks the gem shop from a full boot against the test server and checks its offer cards, pack
// tiles, requests and the ways that lead to it. A test that needs other offers or another purchase
// service sets them before BootToHome, because start-up already uses both. Reaches then waits for
// a scene, and Children and Tiles read the list of whichever scene is current. The language, the
// store controllers and the purchase service are shared by the process, so TearDown resets them
// after each test.
class ShopGemsTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    // The controllers are cleared before the boot is prepared, so that no test starts with the
    // store left by an earlier one.
    core::App::IapController = nullptr;
    core::App::IapExtensions = nullptr;
    PrepareBoot();
  }
  void TearDown() override {
    // TearDown also runs when an ASSERT has ended the test early, so a switch to Spanish or a
    // failing service does not reach the next test. These resets come before the base class takes
    // down its own part.
    core::App::UserLanguage = "en";
    core::App::IapController = nullptr;
    core::App::IapExtensions = nullptr;
    engine::platform::PurchaseService::SetCurrent(nullptr);
    ClientRoadTest::TearDown();
  }
  bool Reaches(const std::string& scene) {
    // The outcome is stored before Settle, so the result says whether the scene came up in time,
    // whatever happens while things settle.
    const bool reached = RunUntil([&] { return SceneHelper::CurrentSceneName() == scene; });
    Settle();
    return reached;
  }
  static engine::Object* Content() {
    engine::Object* view = SceneHelper::GetCurrentSceneView();
    return view ? view->FindDeepChild("Content") : nullptr;
  }
  // The names of the list's children, in order.
  static std::vector<std::string> Children() {
    std::vector<std::string> out;
    engine::Object* content = Content();
    for (int i = 0; content && i < content->ChildCount(); ++i) {
      // An object queued for destruction is still a child until it is removed. Without this check
      // a reloaded list could show old and new entries together.
      if (!content->GetChild(i)->IsDestroyQueued()) out.push_back(content->GetChild(i)->Name());
    }
    return out;
  }
  static std::vector<ObjViewShopPrefab*> Tiles() {
    std::vector<ObjViewShopPrefab*> out;
    engine::Object* content = Content();
    for (int i = 0; content && i < content->ChildCount(); ++i) {
      engine::Object* c = content->GetChild(i);
      // Offer cards do not carry this behaviour, so index 0 is the first gem pack however many
      // offers stand above it.
      if (auto* tile = c->GetBehaviour<ObjViewShopPrefab>(); tile && !c->IsDestroyQueued())
        out.push_back(tile);
    }
    return out;
  }
  static std::string Text(engine::Label* label) { return label ? label->Text() : "<none>"; }
  static std::string ButtonText(ObjViewShopPrefab& tile) {
    engine::Object* text = tile.ButtonContainer->FindDeepChild("Text");
    return text ? text->GetBehaviour<engine::Label>()->Text() : "<none>";
  }
};

TEST_F(ShopGemsTest, TheFooterOpensGemPacksThenCoinPacksBelowTheOffersWithACard) {
  BootToHome();
  // Forgets what start-up asked for, so the single offers request counted below is the shop's own.
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("Footer/ButtonShop"));
  ASSERT_TRUE(Reaches("shopGems")) << ui.Dump();
  // The offers go first, each above the one before; the ended one, "day9" and the one whose
  // sku the store lacks have no card.
  const std::vector<std::string> expected = {"ShopOfferRecurrencePrefab",
                                             "ShopOfferDay3Prefab",
                                             "ShopOfferDay0Prefab",
                                             "ShopItem",
                                             "ShopItem",
                                             "ShopItem",
                                             "ShopItem",
                                             "ShopItem",
                                             "ShopItem",
                                             "ShopItem",
                                             "ShopItem",
                                             "ShopItem"};
  EXPECT_EQ(Children(), expected);
  EXPECT_EQ(RequestsTo("/v1/user/storeGemsOffers").size(), 1u);
  // Gem packs draw a gem, coin packs a pile of coins, each by the size of the pack.
  constexpr std::uint32_t gem = 0xf219, coins = 0xf1c0;
  struct Expect {
    const char *quantity, *type, *amount, *button, *picture;
    std::uint32_t glyph;
    bool sticker;
  } rows[] = {
      {"100", "Gems", "$0.99", "Buy", "GemPack0", gem, false},
      {"240", "Gems", "$1.99", "Buy", "GemPack1", gem, false},
      {"600", "Gems", "$4.99", "Buy", "GemPack2", gem, true},
      {"1,800", "Gems", "$12.99", "Buy", "GemPack3", gem, false},
      {"4,500", "Gems", "$29.99", "Buy", "GemPack4", gem, false},
      {"5,000", "Coins", "", "10", "CoinPack4", coins, false},
      {"12,000", "Coins", "", "25", "CoinPack4", coins, true},
      {"25,000", "Coins", "", "45", "CoinPack4", coins, false},
      {"50,000", "Coins", "", "80", "CoinPack6", coins, false},
  };
  const std::vector<ObjViewShopPrefab*> tiles = Tiles();
  // Must stop the test on a mismatch, because the loop uses the tile index on the table of
  // expected rows.
  ASSERT_EQ(tiles.size(), std::size(rows));
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(i);
    ObjViewShopPrefab& t = *tiles[i];
    EXPECT_EQ(Text(t.QuantityText.Get()), rows[i].quantity);
    EXPECT_EQ(Text(t.TypeText.Get()), rows[i].type);
    // The two kinds put the price in different places: a gem pack shows money here and "Buy" on
    // the button, while a coin pack leaves this empty and has its cost on the button, such as "10"
    // for 5,000 coins.
    EXPECT_EQ(Text(t.AmountText.Get()), rows[i].amount);
    EXPECT_EQ(ButtonText(t), rows[i].button);
    // Pictures do not follow the tile's place one by one: the 5,000, 12,000 and 25,000 coin packs
    // share "CoinPack4", and 50,000 takes "CoinPack6".
    EXPECT_EQ(t.Picture->SpriteName(), rows[i].picture);
    // The glyph is read through this pointer on the next line, so a missing sprite has to end the
    // test here.
    ASSERT_NE(t.Picture->GetSprite(), nullptr);
    EXPECT_EQ(t.Picture->GetSprite()->glyph, rows[i].glyph);
    EXPECT_EQ(t.Sticker->ActiveSelf(), rows[i].sticker);
    if (rows[i].sticker) {
      EXPECT_EQ(Text(t.StickerText.Get()), "MOST POPULAR");
    }
  }
  // The day0 card's extras and prices.
  EXPECT_EQ(ui.Read("ShopOfferDay0Prefab/Card/CardTitle"), "Initial pack");
  EXPECT_EQ(ui.Read("ShopOfferDay0Prefab/Card/GemsText"), "600 Gems");
  // The free player reads what he is, not an empty line.
  engine::Object* player = ui.Find("ShopOfferDay0Prefab")->FindDeepChild("Freebie1Type");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetBehaviour<engine::Label>()->Text(), "Top player");
  EXPECT_EQ(ui.Read("ShopOfferDay0Prefab/Card/Discount/DiscountValue"), "50%");
  EXPECT_EQ(ui.Read("ShopOfferDay0Prefab/Card/CurrentPriceText"), "$2.49");
  // The 600 gems and the original $4.99 are those of the third gem tile above, and $2.49 is about
  // half of that, in line with the 50% badge.
  EXPECT_EQ(ui.Read("ShopOfferDay0Prefab/Card/OriginalPriceText"), "$4.99");
  EXPECT_EQ(ui.Read("ShopOfferDay0Prefab/Card/Freebies/Freebie2/Freebie2Type"), "24h");
  EXPECT_EQ(ui.Read("ShopOfferDay0Prefab/Card/Freebies/Freebie3/Freebie3Text"), "10 Intensifiers");
  EXPECT_EQ(ui.Read("ShopOfferRecurrencePrefab/Card/CardTitle"), "Offer unique");
  EXPECT_EQ(ui.Read("ShopOfferDay3Prefab/Card/Freebies/Freebie1/Freebie1Text"), "x10");
  engine::Object* buy = ui.Find("ShopOfferDay3Prefab/Card/Buy");
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->FindDeepChild("Text")->GetBehaviour<engine::Label>()->Text(), "Buy");
  EXPECT_FALSE(core::Loading::IsOpen());
  ASSERT_TRUE(UiDriver::Screenshot("shop_gems_en.png"));
  // The drags add up: 700, then 500 more, then 3000 towards the end of the list, where the coin
  // packs stand. The frames after each let the list move before the picture is taken.
  ASSERT_TRUE(ui.Scroll("List", {0, 700}));
  ui.Frames(10);
  ASSERT_TRUE(UiDriver::Screenshot("shop_gems_day0_en.png"));
  ASSERT_TRUE(ui.Scroll("List", {0, 500}));
  ui.Frames(10);
  ASSERT_TRUE(UiDriver::Screenshot("shop_gems_gem_packs_en.png"));
  ASSERT_TRUE(ui.Scroll("List", {0, 3000}));
  ui.Frames(10);
  ASSERT_TRUE(UiDriver::Screenshot("shop_gems_coin_packs_en.png"));

  screen_texts::UseLanguage("es");
  SceneHelper::LoadScene("shopGems", true);
  // The scene was already "shopGems", so its name cannot show that the reload took place; the
  // Spanish texts checked below do.
  ASSERT_TRUE(Reaches("shopGems"));
  ui.Frames(3);
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  EXPECT_EQ(ui.Read("ShopOfferDay0Prefab/Card/CardTitle"), "Pack inicial");
  ASSERT_TRUE(UiDriver::Screenshot("shop_gems_es.png"));
  ASSERT_TRUE(ui.Scroll("List", {0, 3000}));
  ui.Frames(10);
  // Comparing with an empty list, instead of asking whether it is empty, makes a failure print the
  // faults found.
  EXPECT_EQ(look::Faults(*SceneHelper::GetCurrentSceneView()), std::vector<std::string>{});
  ASSERT_TRUE(UiDriver::Screenshot("shop_gems_coin_packs_es.png"));
}

// Every offer card the shop draws reads whole inside its card in both languages: the day2
// card's "10 days of protection!", the widest gem counts beside the discount badge, the
// initial pack's extras. The demo runs no day2 offer; this test serves one of a sold product.
TEST_F(ShopGemsTest, EveryOfferCardReadsInsideItsCardInBothLanguages) {
  testserver::Override offers;
  offers.body = R"({"status": true, "result": [
    {"userStoreOfferId": 611, "q7Sku": 201, "code": "day0", "q7SkuOffered": 105,
     "discountPercent": 50, "remainingTime": 43200,
     "freeItems": {"playerLevel": 3, "alarmHours": 24, "warmUps": {"freeThrowSpecial": 10}}},
    {"userStoreOfferId": 612, "q7Sku": 201, "code": "day2", "q7SkuOffered": 105,
     "discountPercent": 40, "remainingTime": 86400, "freeItems": {}},
    {"userStoreOfferId": 613, "q7Sku": 202, "code": "day3", "q7SkuOffered": 104,
     "discountPercent": 60, "remainingTime": 129600,
     "freeItems": {"warmUps": {"handleSpecial": 10, "rebSpecial": 10, "freeThrowSpecial": 10,
                               "blocksSpecial": 10, "fieldGoalsSpecial": 10, "stealsSpecial": 10,
                               "field3pGoalSpecial": 10}}},
    {"userStoreOfferId": 614, "q7Sku": 203, "code": "recurrentBought", "q7SkuOffered": 105,
     "discountPercent": 20, "remainingTime": 604800, "freeItems": {}}]})";
  // Set before the boot, because start-up loads the offers once and the shop loads them again.
  server_.SetOverride("GET", "/v1/user/storeGemsOffers", offers);
  BootToHome();
  // Listed from top to bottom, which is the answer's order reversed: day0 comes first in the
  // answer and ends up lowest.
  const char* cards[] = {"ShopOfferRecurrencePrefab", "ShopOfferDay3Prefab", "ShopOfferDay2Prefab",
                         "ShopOfferDay0Prefab"};
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    screen_texts::UseLanguage(language);
    SceneHelper::LoadScene("shopGems", true);
    ASSERT_TRUE(Reaches("shopGems"));
    // Looked up again for each language, because the reload rebuilds the scene and pointers from
    // the earlier pass must not be used.
    engine::Object* viewport = ui.Find("List/Viewport");
    ASSERT_NE(viewport, nullptr);
    auto* list = ui.Find("List")->GetBehaviour<engine::ScrollView>();
    ASSERT_NE(list, nullptr);
    for (const char* name : cards) {
      SCOPED_TRACE(name);
      engine::Object* card = ui.Find(name);
      ASSERT_NE(card, nullptr) << ::testing::PrintToString(Children());
      // The card's top at the top of the list.
      list->StopMovement();
      // Moves the content by the gap between the two top edges. With the viewport's top at 900 and
      // the card's at 400, the content goes up by 500. Any motion left from before was stopped
      // first, as it would add to this.
      list->MoveContent({0, engine::RectTransform::Of(*viewport).WorldRect().YMax() -
                                engine::RectTransform::Of(*card).WorldRect().YMax()});
      ui.Frames(3);
      EXPECT_EQ(look::Faults(*card), std::vector<std::string>{});
      EXPECT_EQ(look::AtTheEdge(*card->Find("Card")), std::vector<std::string>{});
      ASSERT_TRUE(UiDriver::Screenshot(std::string("shop_card_") + name + "_" + language + ".png"));
    }
  }
  EXPECT_EQ(ui.Read("ShopOfferDay2Prefab/Card/FreebiesTitle"), "¡10 días de protección!");
  EXPECT_EQ(ui.Read("ShopOfferDay2Prefab/Card/GemsText"), "4,500 Gemas");
  // The loop ends in Spanish, so these texts are too. The gem count follows the offered sku: 105
  // on the day2 card gives 4,500 and 104 on the day3 card gives 1,800, the same amounts as the
  // packs on sale.
  EXPECT_EQ(ui.Read("ShopOfferDay3Prefab/Card/GemsText"), "1,800 Gemas");
}

TEST_F(ShopGemsTest, TheSideMenuAndTheGemsPopUpLeadToTheGemShop) {
  BootToHome();
  ASSERT_TRUE(ui.Click("Header/MenuIcon"));
  ui.Frames(2);
  ASSERT_TRUE(ui.Click("SideMenuContent/shop")) << ui.Dump();
  ASSERT_TRUE(Reaches("shopGems"));
  // Goes back home before the second route; from the shop itself, Reaches would succeed at once
  // and prove nothing about the pop-up.
  SceneHelper::LoadScene("home");
  ASSERT_TRUE(Reaches("home"));
  // The pop-up is built by hand, so the route is tested without first provoking a purchase that
  // lacks gems.
  engine::Object::Create("Error-140003")->AddBehaviour<core::ShopGemsPopup>()->Open();
  ui.Frames(2);
  ASSERT_TRUE(ui.Click("PurchaseAlarmContent/Button"));
  ASSERT_TRUE(Reaches("shopGems"));
}

// A shop card whose countdown ends reloads the shop once, which then leaves the ended offer out.
// The store lists no product of the offer's sku: it gets no card, and the log says why.
TEST_F(ShopGemsTest, AnOfferWhoseSkuTheStoreLacksHasNoCard) {
  testserver::Override offers;
  offers.body = R"({"status": true, "result": [
    {"userStoreOfferId": 601, "q7Sku": 201, "code": "day0", "q7SkuOffered": 103,
     "discountPercent": 50, "remainingTime": 43200, "freeItems": {}},
    {"userStoreOfferId": 606, "q7Sku": 299, "code": "day2", "q7SkuOffered": 104,
     "discountPercent": 40, "remainingTime": 86400, "freeItems": {}}]})";
  // The two offers differ in what the store sells: sku 201 has a product and 299 has none, so one
  // card out of two is expected.
  server_.SetOverride("GET", "/v1/user/storeGemsOffers", offers);
  // Created before the boot, since the offers are already read at start-up and the line may be
  // logged then.
  engine::LogCapture log;
  BootToHome();
  SceneHelper::LoadScene("shopGems");
  ASSERT_TRUE(Reaches("shopGems"));
  int cards = 0;
  // rfind with position 0 tests whether the name begins with "ShopOffer", and the boolean adds 0
  // or 1. The "ShopItem" tiles add nothing.
  for (const std::string& name : Children()) cards += name.rfind("ShopOffer", 0) == 0;
  EXPECT_EQ(cards, 1) << ::testing::PrintToString(Children());
  EXPECT_NE(ui.Find("ShopOfferDay0Prefab"), nullptr) << ui.Dump();
  EXPECT_TRUE(log.Contains("store: no product with sku 299"));
}

TEST_F(ShopGemsTest, ACardWhoseCountdownEndsReloadsTheShopOnceWithoutIt) {
  testserver::Override soon;
  soon.body = R"({"status": true, "result": [
    {"userStoreOfferId": 601, "q7Sku": 201, "code": "day1", "q7SkuOffered": 103,
     "discountPercent": 50, "remainingTime": 2, "freeItems": {}}]})";
  soon.times = 2;  // start-up's load and the shop's
  server_.SetOverride("GET", "/v1/user/storeGemsOffers", soon);
  BootToHome();
  SceneHelper::LoadScene("shopGems");
  ASSERT_TRUE(Reaches("shopGems"));
  // Needed for the later check to mean something: the card must have been there before its absence
  // can show that the reload removed it.
  ASSERT_NE(ui.Find("ShopOfferDay1Prefab"), nullptr) << ui.Dump();
  testserver::Override ended;
  ended.body = R"({"status": true, "result": [
    {"userStoreOfferId": 601, "q7Sku": 201, "code": "day1", "q7SkuOffered": 103,
     "discountPercent": 50, "remainingTime": 0, "freeItems": {}}]})";
  // Replaces the answer only once the card is on screen. Set earlier, it could reach the shop's
  // first load and no countdown would ever start.
  server_.SetOverride("GET", "/v1/user/storeGemsOffers", ended);
  server_.ClearRequests();
  // 240 frames are about four seconds at sixty a second, twice the offer's remaining time of 2.
  // The extra ticks would show up as further requests if each one at zero reloaded the shop.
  ui.Frames(60 * 4);  // the countdown's end, then more ticks at zero
  Settle();
  EXPECT_EQ(RequestsTo("/v1/user/storeGemsOffers").size(), 1u);
  EXPECT_EQ(ui.Find("ShopOfferDay1Prefab"), nullptr);
  // The reload must bring back the five gem and four coin packs, once each.
  EXPECT_EQ(Tiles().size(), 9u);
}

// A service that could not start at boot: start-up still reaches home; the gem packs read
// "unavailable" and cannot be bought, the coin packs buy as ever.
TEST_F(ShopGemsTest, WithoutThePurchaseServiceGemPacksAreUnavailableAndCoinPacksStillBuy) {
  // A writable array, because mkdtemp replaces the six X characters in place to make a unique
  // folder name.
  char dir[] = "/tmp/hoopreign-shop-XXXXXX";
  const std::string folder = ::mkdtemp(dir);
  // The temporary stream closes at the end of the statement, so the settings are fully written
  // before the service is given their path.
  std::ofstream(folder + "/store.ini") << "initialization = fail\n";
  // Installed before the boot, because start-up is where the purchase service is set up and where
  // the failure has to occur.
  engine::platform::PurchaseService::SetCurrent(
      std::make_shared<engine::platform::SandboxPurchaseService>(folder + "/store.ini"));
  BootToHome();
  // Home has been reached by now, so this confirms that the failure really took place and that the
  // boot did not depend on it.
  EXPECT_FALSE(repositories::shop::MyIapManager::IsSetUp());
  SceneHelper::LoadScene("shopGems");
  ASSERT_TRUE(Reaches("shopGems"));
  const std::vector<ObjViewShopPrefab*> tiles = Tiles();
  ASSERT_EQ(tiles.size(), 9u);
  EXPECT_EQ(Text(tiles[0]->AmountText.Get()), "Unavailable");
  // The button is searched for inside the tile because all nine tiles share the name "ShopItem",
  // so a path from the root would not tell them apart.
  ui.ClickAt(ui.CentreOf(*tiles[0]->ButtonContainer->FindDeepChild("Button")));
  Settle();
  EXPECT_EQ(ui.Find("GeneralPopUp"), nullptr);  // nothing happens
  // The click below goes to a point on the screen, so the coin packs have to be scrolled into view
  // first. The tile pointers stay usable because the scene is not reloaded in between.
  ASSERT_TRUE(ui.Scroll("List", {0, 3000}));
  ui.Frames(10);
  server_.ClearRequests();
  // Five gem packs come first, so index 5 is the first coin pack, 5,000 coins for 10 gems.
  ui.ClickAt(ui.CentreOf(*tiles[5]->ButtonContainer->FindDeepChild("Button")));
  Settle();
  ASSERT_EQ(RequestsTo("/v1/user/storeGemsItems").size(), 1u);
  EXPECT_EQ(ui.Read("GeneralPopUp/Window/PopupContent/GeneralTextContent/MessageText"),
            "Coins added successfully");
  // Counted since the requests were cleared just before the click: one purchase leads to one fresh
  // read of the economy.
  EXPECT_EQ(RequestsTo("/v1/user/economy").size(), 1u);
  std::filesystem::remove_all(folder);
}

}  // namespace
