// With the real error handling: the agency-fee refusal is the caller's alone, any other refusal
// opens its error pop-up before the caller hears of it; a served scale without a star value.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app_core/app.h"
#include "market/repositories/players_market_repository.h"
#include "market/server/loaders.h"
#include "support/client_road_fixture.h"

namespace {

namespace market = repositories::playersMarket;
using market::PlayersMarketAuctionRepository;

// The fixture supplies the check for open error pop-ups that the first test relies on.
class MarketRefusalsTest : public ClientRoadTest {};

// The list of open pop-ups is copied inside the failure handler, at the moment the caller hears of
// the refusal. A look taken after the wait could not show that the pop-up came first.
TEST_F(MarketRefusalsTest, TheAgencyFeeIsLeftToTheCallerAndOtherRefusalsShowTheirPopUp) {
  struct Case {
    int transfer, offer, code;
    std::vector<int> popUps;
  } cases[] = {
      {7104, 90000, 150006, {}},      // above the agency's level
      {7102, 1, 1600017, {1600017}},  // below the asking price
  };
  for (const auto& c : cases) {
    repositories::ServerConexion::request::posts::ObjPostPlayerOffer body;
    body.TransferId = c.transfer;
    body.Offer = c.offer;
    std::optional<int> refused;
    std::vector<int> openWhenRefused;
    // A success callback that runs at all is a test failure, since both rows are bids the server
    // must refuse.
    PlayersMarketAuctionRepository::SendOffer(
        body, [](const market::objects::ObjSelling&) { FAIL() << "accepted"; },
        [&](const repositories::ServerConexion::request::ObjError& e) {
          refused = e.Code;
          openWhenRefused = ErrorPopUpsOpen();
        });
    // The optional is filled in the handler, so it also marks that the pop-up list has been taken.
    ASSERT_TRUE(RunUntil([&] { return refused.has_value(); })) << c.code;
    EXPECT_EQ(*refused, c.code);
    EXPECT_EQ(openWhenRefused, c.popUps) << c.code;
  }
}

// With a star value of 0, dividing 570 by it is avoided and the player gets no stars. The percent
// does not use that value: 700 / 14 is 50, and 40 of 50 is 80.
TEST_F(MarketRefusalsTest, AServedScaleWithoutAStarValueShowsNoStars) {
  server_.SetOverride(
      "GET", "/v1/user/marketConfiguration",
      {200, R"({"status": true, "result": {"minRating": 30, "maxRating": 700, "starValue": 0}})"});
  // The slot is emptied first so that the wait below can recognise the answer by the slot being
  // filled again.
  core::App::MarketConfiguration = nullptr;
  repositories::ServerConexion::ServerDataRepository::Make<
      repositories::ServerConexion::ServerDataMarketConfiguration>()
      ->GetFromServer(false);
  ASSERT_TRUE(RunUntil([] { return core::App::MarketConfiguration != nullptr; }));
  repositories::players::objects::ObjPlayer player;
  player.PlayerAbilities.General = 570;
  EXPECT_EQ(market::PlayersMarketRepository::GetPlayersMarketStars(player), 0);
  EXPECT_EQ(market::PlayersMarketRepository::GetPlayersMarketAbilityPercent(40, 0), 80);
}

}  // namespace
