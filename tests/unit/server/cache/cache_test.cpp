/*
 * Checks how cached server answers live, expire and stay apart from the trees that callers edit,
 * using a clock that moves only when a test advances it. Entries get in through a real request to
 * the test server or straight through CacheRequest, and come back through GetItemCached or through
 * a loader that asks for the cache. The cache is one shared instance, so its counts include
 * whatever the running test stored before. A look-up also purges expired entries, which makes the
 * order of clock steps, look-ups and counts matter.
 */
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "market/server/loaders.h"
#include "season/server/posts.h"
#include "server/configs/request_config.h"
#include "server/loaders/loaders.h"
#include "support/server_road_fixture.h"

namespace {

using namespace std::chrono_literals;
using repositories::ServerConexion::CacheServerData;
using repositories::ServerConexion::CustomServerData;
using repositories::ServerConexion::ServerDataRepository;
using Clock = std::chrono::system_clock;

class CacheTest : public ServerRoadTest {
 protected:
  void SetUp() override {
    ServerRoadTest::SetUp();
    now_ = Clock::time_point{} + std::chrono::hours(24 * 365 * 50);
    // The source reads now_ at each call, so a test ages the entries just by adding to it, without
    // any real waiting.
    engine::Time::SetWallSource([this] { return engine::WallTime{now_, 0}; });
  }
  // The box-score post of one simulated match, asking for the cache.
  int BoxScore(int simulation) {
    int answers = 0;
    auto call = ServerDataRepository::Make<CustomServerData>();
    call->SetUrlName(configs::Urls::GameBoxScore());
    repositories::ServerConexion::request::posts::ObjPostGameBoxScore body;
    body.GameSimulationId = simulation;
    call->SetForm(body.GetWwwForm());
    // The handler writes to a local by reference, which is why Drain has to finish before the
    // count is returned. A cache hit raises the count inside the post call, a real request during
    // Drain.
    call->SetRequestOk([&answers](const engine::json::Node&) { ++answers; });
    call->PostToServerGetJson(true);
    EXPECT_TRUE(Drain());
    return answers;
  }
  Clock::time_point now_;
};

TEST_F(CacheTest, ALiveEntryAnswersWithoutARequestAndRenewsItsLifetime) {
  CacheServerData& cache = CacheServerData::Instance();
  EXPECT_EQ(BoxScore(5001), 1);
  EXPECT_EQ(RequestsTo("/v1/user/gameBoxScore").size(), 1u);

  // In minutes from the first answer: stored at 0 to expire at 3, hit at 2 and so renewed to 5,
  // still live at 4 with 1 left, gone at 6. The direct look-up at 4 does not renew, as the single
  // remaining minute shows.
  now_ += 2min;
  EXPECT_EQ(BoxScore(5001), 1);  // from the cache, inside the call
  EXPECT_EQ(RequestsTo("/v1/user/gameBoxScore").size(), 1u);

  now_ += 2min;  // 4 minutes after the first answer, 2 after the hit: still live
  const auto hit = cache.GetItemCached(configs::Urls::GameBoxScore(),
                                       engine::net::Form{{"game_simulations_id", "5001"}});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->ExpiredDateTime, now_ + 1min);

  EXPECT_EQ(BoxScore(5005), 1);  // another match is another key
  EXPECT_EQ(RequestsTo("/v1/user/gameBoxScore").size(), 2u);

  // At minute 6 the 5001 entry has been over for a minute, while 5005, stored at 4, lasts until 7
  // and is the one left to count.
  now_ += 2min;
  EXPECT_FALSE(cache.GetItemCached(configs::Urls::GameBoxScore(),
                                   engine::net::Form{{"game_simulations_id", "5001"}}));
  EXPECT_EQ(cache.PostCount(), 1u);  // the look-up purged the expired entry
}

TEST_F(CacheTest, AHitIsTheAnswerAsReceived) {
  CacheServerData& cache = CacheServerData::Instance();
  auto answer = engine::json::ParseOrThrow(R"({"result": {"coins": 5}})");
  cache.CacheRequest(configs::Urls::Economy(), std::nullopt, answer);
  answer->Get("result")->Set("coins", engine::json::NewInt(99));  // a screen edits its tree
  auto hit = cache.GetItemCached(configs::Urls::Economy());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Data->Get("result")->Get("coins")->AsInt32(), 5);
  // An edit to one hit must not show in the next: 7 is written here and 5 is read again, as after
  // the 99 above.
  hit->Data->Get("result")->Set("coins", engine::json::NewInt(7));
  EXPECT_EQ(
      cache.GetItemCached(configs::Urls::Economy())->Data->Get("result")->Get("coins")->AsInt32(),
      5);
}

// Entries are kept as text: a hit reads back the same kinds, members, order and nulls.
TEST_F(CacheTest, AHitKeepsEveryKindOfTheAnswer) {
  CacheServerData& cache = CacheServerData::Instance();
  // 8000000000 does not fit in 32 bits, 5.0 has to come back as a real and not as the integer 5,
  // and the name mixes escapes, a control character and a plain non-ASCII letter.
  const char* text =
      R"({"result": {"id": 7, "big": 8000000000, "ratio": 5.0, "part": 0.1, "none": null,)"
      R"( "on": false, "name": "N\u00fa\"\n\\ \u0001 ñ", "z": [], "a": [{"x": -1}, null, 2.5e300]}})";
  const engine::json::Node answer = engine::json::ParseOrThrow(text);
  cache.CacheRequest(configs::Urls::Economy(), std::nullopt, answer);
  cache.CacheRequest(configs::Urls::GameBoxScore(), engine::net::Form{{"game_simulations_id", "1"}},
                     answer);
  const auto get = cache.GetItemCached(configs::Urls::Economy());
  const auto post = cache.GetItemCached(configs::Urls::GameBoxScore(),
                                        engine::net::Form{{"game_simulations_id", "1"}});
  ASSERT_TRUE(get && post);
  for (const engine::json::Node& hit : {get->Data, post->Data}) {
    EXPECT_TRUE(engine::json::Equal(hit, answer)) << engine::json::Write(hit);
    EXPECT_TRUE(hit->Get("result")->Get("ratio")->IsReal());
    EXPECT_TRUE(hit->Get("result")->Contains("none"));
  }
  // Both hits equal the answer in content, yet they are separate trees.
  EXPECT_NE(get->Data, post->Data);
}

TEST_F(CacheTest, LifetimesAndExclusions) {
  EXPECT_EQ(CacheServerData::GetTimeToBeCached(configs::Urls::GameSummary()), 3600);
  EXPECT_EQ(CacheServerData::GetTimeToBeCached(configs::Urls::GameBoxScore()), 3);
  struct Case {
    std::string url;
    bool excluded;
  };
  // The upper-case path is excluded too, so letter case does not count. Player is excluded while
  // PlayerCareer is not, so one address does not stand for the other.
  const Case cases[] = {
      {configs::Urls::Rewards(), true},
      {configs::Urls::Root() + "/V1/USER/REWARDS", true},
      {configs::Urls::MarkOneAsRead() + "57", false},
      {configs::Urls::PlayerCareer(), false},
      {configs::Urls::Player(), true},
      {configs::Urls::Economy(), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CacheServerData::IsUrlExclueded(c.url), c.excluded) << c.url;

  CacheServerData& cache = CacheServerData::Instance();
  auto answer = engine::json::ParseOrThrow(R"({"result": []})");
  cache.CacheRequest(configs::Urls::Rewards(), engine::net::Form{{"usersRewardsId", "1"}}, answer);
  cache.CacheRequest(configs::Urls::GameSummary(), engine::net::Form{{"game_simulations_id", "1"}},
                     answer);
  // CacheRequest itself turned the rewards answer away, so the summary is the one entry. Lifetimes
  // are in minutes: 3600 make 60 hours, so after the 48 hours below the summary has 12 left.
  EXPECT_EQ(cache.PostCount(), 1u);
  now_ += std::chrono::hours(48);  // a summary two days later is still there
  EXPECT_TRUE(cache.GetItemCached(configs::Urls::GameSummary(),
                                  engine::net::Form{{"game_simulations_id", "1"}}));
}

TEST_F(CacheTest, AHitIsHandledInsideTheCallAndOnlyWhenAskedFor) {
  CacheServerData& cache = CacheServerData::Instance();
  cache.CacheRequest(configs::Urls::Economy(), std::nullopt,
                     engine::json::ParseOrThrow(R"({"result": {"coins": "5"}})"));
  now_ += 2min;
  int actions = 0;
  auto loader =
      ServerDataRepository::Make<repositories::ServerConexion::ServerDataEconomyRepository>();
  loader->SetActionOnOk([&] { ++actions; });
  loader->GetFromServer(true);
  // Before the call returns: slot written, action run, entry renewed; nothing sent.
  EXPECT_EQ(actions, 1);
  ASSERT_TRUE(core::App::Economy);
  EXPECT_EQ(core::App::Economy->Get("coins")->AsText(), "5");
  EXPECT_EQ(cache.GetItemCached(configs::Urls::Economy())->ExpiredDateTime, now_ + 3min);
  EXPECT_EQ(engine::net::Http().Pending(), 0u);

  // Without asking for it, the live entry is passed over and the server asked.
  ServerDataRepository::Make<repositories::ServerConexion::ServerDataEconomyRepository>()
      ->GetFromServer(false);
  ASSERT_TRUE(Drain());
  EXPECT_EQ(RequestsTo("/v1/user/economy").size(), 1u);
}

TEST_F(CacheTest, AGetWithoutTheCacheStillSendsAndPurges) {
  CacheServerData& cache = CacheServerData::Instance();
  cache.CacheRequest(configs::Urls::Economy(), std::nullopt,
                     engine::json::ParseOrThrow(R"({"result": {}})"));
  // Nothing below asks for this entry; its removal shows that a look-up purges expired entries of
  // other addresses too.
  cache.CacheRequest(configs::Urls::RegSesStanding(), std::nullopt,
                     engine::json::ParseOrThrow(R"({"result": []})"));
  now_ += 5min;
  auto loader =
      ServerDataRepository::Make<repositories::ServerConexion::ServerDataEconomyRepository>();
  loader->GetFromServer(false);
  EXPECT_EQ(cache.GetCount(), 0u);  // both expired entries purged by the look-up
  ASSERT_TRUE(Drain());
  EXPECT_EQ(RequestsTo("/v1/user/economy").size(), 1u);
  EXPECT_EQ(cache.GetCount(), 1u);  // and the fresh answer stored
}

}  // namespace
