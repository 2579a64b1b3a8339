// Player look-ups, the career and firing against the test server (request log).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "game_order/repositories/game_order_repository.h"
#include "support/policy_road_fixture.h"
#include "team/repositories/player_repository.h"
#include "team/repositories/team_repository.h"

using repositories::players::objects::ObjPlayerCareer;
using repositories::team::PlayerRepository;
using repositories::team::TeamRepository;
using Pair = std::pair<std::string, std::string>;

namespace {

class PlayerRequestsTest : public PolicyRoadTest {};

// The second argument decides where the player comes from: with false the roster is tried first
// and the server is asked for ids that aren't in it; with true the server is asked even for one of
// our own players.
TEST_F(PlayerRequestsTest, GetPlayerAsksTheServerOnlyWhenItMust) {
  auto& players = PlayerRepository::Instance();  // the roster's blocking load
  const auto own = players.GetPlayer(1001, false);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->PlayerCharacteristics.Name, "Luka Fischer");
  // The roster look-up has to compare ids as numbers, or this player would be missed and a request
  // sent, which the next line would catch.
  EXPECT_EQ(players.GetPlayer(1011, false)->PlayersId, 1011);  // its id arrives as text
  EXPECT_TRUE(RequestsTo("/v1/player").empty());

  const auto other = players.GetPlayer(2001, false);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->PlayerCharacteristics.Name, "Sergio Lindqvist");
  auto sent = RequestsTo("/v1/player");
  ASSERT_EQ(sent.size(), 1u);
  // The whole form is compared, so an extra or renamed field would fail here too.
  EXPECT_EQ(sent[0].form, (std::vector<Pair>{{"playersId", "2001"}}));

  EXPECT_TRUE(players.GetPlayer(1001, true));
  sent = RequestsTo("/v1/player");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].form, (std::vector<Pair>{{"playersId", "1001"}}));

  // A failed fetch is none, never the player fetched before it.
  EXPECT_FALSE(players.GetPlayer(99999, false));
  // The failure has to be reported to the policy once, as well as showing up as an empty result.
  EXPECT_EQ(policy_->failures.size(), 1u);
}

// Two entries share the id 1001, once as a number and once as text. The look-up has to treat them
// as the same player and take the later one.
TEST_F(PlayerRequestsTest, TheLaterOfTwoEntriesAndEmptySlotsAskNothing) {
  testserver::Override twice;
  twice.body = R"({"status": true, "result": [
      {"players_id": 1001, "name": "First Copy", "general": 60, "fg3pm": 1, "fg3pa": 2,
       "fg3pper": 50, "positions": [0]},
      {"players_id": "1001", "name": "Second Copy", "general": 80, "fg3pm": 1, "fg3pa": 2,
       "fg3pper": 50, "positions": [0]}]})";
  // The override must be in place before the first use of the repository on the next line, since
  // that is when the roster is loaded.
  server_.SetOverride("GET", "/v1/user/roster", twice);
  auto& players = PlayerRepository::Instance();
  EXPECT_EQ(players.GetPlayer(1001, false)->PlayerCharacteristics.Name, "Second Copy");

  // `empty` has a slot but no player id set. It must neither count in the average nor cause a
  // request: 80 is the second copy's rating alone, while counting the empty slot would halve it to
  // 40 and the first copy would give 60.
  repositories::gameOrder::objects::ObjLineUpPlayer filled, empty;
  filled.PlayerId = 1001;
  empty.Position = 1;
  EXPECT_EQ(TeamRepository::Instance().CalcRatingBetween({filled, empty}), 80);
  EXPECT_TRUE(RequestsTo("/v1/player").empty());
  EXPECT_TRUE(policy_->failures.empty());
}

// Career answers through a callback, so the test keeps the connection running until the optional
// is filled. The lambda captures that local by reference, so it must outlive the request.
TEST_F(PlayerRequestsTest, CareerArrivesRead) {
  std::optional<ObjPlayerCareer> career;
  PlayerRepository::Instance().Career(1001, [&career](const ObjPlayerCareer& c) { career = c; });
  ASSERT_TRUE(RunUntil([&career] { return career.has_value(); }));
  EXPECT_FLOAT_EQ(career->PlayerEfficiencyRating, 14.5f);
  ASSERT_EQ(career->GamesInfo.size(), 3u);
  EXPECT_EQ(career->GamesInfo[0].GameSumary.GameSimulationId, 5021);  // the last game first
  ASSERT_EQ(career->Career.size(), 2u);
  // The list holds the two finished seasons in rising order; the current one, number 3, comes
  // separately and isn't repeated in it.
  EXPECT_EQ(career->Career[1].SeasonNumber, 2);
  EXPECT_EQ(career->CurrentSeason.SeasonNumber, 3);
  EXPECT_EQ(career->CurrentSeason.SeasonGames, 6);
  EXPECT_FLOAT_EQ(career->CurrentSeason.Mins, 27.1f);
  const auto sent = RequestsTo("/v1/player/career");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].form, (std::vector<Pair>{{"playersId", "1001"}}));

  // An answer without "currentSeason" never reaches the callback.
  testserver::Override broken;
  broken.body = R"({"status": true, "result": {"lastGames": {"gamesInfo": []}, "career": []}})";
  server_.SetOverride("POST", "/v1/player/career", broken);
  bool called = false;
  PlayerRepository::Instance().Career(1001, [&called](const ObjPlayerCareer&) { called = true; });
  // The recorded failure is the sign that the broken answer has been dealt with. Checking `called`
  // before that would pass simply because nothing had arrived yet.
  ASSERT_TRUE(RunUntil([this] { return !policy_->failures.empty(); }));
  EXPECT_FALSE(called);
}

// Checks the order inside Fire: once the server has accepted, the two game order reloads are
// started and the callback runs without waiting for them.
TEST_F(PlayerRequestsTest, FiringStartsTheGameOrderReloadsAndCallsBackAtOnce) {
  auto& players = PlayerRepository::Instance();
  // Both slots are emptied first, so that finding them filled later proves that the reloads wrote
  // them.
  core::App::GameOrderConfig = nullptr;
  core::App::BestGameOrder = nullptr;
  bool fired = false;
  bool reloadsStillPending = false;
  repositories::ServerConexion::request::posts::ObjPostFirePlayer body;
  body.PlayersId = 1010;
  players.Fire(body, [&] {
    fired = true;
    // Sampled inside the callback, the one moment that matters: both slots still empty and at
    // least two requests pending mean that the reloads were sent but not answered. Checked after
    // RunUntil, they might already have arrived.
    reloadsStillPending = !core::App::GameOrderConfig && !core::App::BestGameOrder &&
                          engine::net::Http().Pending() >= 2;
  });
  ASSERT_TRUE(RunUntil([&fired] { return fired; }));
  EXPECT_TRUE(reloadsStillPending);
  // Lets the reloads finish before the request counts and the filled slots are checked.
  ASSERT_TRUE(Drain());
  const auto sent = RequestsTo("/v1/user/firePlayer");
  ASSERT_EQ(sent.size(), 1u);
  // This form names the field "players_id", while the look-up and career forms use "playersId".
  EXPECT_EQ(sent[0].form, (std::vector<Pair>{{"players_id", "1010"}}));
  EXPECT_EQ(RequestsTo("/v1/user/gameOrderPositions").size(), 1u);
  EXPECT_EQ(RequestsTo("/v1/user/bestGameOrder").size(), 1u);
  EXPECT_TRUE(core::App::GameOrderConfig);
  EXPECT_TRUE(core::App::BestGameOrder);

  // The roster no longer holds him once it is read again.
  bool updated = false;
  TeamRepository::Instance().UpdateRoster([&updated] { updated = true; });
  ASSERT_TRUE(RunUntil([&updated] { return updated; }));
  EXPECT_FALSE(TeamRepository::Instance().IsInRoster(1010));
  EXPECT_EQ(TeamRepository::Instance().GetTotalPlayers(), 11);
}

TEST_F(PlayerRequestsTest, TheDemoClubsGameOrderAndTransfers) {
  auto& orders = repositories::gameOrder::GameOrderRepository::Instance();
  const auto order = orders.GetGameOrder();
  // The size is asserted before any indexing, so a short bench ends the test instead of reading
  // past its end.
  ASSERT_EQ(order.Bench1.size(), 5u);
  EXPECT_EQ(order.Bench1[1].PlayerId, 1007);  // sent as text
  EXPECT_EQ(order.Tactics.Offensive, "inside");
  EXPECT_EQ(order.Tactics.Shooter2PlayersId, 1002);
  EXPECT_EQ(order.Reserve, (std::vector<std::int32_t>{1012}));  // 1011 stands at slot 12
  EXPECT_EQ(orders.GetBestGameOrder().Starters[0].PlayerId, 1002);
  EXPECT_EQ(orders.GetStruct().StartersNum, 5);

  const auto history = repositories::team::TeamHistory::Instance().GetTransferHistory();
  ASSERT_EQ(history.size(), 2u);
  // Prices are held as text; the transfers come in the order checked here, 35000 before 28000.
  EXPECT_EQ(history[0].Price, "35000");
  EXPECT_EQ(history[1].Price, "28000");
  // The rating of a past transfer is the general ability of the player sent along with it.
  EXPECT_EQ(history[0].Rating, history[0].ObjPlayer.PlayerAbilities.General);
  EXPECT_FALSE(history[0].TransferDate.empty());
  EXPECT_EQ(TeamRepository::Instance().GetTeamDivision(), "2");
}

}  // namespace
