// Ordering warm-ups, finishing their production and buying intensifiers against the test
// server: the forms sent, what the answers change, refused calls and overlapping calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app_core/app.h"
#include "support/policy_road_fixture.h"
#include "training/repositories/warm_ups_repository.h"

namespace {

using repositories::ServerConexion::request::posts::ObjPostBuyIntensifiers;
using repositories::ServerConexion::request::posts::ObjPostWarmUpsCreate;
using repositories::trainings::IntensifiersRepository;
using repositories::trainings::WarmUpsRepository;
using Form = std::vector<std::pair<std::string, std::string>>;

ObjPostWarmUpsCreate Order(std::string code, int quantity) {
  ObjPostWarmUpsCreate body;
  body.Code = std::move(code);
  body.Quantity = quantity;
  return body;
}

// Both helpers look the record up again on each call, so a number taken before a request is a
// baseline and a later call shows what the store holds by then.
class WarmUpCallsTest : public PolicyRoadTest {
 protected:
  static int Making(const std::string& code) {
    return WarmUpsRepository::Instance().GetWarmUpByCode(code).WarmUpCreating.Total;
  }
  static int Owned(const std::string& code) {
    return WarmUpsRepository::Instance().GetWarmUpByCode(code).WarmUpCumulative.Total;
  }
};

TEST_F(WarmUpCallsTest, AnOrderReplacesTheKindsAndQueuesItsUnits) {
  auto& warmUps = WarmUpsRepository::Instance();
  // This is a copy, which the test compares again after the answer has replaced the kinds in the
  // store.
  const auto before = warmUps.GetWarmUpByCode("freeThrow");
  // The server's queue need not start empty, so its length is noted and the test checks only the
  // growth.
  const auto queued = warmUps.GetAllCreating().size();
  bool done = false;
  warmUps.BuyWarmUp(Order("freeThrow", 2), [&done] { done = true; });
  ASSERT_TRUE(RunUntil([&done] { return done; }));
  const auto sent = RequestsTo("/v1/user/warmUp/buy");
  ASSERT_EQ(sent.size(), 1u);
  // The form is compared as a list of pairs, so the order of the fields counts as well as their
  // text, and the quantity 2 goes out as "2".
  EXPECT_EQ(sent[0].form, (Form{{"code", "freeThrow"}, {"quantity", "2"}}));
  // Nothing has been reloaded yet, so the order's own answer must have brought the two extra units
  // into the kinds.
  EXPECT_EQ(Making("freeThrow"), before.WarmUpCreating.Total + 2);
  EXPECT_EQ(before.WarmUpCreating.Total, 0);  // a record read before keeps its counters
  // The queue is the caller's to reload; the server kept the order.
  ASSERT_TRUE(repositories::SlotReloaders::Reload("WarmsUpCreating"));
  const auto queue = warmUps.GetAllCreating();
  // Each ordered unit is an entry of its own: a quantity of 2 makes the queue two longer, with the
  // new entries at its end.
  ASSERT_EQ(queue.size(), queued + 2);
  EXPECT_EQ(queue.back().Code, "freeThrow");
  EXPECT_TRUE(policy_->failures.empty());
}

TEST_F(WarmUpCallsTest, FinishingSendsOneEmptyPairAndTheServerHandsOverTheUnits) {
  auto& warmUps = WarmUpsRepository::Instance();
  const int owned = Owned("fieldGoals");
  const int making = Making("fieldGoals");
  // Without units in production the handover checked below would prove nothing, so the test stops
  // here.
  ASSERT_GT(making, 0);
  const auto slot = core::App::WarmsUpConfig;
  bool done = false;
  warmUps.FinishAllCreatingWarmUps([&done] { done = true; });
  ASSERT_TRUE(RunUntil([&done] { return done; }));
  const auto sent = RequestsTo("/v1/user/warmUp/finishAll");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].form, (Form{{"none", ""}}));
  // Finishing leaves the kinds in the store as they were. The units move from production to owned
  // only with the reload below.
  EXPECT_EQ(core::App::WarmsUpConfig, slot);
  ASSERT_TRUE(repositories::SlotReloaders::Reload("WarmsUpConfig"));
  // No unit is lost or doubled on the way: what was in production is added to what was owned, and
  // production drops to zero.
  EXPECT_EQ(Owned("fieldGoals"), owned + making);
  EXPECT_EQ(Making("fieldGoals"), 0);
}

TEST_F(WarmUpCallsTest, BuyingIntensifiersRunsTheCallbackThenReloads) {
  auto& intensifiers = IntensifiersRepository::Instance();
  const int count = intensifiers.Count();
  // No count can be -1, so a callback that never ran cannot pass for one that saw the old count.
  int seen = -1;
  bool done = false;
  ObjPostBuyIntensifiers post;
  post.Code = "rebSpecial";
  intensifiers.BuyIntensifier(post, [&] {
    seen = IntensifiersRepository::Instance().Count();
    done = true;
  });
  ASSERT_TRUE(RunUntil([&done] { return done; }));
  const auto sent = RequestsTo("/v1/user/intensifiers/buy");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].form, (Form{{"code", "rebSpecial"}}));
  // The count read inside the callback is still the old one, so the reload comes after it. A
  // callback that needs the new units cannot read them from the repository yet.
  EXPECT_EQ(seen, count);
  EXPECT_EQ(intensifiers.Count(), count + 3);  // one pack
}

TEST_F(WarmUpCallsTest, ARefusedCallRunsNoCallbackAndKeepsTheSlots) {
  // The path both names the answer to replace and picks the call to make in the loop. One case
  // answers 200 but lacks the list: it must end as a failure too, just like the 400 answers.
  struct Case {
    const char* name;
    std::string path;
    testserver::Override answer;
  } cases[] = {
      {"order refused",
       "/v1/user/warmUp/buy",
       {400, R"({"error": {"code": 140003, "message": "Not enough gems"}})"}},
      {"order answer without its list", "/v1/user/warmUp/buy", {200, R"({"result": {}})"}},
      {"finish refused",
       "/v1/user/warmUp/finishAll",
       {400, R"({"error": {"code": 140003, "message": "Not enough gems"}})"}},
      {"intensifier refused",
       "/v1/user/intensifiers/buy",
       {400, R"({"error": {"code": 140003, "message": "Not enough gems"}})"}},
  };
  auto& warmUps = WarmUpsRepository::Instance();
  auto& intensifiers = IntensifiersRepository::Instance();
  for (const auto& c : cases) {
    server_.SetOverride("POST", c.path, c.answer);
    // The wait below ends as soon as a failure is listed, so one left from the case before would
    // end it too early.
    policy_->failures.clear();
    const auto kinds = core::App::WarmsUpConfig;
    const auto packs = core::App::IntensifiersConfig;
    bool ran = false;
    if (c.path == "/v1/user/warmUp/buy") {
      warmUps.BuyWarmUp(Order("blocks", 1), [&ran] { ran = true; });
    } else if (c.path == "/v1/user/warmUp/finishAll") {
      warmUps.FinishAllCreatingWarmUps([&ran] { ran = true; });
    } else {
      ObjPostBuyIntensifiers post;
      post.Code = "rebSpecial";
      intensifiers.BuyIntensifier(post, [&ran] { ran = true; });
    }
    ASSERT_TRUE(RunUntil([this] { return !policy_->failures.empty(); })) << c.name;
    // The checks come after the drain, so that a callback or a change to the store arriving after
    // the failure would still show up in them.
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(ran) << c.name;
    EXPECT_EQ(core::App::WarmsUpConfig, kinds) << c.name;
    EXPECT_EQ(core::App::IntensifiersConfig, packs) << c.name;
    server_.ClearOverrides();
  }
}

// Each overlapping call runs its own callback once, whichever answer comes first.
TEST_F(WarmUpCallsTest, OverlappingCallsEachRunTheirOwnCallback) {
  auto& warmUps = WarmUpsRepository::Instance();
  auto& intensifiers = IntensifiersRepository::Instance();
  ObjPostBuyIntensifiers post;
  post.Code = "rebSpecial";
  // Each entry wraps one repository call behind the same signature, so that the loop can start it
  // twice with different callbacks.
  const std::vector<std::pair<const char*, std::function<void(std::function<void()>)>>> calls = {
      {"order", [&](auto ok) { warmUps.BuyWarmUp(Order("blocks", 1), std::move(ok)); }},
      {"finish", [&](auto ok) { warmUps.FinishAllCreatingWarmUps(std::move(ok)); }},
      {"intensifier", [&](auto ok) { intensifiers.BuyIntensifier(post, std::move(ok)); }},
  };
  for (const auto& [name, start] : calls) {
    std::vector<int> seen;
    // Nothing is awaited between the two starts, so the second call is made before the test has
    // seen the first one finish.
    start([&seen] { seen.push_back(1); });
    start([&seen] { seen.push_back(2); });
    ASSERT_TRUE(RunUntil([&seen] { return seen.size() == 2; })) << name;
    ASSERT_TRUE(Drain());
    // The answers may come in either order, so the marks are sorted first. One callback running
    // twice would also give two marks, but {1, 1} fails the comparison; a third run during the
    // drain would fail it as well.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{1, 2})) << name;
  }
}

}  // namespace
