// The market list rows: which look a listing gets, and how a sorted list of players maps back
// onto the listings shown.
#include <gtest/gtest.h>

#include <vector>

#include "market/views/players_market.h"

namespace {

using Views::playersMarket::ObjPlayer;
using Views::playersMarket::ObjPlayersMarket;
using Views::playersMarket::PlayerSale;
using Views::playersMarket::PlayersMarketBase;

// The rows fix which test wins. A top listing is a superstar whatever its bids or time, and
// without a bid the row stays plain even at time 0. With a bid, time at 0 or below means
// traveling, leading or not. Only while time is left does it matter who leads: outbid if another
// does, plain if the user does.
TEST(MarketRowLook, SuperstarOutbidTravelingLeadingAndWithoutBids) {
  struct Case {
    const char* name;
    const char* type;
    bool bid, leading;
    int remaining;
    PlayerSale::Look look;
  };
  const Case cases[] = {
      {"superstar", "top", false, false, 100, PlayerSale::Look::Superstar},
      {"superstar any case", "ToP", true, false, 0, PlayerSale::Look::Superstar},
      {"outbid", "sale", true, false, 100, PlayerSale::Look::Outbid},
      {"outbid and run out", "sale", true, false, 0, PlayerSale::Look::Traveling},
      {"leading and run out", "sale", true, true, -5, PlayerSale::Look::Traveling},
      {"leading", "sale", true, true, 100, PlayerSale::Look::Plain},
      {"no bid", "sale", false, false, 0, PlayerSale::Look::Plain},
  };
  for (const Case& c : cases) {
    ObjPlayersMarket entry;
    entry.TransferType = c.type;
    entry.IsUserBulling = c.bid;
    entry.IsUserOfferActive = c.leading;
    entry.RemainingTime = c.remaining;
    EXPECT_EQ(PlayerSale::LookOf(entry), c.look) << c.name;
  }
}

// Player 20 takes listing 2. The first player 10 takes listing 1, and the second finds 1 already
// used and takes listing 3, giving 2, 1, 3. Without marking listings as taken, listing 1 would
// appear twice and 3 would be lost.
TEST(MarketSortOrder, EachPlayerTakesTheFirstListingOfHisIdNotTakenYet) {
  auto listing = [](int transfer, int player) {
    ObjPlayersMarket e;
    e.TransferId = transfer;
    e.ObjPlayer.PlayersId = player;
    return e;
  };
  auto player = [](int id) {
    ObjPlayer p;
    p.PlayersId = id;
    return p;
  };
  const std::vector<ObjPlayersMarket> shown{listing(1, 10), listing(2, 20), listing(3, 10)};
  std::vector<int> ids;
  for (const auto& e : PlayersMarketBase::InOrderOf({player(20), player(10), player(10)}, shown))
    ids.push_back(e.TransferId);
  EXPECT_EQ(ids, (std::vector<int>{2, 1, 3}));
  // A player the list does not show has no row.
  EXPECT_TRUE(PlayersMarketBase::InOrderOf({player(99)}, shown).empty());
}

}  // namespace
