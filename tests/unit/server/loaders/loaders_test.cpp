/*
 * Runs the server loaders against a local test server and checks where each answer ends: in a slot
 * of core::App, in a success or failure callback, in the error policy, or in several of these. The
 * fixture installs a recording error policy and a fake purchase service as the current ones and
 * takes them out again, because both are shared by the whole process, as are the slots and the
 * cache. Asynchronous requests need Drain before their results are checked. Further tests cover
 * repositories that reload empty slots, the default error policy and the sorted table of loaders.
 */
#include "challenges/server/loaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "app_core/exceptions/exceptions.h"
#include "engine/core/log.h"
#include "engine/platform/purchases.h"
#include "market/repositories/achievements_repository.h"
#include "market/repositories/economy_repository.h"
#include "market/server/loaders.h"
#include "season/server/loaders.h"
#include "server/configs/request_config.h"
#include "server/loaders/loaders.h"
#include "server/loaders/server_error_policy.h"
#include "support/server_road_fixture.h"
#include "team/repositories/team_repository.h"
#include "team/server/loaders.h"
#include "training/server/loaders.h"
#include "tutorial/server/loaders.h"

namespace {

using namespace repositories::ServerConexion;
using engine::json::Node;
using engine::json::ParseOrThrow;

// Records what the loaders hand to the error policy.
class RecordingPolicy : public ServerErrorPolicy {
 public:
  // One entry for each call to the policy, written as road and code, such as default:401, so
  // comparing the whole vector also catches a second or unexpected call.
  std::vector<std::string> calls;
  void DefaultRequestKo(const ObjError& e) override {
    calls.push_back("default:" + std::to_string(e.Code));
  }
  bool AchievementsRequestKo(const ObjError& e) override {
    calls.push_back("achievements:" + std::to_string(e.Code));
    // The decision is left to the real rule, since the loader acts on the returned value: a
    // tolerated code empties the achievements slot, another leaves it as it was.
    return LoggingErrorPolicy::AchievementsTolerates(e.Code);
  }
  void HandlerFailure(const ObjError& e, const std::exception&) override {
    calls.push_back("raised:" + std::to_string(e.Code));
  }
};

// A purchase service that sets up at once and remembers the products.
class FakePurchases : public engine::platform::PurchaseService {
 public:
  std::vector<engine::platform::ProductDefinition> products;
  int initializations = 0;
  void Initialize(std::vector<engine::platform::ProductDefinition> p,
                  std::shared_ptr<engine::platform::PurchaseListener> listener) override {
    ++initializations;
    products = std::move(p);
    // The listener is told before Initialize returns, so a test can look at App::IapController as
    // soon as the answer has been handled.
    listener->OnInitialized(std::make_shared<Controller>(), std::make_shared<Extensions>());
  }
  struct Controller : engine::platform::PurchaseController {
    bool CanBuy(std::string_view) const override { return true; }
    void InitiatePurchase(std::string_view) override {}
  };
  struct Extensions : engine::platform::PurchaseExtensions {
    bool CanRestore() const override { return false; }
    void RestoreTransactions(std::function<void(bool)>) override {}
  };
};

class LoadersTest : public ServerRoadTest {
 protected:
  void SetUp() override {
    ServerRoadTest::SetUp();
    policy_ = std::make_shared<RecordingPolicy>();
    ServerErrorPolicy::SetCurrent(policy_);
    purchases_ = std::make_shared<FakePurchases>();
    engine::platform::PurchaseService::SetCurrent(purchases_);
    // These statics outlive a test. A controller or icon list left behind could look like finished
    // work, and the tests that expect one purchase set-up or one icon download would no longer see
    // it happen.
    core::App::IapController.reset();
    core::App::IapExtensions.reset();
    repositories::achievements::AchievementsRepository::AchievementsIcons.reset();
  }
  void TearDown() override {
    ServerErrorPolicy::SetCurrent(nullptr);
    engine::platform::PurchaseService::SetCurrent(nullptr);
    core::App::IapController.reset();
    core::App::IapExtensions.reset();
    ServerRoadTest::TearDown();
  }
  // The name must be that of an existing slot, because the result of FindSlot is dereferenced
  // without a check.
  static Node Slot(std::string_view name) { return *core::App::FindSlot(name); }
  std::shared_ptr<RecordingPolicy> policy_;
  std::shared_ptr<FakePurchases> purchases_;
};

// Each case sends one GET with the slot preset to ["old"] and then compares the callbacks that
// ran, the slot's text, the policy's entries and the count of ignored errors.
TEST_F(LoadersTest, EveryAnswerEndsInOneDefinedPath) {
  enum class Kind { Ordinary, Achievements, Tasks, Custom };
  struct Case {
    const char* name;
    Kind kind;
    std::optional<testserver::Override> answer;  // none: the fixture
    bool timeOut = false;
    bool refused = false;
    // Expected:
    const char* slot = "old";  // "old" kept, "[]" emptied, "fixture" the answer's result
    const char* callback = "ok";
    // Compared for custom calls, whose failure callback receives the error; ordinary and
    // achievements calls show their code in the policy entry instead.
    int code = 0;
    int counted = 0;
    const char* policy = "";
    bool blackhole = false;  // a connect that never completes
    bool silent = false;     // custom call without default handling or failure callback
  };
  const std::string error150006 = R"({"status":false,"error":{"code":150006,"message":"No"}})";
  testserver::BlackholeListener blackhole;
  // An empty 200 fails an ordinary loader, which needs a result of its slot's kind, but satisfies
  // a custom call. HTML in a 200 counts as an error to ignore, while an empty body or JSON without
  // a usable result does not. A late answer gives code -1 and a connection that is not completed
  // gives 0, and both are counted. A coded refusal empties the tasks slot, whereas a time-out
  // leaves its old value; the achievements slot is emptied for a tolerated code.
  const Case cases[] = {
      {"ordinary 200", Kind::Ordinary, std::nullopt, false, false, "fixture", "ok"},
      {"ordinary 200 html", Kind::Ordinary, testserver::Override{200, "<html>", "text/html"}, false,
       false, "old", "ko", 0, 1, "default:0"},
      {"ordinary 200 empty", Kind::Ordinary, testserver::Override{200, ""}, false, false, "old",
       "ko", 0, 0, "default:0"},
      {"ordinary no result", Kind::Ordinary, testserver::Override{200, R"({"status":true})"}, false,
       false, "old", "ko", 0, 0, "default:0"},
      {"ordinary null result", Kind::Ordinary, testserver::Override{200, R"({"result":null})"},
       false, false, "old", "ko", 0, 0, "default:0"},
      {"ordinary array body", Kind::Ordinary, testserver::Override{200, "[1,2]"}, false, false,
       "old", "ko", 0, 0, "default:0"},
      {"ordinary 500 coded", Kind::Ordinary, testserver::Override{500, error150006}, false, false,
       "old", "ko", 150006, 0, "default:150006"},
      {"ordinary 500 bare", Kind::Ordinary, testserver::Override{500, "{}"}, false, false, "old",
       "ko", 0, 0, "default:0"},
      {"ordinary 401", Kind::Ordinary, testserver::Override{401, R"({"error":{"code":401}})"},
       false, false, "old", "ko", 401, 0, "default:401"},
      {"ordinary time-out", Kind::Ordinary,
       testserver::Override{200, "{}", "application/json", 1500}, true, false, "old", "ko",
       configs::RequestConfig::TimeOutErrorCode, 1, "default:-1"},
      {"ordinary refused", Kind::Ordinary, std::nullopt, false, true, "old", "ko", 0, 0,
       "default:0"},
      {"ordinary connection time-out", Kind::Ordinary, std::nullopt, false, false, "old", "ko", 0,
       1, "default:0", true},
      {"ordinary error of wrong kinds", Kind::Ordinary,
       testserver::Override{500, R"({"status":"no","error":"boom"})"}, false, false, "old", "ko", 0,
       0, "default:0"},
      {"ordinary result of another kind", Kind::Ordinary,
       testserver::Override{200, R"({"result":5})"}, false, false, "old", "ko", 0, 0, "default:0"},
      {"achievements 200", Kind::Achievements, std::nullopt, false, false, "fixture", "ok"},
      {"achievements tolerated", Kind::Achievements,
       testserver::Override{400, R"({"error":{"code":2300002}})"}, false, false, "[]", "ko",
       2300002, 0, "achievements:2300002"},
      {"achievements other", Kind::Achievements, testserver::Override{500, error150006}, false,
       false, "old", "ko", 150006, 0, "achievements:150006"},
      {"achievements html", Kind::Achievements, testserver::Override{200, "<p>"}, false, false,
       "old", "ko", 0, 1, "achievements:0"},
      {"tasks 500", Kind::Tasks, testserver::Override{500, error150006}, false, false, "[]", "ko",
       150006, 0, ""},
      {"tasks time-out", Kind::Tasks, testserver::Override{200, "{}", "application/json", 1500},
       true, false, "old", "ko", configs::RequestConfig::TimeOutErrorCode, 1, ""},
      {"tasks 200", Kind::Tasks, std::nullopt, false, false, "fixture", "ok"},
      {"custom 200 empty", Kind::Custom, testserver::Override{200, ""}, false, false, "old", "ok"},
      {"custom 500", Kind::Custom, testserver::Override{500, error150006}, false, false, "old",
       "ko", 150006, 0, "default:150006"},
      {"custom silent 500", Kind::Custom, testserver::Override{500, error150006}, false, false,
       "old", "", 0, 0, "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.kind == Kind::Achievements ? "/v1/user/getAchievements"
                             : c.kind == Kind::Tasks      ? "/v1/user/tasksActive"
                                                          : "/v1/user/roster";
    const std::string slot = c.kind == Kind::Achievements ? "Achievements"
                             : c.kind == Kind::Tasks      ? "TasksActive"
                                                          : "Roster";
    server_.ClearOverrides();
    if (c.answer) server_.SetOverride("GET", path, *c.answer);
    // First the connect limit, then the limit for the answer. The late answer takes 1500 ms
    // against 250 ms, and the blackhole connection is given up after 200 ms; the other cases keep
    // seconds to spare.
    engine::net::Http().SetTimeouts(
        {c.blackhole ? std::chrono::milliseconds(200) : std::chrono::seconds(2),
         c.timeOut ? std::chrono::milliseconds(250) : std::chrono::seconds(3)});
    // Clean first, then the old value: in the other order the preset could be wiped before the
    // request starts. The ignored-error count is expected per case, 1 after the HTML answer and 0
    // after the empty one that follows it.
    core::Garbage::Clean();
    core::App::SetSlot(slot, ParseOrThrow(R"(["old"])"));
    policy_->calls.clear();

    // Callbacks append to this text instead of setting it, so a call made twice reads okok and one
    // that takes both roads reads okko.
    std::string callback;
    std::optional<ObjError> error;
    std::shared_ptr<ServerDataRepository> loader;
    if (c.kind == Kind::Custom) {
      auto custom = ServerDataRepository::Make<CustomServerData>();
      custom->SetUrlName(configs::Urls::RosterPlayers());
      custom->SetRequestOk([&](const Node&) { callback += "ok"; });
      if (c.silent) {
        custom->SetCallDefaultRequestKo(false);
      } else {
        custom->SetRequestKo([&](const Node&, const ObjError& e) { callback += "ko", error = e; });
      }
      loader = custom;
    } else if (c.kind == Kind::Achievements) {
      loader = ServerDataRepository::Make<ServerDataAchievements>();
    } else if (c.kind == Kind::Tasks) {
      loader = ServerDataRepository::Make<ServerDataTasks>();
    } else {
      loader = ServerDataRepository::Make<ServerDataRosterRepository>();
    }
    // The address is replaced after construction, which keeps the loader's own handling; port 1 on
    // the loopback address is expected to refuse the connection.
    if (c.refused) loader->Url = "http://127.0.0.1:1" + path;
    if (c.blackhole) loader->Url = "http://127.0.0.1:" + std::to_string(blackhole.Port()) + path;
    if (c.kind != Kind::Custom) {
      loader->SetActionOnOk([&] { callback += "ok"; });
      loader->SetActionOnKo([&] { callback += "ko"; });
    }
    loader->GetFromServer(false);
    loader.reset();  // the request keeps it alive
    ASSERT_TRUE(Drain());

    EXPECT_EQ(callback, c.callback);
    const std::string written = engine::json::Write(Slot(slot));
    if (std::string(c.slot) == "fixture") {
      EXPECT_NE(written, R"(["old"])");
      EXPECT_NE(written, "[]");
    } else if (std::string(c.slot) == "[]") {
      EXPECT_EQ(written, "[]");
    } else {
      EXPECT_EQ(written, R"(["old"])");
    }
    if (c.kind == Kind::Custom && error) {
      EXPECT_EQ(error->Code, c.code);
    }
    const std::vector<std::string> expected_policy = std::string(c.policy).empty()
                                                         ? std::vector<std::string>{}
                                                         : std::vector<std::string>{c.policy};
    EXPECT_EQ(policy_->calls, expected_policy);
    EXPECT_EQ(core::App::ErrorsToIgnore, c.counted);
  }
}

// A success handler that raises: the call takes its failure road as if the server had refused
// it (code 0); with no road at all, the error is still shown.
TEST_F(LoadersTest, ASuccessTheReaderCannotReadTakesTheFailureRoad) {
  struct Case {
    const char* name;
    // Whether default handling stays on and whether a failure callback is set; with both false no
    // road is left.
    bool defaultKo, withKo;
    const char* callback;
    const char* policy;
  };
  // The text starts with read because the handler marks its start before it throws. Default
  // handling sends the error to the policy as default:0, a failure callback alone leaves the
  // policy uncalled, and with neither of them HandlerFailure records raised:0.
  const Case cases[] = {
      {"default handling and a failure callback", true, true, "read ko", "default:0"},
      {"a failure callback only", false, true, "read ko", ""},
      {"no road", false, false, "read", "raised:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    policy_->calls.clear();
    std::string callback;
    std::optional<ObjError> error;
    auto call = ServerDataRepository::Make<CustomServerData>();
    call->SetUrlName(configs::Urls::RosterPlayers());
    call->SetCallDefaultRequestKo(c.defaultKo);
    call->SetRequestOk([&](const Node&) {
      callback += "read";
      throw core::exceptions::MissingValueException("user");
    });
    if (c.withKo)
      call->SetRequestKo([&](const Node&, const ObjError& e) { callback += " ko", error = e; });
    call->GetFromServer(false);
    call.reset();
    ASSERT_TRUE(Drain());
    EXPECT_EQ(callback, c.callback);
    if (c.withKo) {
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->Code, 0);
      EXPECT_EQ(error->Url, "/v1/user/roster");
    }
    const std::vector<std::string> expected = std::string(c.policy).empty()
                                                  ? std::vector<std::string>{}
                                                  : std::vector<std::string>{c.policy};
    EXPECT_EQ(policy_->calls, expected);
  }
}

TEST_F(LoadersTest, AResultNotOfTheSlotsKindIsAFailureAndTheSlotKeepsItsValue) {
  struct Case {
    const char* name;
    const char* kept;  // the last good value
    std::function<std::shared_ptr<ServerDataRepository>()> make;
    std::vector<const char*> wrong;  // results that do not read as the slot's kind
  };
  // TeamInfo takes an object and Roster a list, so each refuses the other's shape even when it is
  // empty, as well as null and plain values.
  const Case slots[] = {
      {"TeamInfo",
       R"({"teamId":1})",
       [] { return ServerDataRepository::Make<ServerDataTeamRepository>(); },
       {R"([{"teamId":2}])", R"([])", R"("x")", "5", "2.5", "true", "null"}},
      {"Roster",
       R"([{"playersId":1}])",
       [] { return ServerDataRepository::Make<ServerDataRosterRepository>(); },
       {R"({"playersId":2})", R"({})", R"("x")", "5", "null"}},
  };
  for (const Case& slot : slots) {
    for (const char* result : slot.wrong) {
      SCOPED_TRACE(std::string(slot.name) + " answered " + result);
      core::App::SetSlot(slot.name, ParseOrThrow(slot.kept));
      // The cache is emptied for each result, so that the look-up at the end can find nothing but
      // what this answer stored.
      CacheServerData::Instance().Clear();
      policy_->calls.clear();
      auto loader = slot.make();
      int ok = 0;
      int ko = 0;
      loader->SetActionOnOk([&] { ++ok; });
      loader->SetActionOnKo([&] { ++ko; });
      // The handler is called directly, which lets the test feed any result without the server;
      // slot, policy and callbacks are settled when it returns.
      loader->RequestOk(ParseOrThrow(std::string(R"({"status": true, "result": )") + result + "}"));
      EXPECT_EQ(engine::json::Write(*core::App::FindSlot(slot.name)), slot.kept);
      EXPECT_EQ(policy_->calls, std::vector<std::string>{"default:0"});
      EXPECT_EQ(ok, 0);
      EXPECT_EQ(ko, 1);
      EXPECT_FALSE(CacheServerData::Instance().GetItemCached(loader->Url)) << "a refused answer "
                                                                              "is not cached";
    }
  }
  // The season leaders write their five slots through their own handler: the same rule.
  auto stats = ServerDataRepository::Make<ServerDataSeasonStatsRepository>();
  const auto& ppp = ServerDataSeasonStatsRepository::Stats[0];
  core::App::SetSlot(ppp.Slot, ParseOrThrow(R"(["kept"])"));
  policy_->calls.clear();
  // StatHandler builds the handler for one statistic, and that is called at once with an object
  // where a list is needed.
  stats->StatHandler(ppp)(ParseOrThrow(R"({"result": {"leaders": []}})"));
  EXPECT_EQ(engine::json::Write(Slot(ppp.Slot)), R"(["kept"])");
  EXPECT_EQ(policy_->calls, std::vector<std::string>{"default:0"});
  // What reads as the kind goes in, an empty one too.
  core::App::SetSlot("Roster", ParseOrThrow(R"([1])"));
  ServerDataRepository::Make<ServerDataRosterRepository>()->RequestOk(
      ParseOrThrow(R"({"result": []})"));
  EXPECT_EQ(engine::json::Write(core::App::Roster), "[]");
}

TEST_F(LoadersTest, AScreenGoneBeforeTheAnswerIsNotCalledButTheSlotIsWritten) {
  engine::Object* screen = engine::Object::Create("roster");
  auto* view = screen->AddBehaviour<core::SceneAgentBase>();
  int called = 0;
  auto loader = ServerDataRepository::Make<ServerDataRosterRepository>();
  loader->SetActionOnOk(view, [&] { ++called; });
  loader->GetFromServer(false);
  // The view was passed as the action's owner and dies here, before Drain lets the answer in. That
  // cancels the action but not the writing of the slot.
  engine::DestroyImmediate(screen);
  ASSERT_TRUE(Drain());
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(core::App::Roster);
}

TEST_F(LoadersTest, SeasonStatisticsFillTheirFiveSlotsInAnyOrder) {
  auto loader = ServerDataRepository::Make<ServerDataSeasonStatsRepository>();
  int actions = 0;
  loader->SetActionOnOk([&] { ++actions; });
  for (int i = 4; i >= 0; --i) {  // answers arriving in reverse order
    const auto& stat = ServerDataSeasonStatsRepository::Stats[i];
    // Each answer carries its own statistic's code, so a value written to another's slot would
    // show in the comparison below.
    loader->StatHandler(stat)(ParseOrThrow(R"({"result": [")" + std::string(stat.Code) + R"("]})"));
  }
  for (const auto& stat : ServerDataSeasonStatsRepository::Stats) {
    EXPECT_EQ(engine::json::Write(Slot(stat.Slot)), "[\"" + std::string(stat.Code) + "\"]")
        << stat.Slot;
  }
  EXPECT_EQ(actions, 5);

  // And over the wire: five posts, one per statistic, each answer in its own slot, none cached.
  core::Garbage::Clean();
  ServerDataRepository::Make<ServerDataSeasonStatsRepository>()->PostToServerGetJson(true);
  ASSERT_TRUE(Drain());
  std::vector<std::string> stats;
  for (const auto& r : RequestsTo("/v1/user/seasonStats")) stats.push_back(r.form.at(0).second);
  std::sort(stats.begin(), stats.end());  // they run in parallel
  EXPECT_EQ(stats, (std::vector<std::string>{"ast", "blk", "ppp", "reb", "stl"}));
  std::set<std::string> distinct;
  for (const auto& stat : ServerDataSeasonStatsRepository::Stats) {
    ASSERT_TRUE(Slot(stat.Slot)) << stat.Slot;
    distinct.insert(engine::json::Write(Slot(stat.Slot)));
  }
  // The server's answers differ from one statistic to the next, so five distinct texts mean that
  // no answer filled two slots.
  EXPECT_EQ(distinct.size(), 5u);
  EXPECT_EQ(CacheServerData::Instance().PostCount(), 0u);
}

TEST_F(LoadersTest, TheEndpointTableWalksAgainstTheServer) {
  // Every loader's path is an address constant, and every loader writes its slots.
  std::set<std::string_view> paths;
  for (const auto& e : configs::Urls::All()) paths.insert(e.Path);
  const auto& loaders = ServerDataLoaders();
  for (const LoaderInfo& info : loaders) {
    SCOPED_TRACE(std::string(info.Name));
    EXPECT_TRUE(paths.count(info.Path));
    core::Garbage::Clean();
    // Pass 0 sends asynchronously and pass 1 blocks. Sends is a set of flags, and a loader that
    // supports neither verb in the current mode is skipped.
    for (int sync = 0; sync < 2; ++sync) {
      const bool get = (info.Sends & (sync ? LoaderInfo::GetSync : LoaderInfo::Get)) != 0;
      const bool post = (info.Sends & (sync ? LoaderInfo::PostSync : LoaderInfo::Post)) != 0;
      if (!get && !post) continue;
      // Slots and recorded requests are cleared again for each mode; otherwise what the
      // asynchronous pass left would satisfy the checks of the blocking one.
      core::Garbage::Clean();
      server_.ClearRequests();
      auto loader = info.Make();
      // The loaders singled out here build their address or form from a value given after
      // construction, so it has to be set before the request goes out.
      if (auto* l = dynamic_cast<ServerDataMarkNotificationAsRead*>(loader.get()))
        l->SetNotificationId(57);
      if (auto* l = dynamic_cast<ServerDataNewSession*>(loader.get())) l->SetVersion();
      if (auto* l = dynamic_cast<ServerDataDiscardTasks*>(loader.get())) {
        repositories::ServerConexion::request::posts::ObjPostDiscardTask discard;
        discard.UsersTasksId = 7702;  // a discardable task of the demo club
        l->SetObjToPost(discard);
      }
      if (auto* l = dynamic_cast<ServerDataAnalytics*>(loader.get())) l->SetFormAnalytics({});
      bool failed = false;
      loader->SetActionOnKo([&] { failed = true; });
      if (get) {
        sync ? loader->GetFromServerSync() : loader->GetFromServer(false);
      } else {
        sync ? loader->PostToServerGetJsonSync() : loader->PostToServerGetJson(false);
      }
      ASSERT_TRUE(Drain());
      EXPECT_FALSE(failed) << (sync ? "blocking" : "asynchronous");
      // The notification id is part of the path, so for id 57 the request is recorded under the
      // path with 57 added.
      EXPECT_FALSE(RequestsTo(std::string(info.Path) +
                              (info.Name == "ServerDataMarkNotificationAsRead" ? "57" : ""))
                       .empty());
      for (std::string_view slot : info.Slots)
        EXPECT_TRUE(Slot(slot)) << slot << (sync ? " blocking" : "");
    }
  }
  EXPECT_EQ(policy_->calls, std::vector<std::string>{});
}

TEST_F(LoadersTest, SpecialLoadersSendWhatTheServerExpects) {
  device_->app_version = "2.5.1";
  auto session = ServerDataRepository::Make<ServerDataNewSession>();
  session->SetVersion();
  EXPECT_EQ(session->Url, configs::Urls::GetGamifRecurrence() + "?version=2.5.1");
  auto mark = ServerDataRepository::Make<ServerDataMarkNotificationAsRead>();
  mark->SetNotificationId(57);
  EXPECT_EQ(mark->Url, server_.Url() + "/v1/user/notificationsMarkOneAsRead/57");

  // The life purchase reads the own team id, reloading the team information first.
  auto buy = ServerDataRepository::Make<ServerDataChallengeBuyLive>();
  // Make alone has already caused this request: the form needs the team id, the slot is empty, and
  // the repository fetches the team information with a blocking call.
  EXPECT_EQ(RequestsTo("/v1/user/teamInfo").size(), 1u);
  ASSERT_TRUE(buy->Form);
  EXPECT_EQ(buy->Form->Entries().at(0).first, "teamId");
  EXPECT_EQ(buy->Form->Entries().at(0).second,
            std::to_string(repositories::team::TeamRepository::Instance().GetTeamId()));

  auto tutorial = ServerDataRepository::Make<ServerDataGetTutorial>();
  EXPECT_EQ(*tutorial->Form, (engine::net::Form{{"appVersion", "2.5.1"}}));
  EXPECT_EQ(*ServerDataRepository::Make<ServerDataTrainingBlocksRepository>()->Form,
            (engine::net::Form{{"type", "daily"}, {"training", "technical"}}));

  device_->system_language = "Spanish";
  ServerDataUserLanguage::SetUserLanguage();
  EXPECT_EQ(core::App::UserLanguage, "es");
}

TEST_F(LoadersTest, TheAllItemsListStartsThePurchaseSetUpOnce) {
  ServerDataRepository::Make<ServerDataStoreAllItemsGemsRepository>()->GetFromServer(false);
  ASSERT_TRUE(Drain());
  ASSERT_EQ(purchases_->initializations, 1);
  ASSERT_FALSE(purchases_->products.empty());
  const auto& first = purchases_->products.front();
  // The product id is the store's own id with a suffix: a store id of gems would be registered as
  // gems_productId.
  EXPECT_EQ(first.id, first.store_id + "_productId");
  EXPECT_TRUE(core::App::IapController);
  // The second answer brings the list again, but the purchase service, already set up, is not
  // started a second time.
  ServerDataRepository::Make<ServerDataStoreAllItemsGemsRepository>()->GetFromServer(false);
  ASSERT_TRUE(Drain());
  EXPECT_EQ(purchases_->initializations, 1);
}

TEST_F(LoadersTest, AchievementIconsAreDownloadedOnce) {
  ServerDataRepository::Make<ServerDataAchievements>()->GetFromServer(false);
  ASSERT_TRUE(Drain());
  using repositories::achievements::AchievementsRepository;
  // The icons come by further downloads that the achievements answer sets off. The test waits
  // until the list exists, then drains and runs a frame so that it has its full size before it is
  // counted.
  ASSERT_TRUE(RunUntil([] { return AchievementsRepository::AchievementsIcons.has_value(); }));
  ASSERT_TRUE(Drain());
  engine::FrameLoop::RunFrame();
  const size_t pairs = AchievementsRepository::AchievementsIcons->size();
  EXPECT_GT(pairs, 0u);
  ServerDataRepository::Make<ServerDataAchievements>()->GetFromServer(false);
  ASSERT_TRUE(Drain());
  engine::FrameLoop::RunFrame();
  EXPECT_EQ(AchievementsRepository::AchievementsIcons->size(), pairs);
}

TEST_F(LoadersTest, RepositoriesReloadAnEmptySlotOnceThroughTheLoaders) {
  using repositories::economy::EconomyRepository;
  using repositories::team::TeamRepository;
  // The first read finds the slot empty and loads it with one blocking request; the name is then
  // read from the filled slot, hence one request for two reads.
  EXPECT_GT(TeamRepository::Instance().GetTeamId(), 0);
  EXPECT_FALSE(TeamRepository::Instance().GetTeamName().empty());
  EXPECT_EQ(RequestsTo("/v1/user/teamInfo").size(), 1u);
  // The dot groups thousands, the comma starts the decimals and the trailing space is ignored:
  // 5000 less 1200 locked leaves 3800. A null bills reads as 0 gems, and as the slot is filled no
  // request is sent.
  core::App::Economy =
      ParseOrThrow(R"({"coins": "5.000,00 ", "lockedCoins": 1200, "bills": null})");
  EXPECT_EQ(EconomyRepository::Instance().GetAvailableCoins(), 3800);
  EXPECT_EQ(EconomyRepository::Instance().GetGems(), 0);
  EXPECT_TRUE(RequestsTo("/v1/user/economy").empty());
  // A long name becomes the first word's initial and the second word, and a third word is dropped.
  // Reriv Hoopers, with 13 characters, is shortened, while Twelve chars, with 12, stays whole.
  EXPECT_EQ(TeamRepository::Instance().GetShortTeamName("Harbor Herons City"), "H. Herons");
  EXPECT_EQ(TeamRepository::Instance().GetShortTeamName("Reriv Hoopers"), "R. Hoopers");
  EXPECT_EQ(TeamRepository::Instance().GetShortTeamName("Twelve chars"), "Twelve chars");
}

// A screen that reads the team in its first update, as screens do.
class ReadsTeamOnUpdate : public core::SceneAgentBase {
 public:
  // Below zero means not read yet. The fetched id is positive, so the repository is asked in the
  // first update and not in later ones.
  int teamId = -1;

 protected:
  void Update() override {
    if (teamId < 0) teamId = repositories::team::TeamRepository::Instance().GetTeamId();
  }
};

TEST_F(LoadersTest, ABlockingReloadInsideAFrameLeavesNoCarrierBehind) {
  auto* screen = engine::Object::Create("screen")->AddBehaviour<ReadsTeamOnUpdate>();
  // The first update makes the blocking reload while the frame loop is running. The further frames
  // give queued destructions time to happen, so a carrier object found after them is really left
  // over.
  for (int i = 0; i < 3; ++i) engine::FrameLoop::RunFrame();
  EXPECT_GT(screen->teamId, 0);
  for (engine::Object* root : engine::Roots()) EXPECT_NE(root->Name(), "singletonRequest");
}

}  // namespace

namespace {

// Until the UI installs its policy, failures are logged; a time-out and the fee code never are.
TEST(DefaultErrorPolicy, ToleratesTimeOutsAndTheFeeCode) {
  using repositories::ServerConexion::LoggingErrorPolicy;
  struct Case {
    int code;
    bool reported;
    bool achievementsTolerate;
  };
  // Reporting and toleration are separate rules: 401 is logged by the default road yet tolerated
  // for achievements, while 150006 is neither logged nor tolerated. 2300003 is tolerated and
  // 2300004 is not, which marks the edge of the accepted codes.
  const Case cases[] = {{configs::RequestConfig::TimeOutErrorCode, false, false},
                        {150006, false, false},
                        {0, true, false},
                        {500, true, false},
                        {401, true, true},
                        {2300001, true, true},
                        {2300003, true, true},
                        {2300004, true, false}};
  LoggingErrorPolicy policy;
  for (const Case& c : cases) {
    // A fresh capture for each case keeps an earlier case's message out of this one's check.
    engine::LogCapture log;
    policy.DefaultRequestKo(ObjError{c.code, "m", "/v1/x"});
    EXPECT_EQ(log.Contains("Server failure"), c.reported) << c.code;
    EXPECT_EQ(LoggingErrorPolicy::AchievementsTolerates(c.code), c.achievementsTolerate) << c.code;
  }
}

}  // namespace

namespace {

// A JSON null reads as nothing; a member the answer lacks raises the game's exception.
TEST_F(LoadersTest, TeamAndEconomyReadsOfNullAndMissingMembers) {
  using core::exceptions::MissingValueException;
  using repositories::economy::EconomyRepository;
  using repositories::team::TeamRepository;
  core::App::TeamInfo =
      ParseOrThrow(R"({"teamId": null, "teamName": null, "userGeneralLevel": null})");
  EXPECT_EQ(TeamRepository::Instance().GetTeamId(), 0);
  EXPECT_EQ(TeamRepository::Instance().GetTeamName(), "");
  EXPECT_EQ(TeamRepository::Instance().GetTeamLevel(), 0.0f);
  // The slot is filled, though without the members asked for, so the repository raises instead of
  // fetching again; the absence of requests at the end confirms it.
  core::App::TeamInfo = ParseOrThrow(R"({"usersId": "1"})");
  EXPECT_THROW(TeamRepository::Instance().GetTeamId(), MissingValueException);
  EXPECT_THROW(TeamRepository::Instance().GetTeamName(), MissingValueException);
  EXPECT_THROW(TeamRepository::Instance().GetTeamLevel(), MissingValueException);
  // The coins alone can be read, but the available amount also needs lockedCoins, and leaving that
  // out raises instead of counting as 0.
  core::App::Economy = ParseOrThrow(R"({"coins": 10})");
  EXPECT_EQ(EconomyRepository::Instance().GetCoins(), 10);
  EXPECT_THROW(EconomyRepository::Instance().GetAvailableCoins(), MissingValueException);
  EXPECT_TRUE(RequestsTo("/v1/user/teamInfo").empty());
}

}  // namespace

TEST(LoaderTable, ListsEveryFeaturesLoadersOnceByName) {
  const auto& loaders = ServerDataLoaders();
  // Strictly rising names prove two things at once: the table is sorted and no name is listed
  // twice.
  for (size_t i = 1; i < loaders.size(); ++i) EXPECT_LT(loaders[i - 1].Name, loaders[i].Name);
  // One loader of each folder that declares some: each is listed by its own declaration.
  for (std::string_view name :
       {"ServerDataAnalytics", "ServerDataTeamRepository", "ServerDataGameOrderRepository",
        "ServerDataStandingRepository", "ServerDataChallengeBuyLive",
        "ServerDataFacilitiesRepository", "ServerDataEconomyRepository", "ServerDataTutorial"}) {
    EXPECT_TRUE(std::any_of(loaders.begin(), loaders.end(), [&](const LoaderInfo& info) {
      return info.Name == name;
    })) << name;
  }
}
