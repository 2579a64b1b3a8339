// The players market's calls against the test server: paths, forms, readers, calls in flight
// together, the cache never answering, the caller's failure handlers and the sale's roster
// patch.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"
#include "market/repositories/players_market_repository.h"
#include "server/cache/cache_server_data.h"
#include "server/configs/urls.h"
#include "support/policy_road_fixture.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/progress/progress_bar.h"

namespace {

namespace market = repositories::playersMarket;
namespace posts = repositories::ServerConexion::request::posts;
using core::utilities::JsonHelper;
using market::PlayersMarketAuctionRepository;
using market::PlayersMarketRepository;
using Form = std::vector<std::pair<std::string, std::string>>;

// The bids in these tests name their listing by the transfer id alone and pass 0 as the player id,
// and BuyNow stays 0 in all of them. The forms checked further down spell out all four fields, so
// a change here shows up there.
posts::ObjPostPlayerOffer Offer(int transfer, int offer, int playerId) {
  posts::ObjPostPlayerOffer body;
  body.TransferId = transfer;
  body.Offer = offer;
  body.BuyNow = 0;
  body.PlayersId = playerId;
  return body;
}

class MarketCallsTest : public PolicyRoadTest {
 protected:
  // Runs the loop until the condition holds. gtest allows ASSERT only in functions that return
  // void, and a failed one leaves this helper, not the test that called it.
  template <class Done>
  void Wait(Done done) {
    ASSERT_TRUE(RunUntil(done));
  }
};

// Each round starts all seven kinds of call before waiting, so they are in flight together and a
// mixed-up answer would reach the wrong callback. The second round repeats the same requests
// unchanged; the request counts at the end show that the server, not a stored answer, served them.
TEST_F(MarketCallsTest, EveryCallGoesToTheServerEachTimeAndReadsItsAnswer) {
  std::map<std::string, int> calls;
  std::map<std::string, std::size_t> sizes;
  for (int round = 0; round < 2; ++round) {
    for (std::string type : {"sale", "top"}) {  // two kinds in flight, each to its own caller
      posts::ObjPostPlayersAgency body;
      body.Type = type;
      // The type is copied into the callback because the loop variable is gone by the time the
      // answer arrives. The two maps are taken by reference, since they live until the end of the
      // test.
      PlayersMarketRepository::GetPlayers(body, [&, type](const market::MarketList& list) {
        ++calls["agency " + type];
        sizes["agency " + type] = list.size();
        for (const auto& entry : list)
          EXPECT_EQ(PlayersMarketRepository::IsTopPlayer(entry), type == "top");
      });
    }
    // This call takes no body, and it is the one that must go out as a GET, as checked below.
    market::PlayersMarketActiveOfferRepository::Instance().GetActiveOffers(
        [&](const market::MarketList&) { ++calls["buying"]; });
    posts::ObjPostSearchPlayersFaMarket search;
    PlayersMarketAuctionRepository::Search(search, [&](const market::MarketList& list) {
      ++calls["search"];
      sizes["search"] = list.size();
    });
    // The listing is asked for by its transfer id, while the two calls after this one go by player
    // id.
    posts::ObjPostPlayersAgencyInfo info;
    info.TransferId = 7102;
    market::AgencyPlayerInfo::Instance().Get(info,
                                             [&](const market::objects::ObjAgencyPlayerInfo& i) {
                                               ++calls["info"];
                                               EXPECT_GT(i.ObjPlayer.PlayersId, 0);
                                             });
    posts::ObjPostSimilarPlayers similar;
    similar.PlayersId = 1004;
    PlayersMarketAuctionRepository::GetSimilarPlayers(
        similar, [&](const market::objects::ObjPlayerInfoToTransfer& t) {
          ++calls["similar"];
          EXPECT_EQ(t.CoinsValue, 32000);
          EXPECT_EQ(t.SimilarPlayers.size(), 2u);
        });
    posts::ObjPostNoLevelToBuyPlayer taxes;
    taxes.PlayersId = 7004;
    PlayersMarketAuctionRepository::GetTaxes(taxes,
                                             [&](const market::objects::ObjNoLevelGemsCost& c) {
                                               ++calls["taxes"];
                                               EXPECT_EQ(c.GemsTaxesCost, 25);
                                             });
    // A kind gets its key in the map with its first answer, so in the first round the size test
    // holds the wait until all seven have answered. In the second round the size is already 7 and
    // the counts decide: with round at 1, each must reach 2. A callback that ran twice for one
    // request would overshoot and the wait would never end well.
    Wait([&] {
      if (calls.size() != 7) return false;
      for (const auto& [name, n] : calls)
        if (n != round + 1) return false;
      return true;
    });
  }
  for (const auto& [name, n] : calls) EXPECT_EQ(n, 2) << name;
  // Each answer overwrites its size, so these are the list lengths of the second round.
  EXPECT_EQ(sizes["agency sale"], 6u);
  EXPECT_EQ(sizes["agency top"], 2u);
  EXPECT_EQ(sizes["search"], 6u);
  for (const char* path :
       {"/v1/user/agencyPlayers", "/v1/user/buyingPlayers", "/v1/user/playersFaSearch",
        "/v1/user/agencyPlayerInfo", "/v1/user/similarPlayersBought", "/v1/user/noLevelGemsCost"}) {
    // The agency path serves both the sale and the top list, so two kinds over two rounds make 4
    // requests. The other paths get one request a round, which makes 2.
    EXPECT_EQ(RequestsTo(path).size(), std::string(path) == "/v1/user/agencyPlayers" ? 4u : 2u)
        << path;
  }
  EXPECT_EQ(RequestsTo("/v1/user/buyingPlayers")[0].method, "GET");
  std::vector<Form> kinds;  // in the order they reached the server
  for (const auto& r : RequestsTo("/v1/user/agencyPlayers")) kinds.push_back(r.form);
  // The forms are counted rather than compared by position, because sale and top are sent together
  // and either may arrive first.
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Form{{"type", "sale"}}), 2);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Form{{"type", "top"}}), 2);
  // The parentheses around the expected form are needed: the preprocessor does not treat braces as
  // grouping and would split the pairs at their commas into extra macro arguments.
  EXPECT_EQ(RequestsTo("/v1/user/agencyPlayerInfo")[0].form, (Form{{"transferId", "7102"}}));
  // The fixture's policy records what the default error handling receives, so an empty list means
  // that none of the fourteen calls failed.
  EXPECT_TRUE(policy_->failures.empty());
}

// The planted entry has the same address and form as the first bid and answers with an active
// offer of 1. Had the cache replied, the first sale state would read 1 instead of 30000 and only
// one request would have reached the server.
TEST_F(MarketCallsTest, ABidSendsItsFormAndIsNeverAnsweredFromTheCache) {
  // A stale answer for the very same bid in the response cache is never used.
  repositories::ServerConexion::CacheServerData::Instance().CacheRequest(
      configs::Urls::MakeOffer(), Offer(7102, 30000, 0).GetWwwForm(),
      engine::json::ParseOrThrow(R"({"status": true, "result": {"active_offer": 1}})"));
  std::vector<market::objects::ObjSelling> seen;
  // The second bid starts only after the first is answered, so both the requests and the answers
  // have a fixed order and can be checked by index.
  for (int offer : {30000, 31000}) {
    PlayersMarketAuctionRepository::SendOffer(
        Offer(7102, offer, 0),
        [&seen](const market::objects::ObjSelling& s) { seen.push_back(s); });
    // After the bid of 30000 one answer is enough; after 31000 the vector must hold two, as it
    // still keeps the first.
    Wait([&] { return seen.size() == (offer == 30000 ? 1u : 2u); });
  }
  const auto sent = RequestsTo("/v1/user/makeOffer");
  // This has to stop the test when it fails, because the lines after it index into the vector.
  ASSERT_EQ(sent.size(), 2u);
  // A form is a vector of pairs, so the order of the fields counts as well as their names and
  // values. The names mix two spellings, buyNow beside transfer_id, and must stay exactly so.
  EXPECT_EQ(
      sent[0].form,
      (Form{{"transfer_id", "7102"}, {"offer", "30000"}, {"buyNow", "0"}, {"players_id", "0"}}));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].ActiveOffer, 30000);
  EXPECT_EQ(seen[1].ActiveOffer, 31000);
  // The bidder in the answer is the user's own team, which is how the client can later tell its
  // own leading bid from another's.
  EXPECT_EQ(seen[1].TeamIdWithActiveOffer,
            repositories::team::TeamRepository::Instance().GetTeamId());
}

// The refused bid and the paid one carry the same transfer id and price. Only the road differs, so
// the fee is what turns the refusal into an accepted offer.
TEST_F(MarketCallsTest, ABidAboveTheAgencyLevelReachesTheCallersFailureWithItsCode) {
  std::optional<int> refused;
  bool accepted = false;
  PlayersMarketAuctionRepository::SendOffer(
      Offer(7104, 90000, 0), [&accepted](const market::objects::ObjSelling&) { accepted = true; },
      [this, &refused](const repositories::ServerConexion::request::ObjError& e) {
        // The count is read inside the caller's handler, because a check after the wait could not
        // tell which of the two ran first.
        EXPECT_EQ(policy_->failures.size(), 1u);  // the default handling ran first
        refused = e.Code;
      });
  // Waiting on the refusal alone is enough: the success flag is checked afterwards and must still
  // be false.
  Wait([&] { return refused.has_value(); });
  EXPECT_EQ(*refused, 150006);
  EXPECT_FALSE(accepted);

  // Paying the fee goes through.
  std::optional<market::objects::ObjSelling> paid;
  // No failure handler is passed here, so a refusal would show up only as a wait that runs out.
  PlayersMarketAuctionRepository::PayTaxesAndMakeOffer(
      Offer(7104, 90000, 0), [&paid](const market::objects::ObjSelling& s) { paid = s; });
  Wait([&] { return paid.has_value(); });
  EXPECT_EQ(paid->ActiveOffer, 90000);
  EXPECT_EQ(RequestsTo("/v1/user/noLevelGemsOffer").size(), 1u);
}

// The server's empty success is an empty sale state on both roads; any other kind of "result"
// that is not an object stays a failure.
TEST_F(MarketCallsTest, AnEmptySaleStateIsAcceptedAndAnyOtherKindIsAFailure) {
  // The result is raw JSON text pasted into the answer's envelope, which is why the string in the
  // last row carries its own escaped quotes.
  struct Case {
    const char* path;
    const char* result;
    bool accepted;
  } cases[] = {
      {"/v1/user/makeOffer", "[]", true},
      {"/v1/user/makeOffer", "{}", true},
      {"/v1/user/noLevelGemsOffer", "[]", true},
      {"/v1/user/noLevelGemsOffer", "{}", true},
      {"/v1/user/makeOffer", "[1]", false},
      {"/v1/user/makeOffer", "5", false},
      {"/v1/user/noLevelGemsOffer", "\"x\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.result);
    // Each answer is a 200 with a true status, so the kind of the result is the only thing that
    // can turn the call into a failure.
    server_.SetOverride("POST", c.path,
                        {200, std::string(R"({"status": true, "result": )") + c.result + "}"});
    // The policy object is shared by all rows, and a failure left from the row before would end
    // the wait below at once.
    policy_->failures.clear();
    std::optional<market::objects::ObjSelling> seen;
    auto ok = [&seen](const market::objects::ObjSelling& s) { seen = s; };
    // The path is wrapped in a string so that the text is compared; two const char pointers would
    // be compared by address.
    if (std::string(c.path) == "/v1/user/makeOffer") {
      PlayersMarketAuctionRepository::SendOffer(Offer(7102, 30000, 0), ok);
    } else {
      PlayersMarketAuctionRepository::PayTaxesAndMakeOffer(Offer(7102, 30000, 0), ok);
    }
    // The wait ends on either outcome, so a row that goes the wrong way fails on the checks below
    // and not on a timeout.
    Wait([&] { return seen.has_value() || !policy_->failures.empty(); });
    EXPECT_EQ(seen.has_value(), c.accepted);
    if (seen) {
      // An array and an object without members both give a sale state that names no sale, so the
      // caller can recognise it by this test.
      EXPECT_TRUE(PlayersMarketAuctionRepository::NamesNoSale(*seen));
    }
    EXPECT_EQ(policy_->failures.size(), c.accepted ? 0u : 1u);
    server_.ClearOverrides();
  }
}

TEST_F(MarketCallsTest, AnUnreadableListIsAFailureAndNeverReachesTheList) {
  // A result that is not a list (a listing that cannot be read is only left out).
  server_.SetOverride("POST", "/v1/user/agencyPlayers",
                      {200, R"({"status": true, "result": {"coins": 5}})"});
  // Success and failure set separate flags, so the test can show that the list callback stayed
  // silent when the failure one ran.
  bool listed = false, failed = false;
  posts::ObjPostPlayersAgency body;
  body.Type = "sale";
  PlayersMarketRepository::GetPlayers(
      body, [&listed](const market::MarketList&) { listed = true; }, [&failed] { failed = true; });
  Wait([&] { return failed; });
  EXPECT_FALSE(listed);
  ASSERT_EQ(policy_->failures.size(), 1u);
  // The server itself reported success, so there is no refusal code to pass on and the failure
  // carries 0.
  EXPECT_EQ(policy_->failures[0].Code, 0);

  // A null result, unlike an object, counts as a list without entries: the success callback runs
  // and gets size 0.
  server_.SetOverride("POST", "/v1/user/agencyPlayers",
                      {200, R"({"status": true, "result": null})"});
  std::optional<std::size_t> size;
  PlayersMarketRepository::GetPlayers(body,
                                      [&size](const market::MarketList& l) { size = l.size(); });
  Wait([&] { return size.has_value(); });
  EXPECT_EQ(*size, 0u);
}

// The roster is given two entries with the same id, so a patch that stopped at the first match
// would leave the second one unchanged.
TEST_F(MarketCallsTest, ASalePatchesEveryRosterEntryOfThatId) {
  repositories::team::Roster::Instance();  // loads the roster
  // The deep copy makes the second entry a node of its own. Appending the same node again would
  // let one patch show in both places and the test would pass without the second write.
  const engine::json::Node copy = engine::json::DeepCopy(core::App::Roster->At(4));  // 1005
  core::App::Roster->Append(copy);
  bool done = false;
  posts::ObjPostSellPlayer body;
  body.PlayersId = 1005;
  body.Price = 30000;
  PlayersMarketAuctionRepository::SellPlayerAuction(body, [&done] { done = true; });
  Wait([&] { return done; });
  // The form sends the price as the amount asked, and the answer gives it back as initial_coins,
  // which the loop below looks for.
  EXPECT_EQ(RequestsTo("/v1/user/sellPlayer").at(0).form,
            (Form{{"players_id", "1005"}, {"price", "30000"}}));
  int patched = 0;
  for (const auto& player : core::App::Roster->Elements()) {
    const auto selling = JsonHelper::GetData(player, "selling");
    if (JsonHelper::GetInt(player, "players_id", 0) != 1005) continue;
    ++patched;
    EXPECT_EQ(JsonHelper::GetInt(selling, "initial_coins", 0), 30000);
    EXPECT_EQ(JsonHelper::GetInt(selling, "players_id", 0), 1005);  // the whole answer
  }
  // The original entry and its copy make two; a lower count would mean that an entry went missing
  // from the roster.
  EXPECT_EQ(patched, 2);

  // An id outside the roster patches nothing and still calls back.
  server_.SetOverride(
      "POST", "/v1/user/sellPlayer",
      {200, R"({"status": true, "result": {"players_id": 424242, "transfer_date_end": 5}})"});
  // The whole roster is written out as text, so a change to any member of any entry would make the
  // two strings differ.
  const std::string before = engine::json::Write(core::App::Roster);
  done = false;
  // The body still names player 1005, who is in the roster, yet nothing may change. The patch
  // therefore goes by the id in the answer, 424242 here, not by the one sent.
  PlayersMarketAuctionRepository::SellPlayerAuction(body, [&done] { done = true; });
  Wait([&] { return done; });
  EXPECT_EQ(engine::json::Write(core::App::Roster), before);
}

}  // namespace

namespace {

// The first read finds no configuration and returns the served figures straight away, with no loop
// run in between, so the fetch must finish inside the call. The second read uses what the first
// one stored, which keeps the request count at 1.
TEST_F(MarketCallsTest, AnEmptyRatingScaleIsFetchedOnceBlockingAndTheStarsReadItThroughTheMarket) {
  core::App::MarketConfiguration = nullptr;
  EXPECT_EQ(PlayersMarketRepository::GetMarketConfig().MaxRating, 700);
  EXPECT_EQ(PlayersMarketRepository::GetMarketConfig().StarValue, 100);
  EXPECT_EQ(RequestsTo("/v1/user/marketConfiguration").size(), 1u);
  // The stars view reaches the market only through this hook, so it must be set before it can be
  // called.
  ASSERT_NE(Views::ProgressStars2::ScaleSource, nullptr);
  // The scale is replaced with values the server did not send, which shows that the hook reads the
  // current slot on each call and not a copy from the first fetch.
  core::App::MarketConfiguration =
      engine::json::ParseOrThrow(R"({"minRating": 10, "maxRating": 500, "starValue": 50})");
  const Views::ProgressStars2::Scale scale = Views::ProgressStars2::ScaleSource();
  EXPECT_EQ(scale.MinRating, 10);
  EXPECT_EQ(scale.MaxRating, 500);
  EXPECT_EQ(scale.StarValue, 50);
  // A filled slot is read without a new request, so the count is the same as before the hook ran.
  EXPECT_EQ(RequestsTo("/v1/user/marketConfiguration").size(), 1u);
}

}  // namespace
