// The players market's data: the entry reader, the rating figures and their zero guards, and
// the sale-state tests.
#include <gtest/gtest.h>

#include <string>

#include "app_core/app.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "market/repositories/player_market_filled.h"
#include "market/repositories/players_market_repository.h"
#include "support/store_test.h"

namespace {

using engine::json::ParseOrThrow;
using repositories::playersMarket::PlayerMarketFilled;
using repositories::playersMarket::PlayersMarketAuctionRepository;
using repositories::playersMarket::PlayersMarketPaidRepository;
using repositories::playersMarket::PlayersMarketRepository;
using repositories::playersMarket::objects::ObjPlayersMarket;
using repositories::playersMarket::objects::ObjSelling;

// The least player object the player reader takes.
std::string Entry(const std::string& members) {
  // The comma is added only when there are extra members, because a trailing one before the
  // closing brace would make the JSON invalid. Entry("") is thus a listing with nothing but its
  // player.
  return R"({"player": {"players_id": 9, "positions": [1], "fg3pm": 0, "fg3pa": 0, "fg3pper": 0,
             "general": 570})" +
         (members.empty() ? std::string() : ", " + members) + "}";
}

class PlayersMarketDataTest : public StoreTest {};

// The texts use both number styles. In "1.500,00 " the dot groups thousands and the comma starts
// the decimals, giving 1500 despite the trailing space, while in "1,250" the comma groups
// thousands and gives 1250. The minus sign is kept, and text without a number or a null reads as
// 0.
TEST_F(PlayersMarketDataTest, CoinsReadAsNumberOrNumberText) {
  struct Case {
    const char* coins;
    int read;
  } cases[] = {
      {"1500", 1500},       {R"("1.500,00 ")", 1500}, {R"("12.500,00 ")", 12500},
      {R"("1,250")", 1250}, {R"("lots")", 0},         {"null", 0},
      {R"("-300")", -300},
  };
  for (const auto& c : cases) {
    // The value goes through the whole entry reader, so the test covers the way coins are really
    // read and not just a number helper.
    const auto entry =
        PlayerMarketFilled::FillObject(ParseOrThrow(Entry(std::string(R"("coins": )") + c.coins)));
    EXPECT_EQ(entry.Coins, c.read) << c.coins;
  }
}

// The full entry gives one flag as true and another as 1, and both must read as set. The bare
// entries hold only the player, so what they show are the defaults.
TEST_F(PlayersMarketDataTest, AnEntryReadsEveryKeyAndTheMissingOnesAsDefaults) {
  const auto full = PlayerMarketFilled::FillObject(ParseOrThrow(Entry(
      R"("coins": 800, "transfer_id": 7101, "transfer_type": "sale", "ingots": 5,
         "remainingTime": 60, "team_id": 104, "team_name": "Rivals", "playerMaxLevel": 3,
         "numOffers": 1, "isUserOfferActive": true, "isUserBulling": 1,
         "offers": [{"id": 1, "players_transfer_list_id": 7101, "users_id": 4, "users_teams_id": 104,
                     "offer": 900, "buy_now": 0, "offer_status": "ACTIVE", "teamName": "Rivals"}])")));
  EXPECT_EQ(full.TransferId, 7101);
  EXPECT_EQ(full.ObjPlayer.PlayersId, 9);
  EXPECT_EQ(full.Gems, 5);
  EXPECT_EQ(full.TeamName, "Rivals");
  EXPECT_TRUE(full.IsUserOfferActive);
  EXPECT_TRUE(full.IsUserBulling);
  // This key is left out of the JSON on purpose: a missing flag reads as false.
  EXPECT_FALSE(full.IsUserSelling);
  // The next two lines index the first offer, so a wrong size must end the test here.
  ASSERT_EQ(full.Offers.size(), 1u);
  EXPECT_EQ(full.Offers[0].Offer, 900);
  EXPECT_EQ(full.Offers[0].OfferStatus, "ACTIVE");

  // A missing offers key and a null one must both give an empty list without raising.
  for (const char* offers : {"", R"("offers": null)"}) {
    const auto bare = PlayerMarketFilled::FillObject(ParseOrThrow(Entry(offers)));
    EXPECT_TRUE(bare.Offers.empty()) << offers;
    EXPECT_EQ(bare.Coins, 0);
    EXPECT_EQ(bare.TransferType, "");
  }
  // A null list gives no entries, while a listing without its player raises, as the last check
  // shows.
  EXPECT_TRUE(PlayerMarketFilled::GetObjectsList(nullptr).empty());
  EXPECT_EQ(PlayerMarketFilled::GetObjectsList(ParseOrThrow("[" + Entry("") + "]")).size(), 1u);
  // A listing without its player is a broken answer.
  EXPECT_ANY_THROW(PlayerMarketFilled::FillObject(ParseOrThrow(R"({"coins": 5})")));
}

// The same text is put into a listing and into a sale state. The first test accepts TOP in any
// case, while the second takes only the exact capitals, so "Top" is a top listing but not a paid
// sale.
TEST_F(PlayersMarketDataTest, TopListingsIgnoreCaseButPaidSalesDoNot) {
  struct Case {
    const char* type;
    bool top, paid;
  } cases[] = {{"TOP", true, true},
               {"Top", true, false},
               {"top", true, false},
               {"sale", false, false},
               {"", false, false}};
  for (const auto& c : cases) {
    ObjPlayersMarket entry;
    entry.TransferType = c.type;
    ObjSelling selling;
    selling.TransferListType = c.type;
    EXPECT_EQ(PlayersMarketRepository::IsTopPlayer(entry), c.top) << c.type;
    EXPECT_EQ(PlayersMarketPaidRepository::IsPaidPlayer(selling), c.paid) << c.type;
  }
}

// All figures use whole-number division. Stars are the rating over the star value, so 99 gives 0
// and 570 gives 5. The percent measures an ability against the maximum rating over 14, and the
// inverse goes the other way on the same scale.
TEST_F(PlayersMarketDataTest, StarsPercentAndInverseOnTheRatingScale) {
  core::App::Roster = ParseOrThrow("[]");  // the star count asks the player repository
  core::App::MarketConfiguration =
      ParseOrThrow(R"({"minRating": 30, "maxRating": 700, "starValue": 100})");
  struct Case {
    int general, stars;
  } stars[] = {{570, 5}, {99, 0}, {100, 1}, {700, 7}};
  for (const auto& c : stars) {
    repositories::players::objects::ObjPlayer player;
    player.PlayerAbilities.General = c.general;
    EXPECT_EQ(PlayersMarketRepository::GetPlayersMarketStars(player), c.stars) << c.general;
  }
  // The scale is 700 / 14 = 50, so an ability of 40 is 4000 / 50 = 80 percent.
  EXPECT_EQ(PlayersMarketRepository::GetPlayersMarketAbilityPercent(40, 0), 80);
  // The second argument is added to the maximum rating before the division: 900 / 14 is 64, and
  // 4000 / 64 is cut down to 62.
  EXPECT_EQ(PlayersMarketRepository::GetPlayersMarketAbilityPercent(40, 200), 62);  // 900 / 14
  EXPECT_EQ(PlayersMarketRepository::GetPlayersMarketAbilityPercent(50, 0), 100);
  // Going back from a percent, 65 of 50 is 32.5, which is cut to 32. The round trip can therefore
  // lose a point.
  EXPECT_EQ(PlayersMarketRepository::GetAbilityFromPercent(65), 32);
  EXPECT_EQ(PlayersMarketRepository::GetAbilityFromPercent(100), 50);
}

// Two divisors can be 0, the star value and the maximum rating over 14, and each has its own
// guard. The first row zeroes only the star value, the second only the scale, and the last both.
TEST_F(PlayersMarketDataTest, AZeroScaleReadsNoStarsAndNoPercentWithoutDividing) {
  core::App::Roster = ParseOrThrow("[]");
  repositories::players::objects::ObjPlayer player;
  player.PlayerAbilities.General = 570;
  struct Case {
    const char* config;
    // With an offset of 200 the scale is no longer 0. In the second row 213 / 14 is 15 and 4000 /
    // 15 is 266; in the third 200 / 14 is 14 and 4000 / 14 is 285. The inverse takes no offset, so
    // it stays 0 in both.
    int stars, percent, percentWithOffset, inverse;
  } cases[] = {
      {R"({"maxRating": 700, "starValue": 0})", 0, 80, 62, 32},
      {R"({"maxRating": 13, "starValue": 100})", 5, 0, 266, 0},  // 13 / 14 is 0
      {R"({})", 0, 0, 285, 0},                                   // no configuration at all
  };
  // The capture starts before the first row so that it covers every figure read in the loop.
  engine::LogCapture log;
  for (const auto& c : cases) {
    core::App::MarketConfiguration = ParseOrThrow(c.config);
    EXPECT_EQ(PlayersMarketRepository::GetPlayersMarketStars(player), c.stars) << c.config;
    EXPECT_EQ(PlayersMarketRepository::GetPlayersMarketAbilityPercent(40, 0), c.percent)
        << c.config;
    EXPECT_EQ(PlayersMarketRepository::GetPlayersMarketAbilityPercent(40, 200), c.percentWithOffset)
        << c.config;
    EXPECT_EQ(PlayersMarketRepository::GetAbilityFromPercent(65), c.inverse) << c.config;
  }
  // A null configuration has to read like an empty one here and give 0 percent.
  core::App::MarketConfiguration = nullptr;
  EXPECT_EQ(PlayersMarketRepository::GetPlayersMarketAbilityPercent(40, 0), 0);
  // These are upper limits: a message that was not logged during this capture passes as well, but
  // one repeated for every row does not.
  EXPECT_LE(log.Count("the star value is 0"), 1);  // said once, not on every figure
  EXPECT_LE(log.Count("the rating scale over 14 is 0"), 1);
}

// The user's team is 101, so the last two rows differ only in the bidder, and only the final one
// is the user's own bid. The price is the active offer when there is one, 950, and otherwise the
// initial 800. A sale is running only while seconds are left, so 0 and -5 both count as ended.
TEST_F(PlayersMarketDataTest, SaleStateTests) {
  core::App::TeamInfo = ParseOrThrow(R"({"teamId": 101})");
  core::App::Roster = ParseOrThrow("[]");
  struct Case {
    int secs, active, initial, bidder;
    bool selling, offers;
    int price;
    bool mine;
  } cases[] = {
      {0, 0, 800, 0, false, false, 800, false},
      {-5, 0, 800, 0, false, false, 800, false},
      {60, 950, 800, 104, true, true, 950, false},
      {60, 950, 800, 101, true, true, 950, true},
  };
  for (const auto& c : cases) {
    ObjSelling s;
    s.TransferSecsToEnd = c.secs;
    s.ActiveOffer = c.active;
    s.InitialCoins = c.initial;
    s.TeamIdWithActiveOffer = c.bidder;
    EXPECT_EQ(PlayersMarketAuctionRepository::IsPlayerBeenSelling(s), c.selling) << c.secs;
    EXPECT_EQ(PlayersMarketAuctionRepository::HasOffers(s), c.offers);
    EXPECT_EQ(PlayersMarketAuctionRepository::GetActiveSellingPrice(s), c.price);
    EXPECT_EQ(PlayersMarketAuctionRepository::IsMineActiveBid(s), c.mine) << c.bidder;
  }
}

}  // namespace
