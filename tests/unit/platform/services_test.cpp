#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/analytics.h"
#include "engine/platform/device.h"
#include "engine/platform/game_services.h"
#include "engine/platform/purchases.h"
#include "engine/platform/push.h"
#include "engine/platform/rewarded_video.h"
#include "engine/platform/settings.h"
#include "engine/platform/social_login.h"
#include "engine/time/time.h"
#include "temp_dir.h"

namespace platform = engine::platform;

namespace {

// Installs settings for one test and puts the defaults back afterwards.
class WithSettings {
 public:
  explicit WithSettings(std::string_view text) : settings_(std::make_shared<platform::Settings>()) {
    // A mistake in a test's settings text is reported here, before it can show up as a puzzling
    // answer from a service.
    EXPECT_TRUE(settings_->LoadText(text));
    platform::Settings::SetCurrent(settings_);
  }
  ~WithSettings() { platform::Settings::SetCurrent(nullptr); }
  // Gives access to the very object that is installed, so a change made through it is visible to a
  // service at its next read.
  platform::Settings& operator*() { return *settings_; }

 private:
  std::shared_ptr<platform::Settings> settings_;
};

// Writes every callback down as one string in order of arrival, so a test can compare the whole
// sequence, including calls that should not have happened. It also keeps the controller, which is
// the way to buy once the set-up has succeeded.
struct Listener : platform::PurchaseListener {
  std::vector<std::string> events;
  std::shared_ptr<platform::PurchaseController> controller;
  std::vector<platform::PurchaseRecord> records;
  // The answer ProcessPurchase gives: true finishes a purchase at once, false leaves it pending
  // until it is confirmed through the controller.
  bool complete = true;

  void OnInitialized(std::shared_ptr<platform::PurchaseController> c,
                     std::shared_ptr<platform::PurchaseExtensions> e) override {
    controller = std::move(c);
    // The ability to restore is folded into the event text, so a plain "initialized" also states
    // that the store offers none.
    events.push_back(e->CanRestore() ? "initialized+restore" : "initialized");
  }
  void OnInitializeFailed(std::string_view reason) override {
    events.push_back("init-failed:" + std::string(reason));
  }
  bool ProcessPurchase(const platform::PurchaseRecord& r) override {
    records.push_back(r);
    events.push_back("purchased:" + r.product_id);
    return complete;
  }
  void OnPurchaseFailed(std::string_view id, platform::PurchaseFailure f) override {
    events.push_back("failed:" + std::string(id) + ":" + platform::PurchaseFailureName(f));
  }
};

}  // namespace

TEST(SandboxStore, AnswersAsItsFileSays) {
  TempDir dir;
  const auto file = dir.Path() / "store.ini";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the store is built on it.
  std::ofstream(file)
      << "initialization = ok\n[products]\ngems_1 = success\ngems_2 = cancel\ngems_3 = fail\n";
  platform::SandboxPurchaseService store(file);
  auto listener = std::make_shared<Listener>();
  // Each pair holds the game's id first and the store's id second. The store file lists the
  // second, while the controller and the events use the first.
  store.Initialize({{"gems_1_productId", "gems_1"},
                    {"gems_2_productId", "gems_2"},
                    {"gems_3_productId", "gems_3"},
                    {"gems_9_productId", "gems_9"}},
                   listener);
  ASSERT_EQ(listener->events, (std::vector<std::string>{"initialized"}));
  // This reference is borrowed from the listener's pointer, so it must not be used after the reset
  // at the end.
  auto& controller = *listener->controller;
  EXPECT_TRUE(controller.CanBuy("gems_1_productId"));
  EXPECT_FALSE(controller.CanBuy("gems_9_productId"));  // registered, unknown to the store
  EXPECT_FALSE(controller.CanBuy("gems_1"));            // the store id is not the game's id
  for (const char* id :
       {"gems_1_productId", "gems_2_productId", "gems_3_productId", "gems_9_productId"}) {
    controller.InitiatePurchase(id);
  }
  // The product missing from the store file is refused with its own reason, and the order matches
  // the loop because every purchase is settled before the next begins.
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"initialized", "purchased:gems_1_productId",
                                      "failed:gems_2_productId:UserCancelled",
                                      "failed:gems_3_productId:PaymentDeclined",
                                      "failed:gems_9_productId:ProductUnavailable"}));
  // A copy, not a reference: the second purchase appends to the same vector and may move its
  // elements, while this record is still needed for comparing the order ids.
  const platform::PurchaseRecord r = listener->records.at(0);
  EXPECT_EQ(r.store_product_id, "gems_1");
  EXPECT_EQ(r.purchase_state, "0");
  EXPECT_FALSE(r.order_id.empty());
  EXPECT_FALSE(r.purchase_token.empty());
  // The listener answered true, so the purchase was finished on the spot.
  EXPECT_TRUE(store.Pending().empty());
  listener->complete = false;
  controller.InitiatePurchase("gems_1_productId");
  EXPECT_EQ(store.Pending().size(), 1u);
  // Buying the same product again is a new order, so its id has to differ.
  EXPECT_NE(listener->records.at(1).order_id, r.order_id);
  listener->controller.reset();
}

TEST(SandboxStore, InitialisationFailures) {
  TempDir dir;
  struct Case {
    const char* file;  // nullptr: no file at all
    const char* expected;
  };
  // The second row lists a product nobody registered, which leaves nothing to sell and fails the
  // set-up. In the last row the star stands for any product, so gems_1 is found without a line of
  // its own.
  for (const Case& c : {Case{"initialization = fail\ninitialization_failure = AppNotKnown\n",
                             "init-failed:AppNotKnown"},
                        Case{"initialization = ok\n[products]\nother = success\n",
                             "init-failed:NoProductsAvailable"},
                        Case{nullptr, "init-failed:PurchasingUnavailable"},
                        Case{"initialization = ok\n[products]\n* = success\n", "initialized"}}) {
    const auto file = dir.Path() / "store.ini";
    // The rows share one path. Without this removal the row that wants no file would read the one
    // written by the row before it.
    std::filesystem::remove(file);
    if (c.file) std::ofstream(file) << c.file;
    platform::SandboxPurchaseService store(file);
    auto listener = std::make_shared<Listener>();
    store.Initialize({{"gems_1_productId", "gems_1"}}, listener);
    EXPECT_EQ(listener->events, (std::vector<std::string>{c.expected}))
        << (c.file ? c.file : "none");
    listener->controller.reset();
  }
}

TEST(SandboxStore, ShippedConfigurationSellsTheServersProductsWithTheirPrices) {
  WithSettings settings("[sandbox]\nstore_file = sandbox_store.ini\n");
  // Drops any service left from earlier, so that Current() works with the settings installed
  // above; the settings therefore have to come first.
  platform::PurchaseService::SetCurrent(nullptr);
  auto listener = std::make_shared<Listener>();
  platform::PurchaseService::Current().Initialize({{"1_productId", "1"},
                                                   {"offer_day0_productId", "offer_day0"},
                                                   {"offer_ended_productId", "offer_ended"}},
                                                  listener);
  // Without a controller the lines below would dereference a null pointer, so the test stops here.
  ASSERT_TRUE(listener->controller);
  EXPECT_TRUE(listener->controller->CanBuy("1_productId"));
  EXPECT_EQ(listener->controller->LocalizedPrice("1_productId"), "$0.99");
  EXPECT_EQ(listener->controller->LocalizedPrice("offer_day0_productId"), "$2.49");
  // An offer that was registered but is not on sale can't be bought and has no price at all,
  // rather than an empty one.
  EXPECT_FALSE(listener->controller->CanBuy("offer_ended_productId"));
  EXPECT_EQ(listener->controller->LocalizedPrice("offer_ended_productId"), std::nullopt);
  listener->controller.reset();
  platform::PurchaseService::SetCurrent(nullptr);
}

// A purchase stays pending in the record file until the listener confirms it, and a pending one
// is delivered again by the next set-up, even by another service reading the same file.
TEST(SandboxStore, PendingPurchasesAreRecordedAndDeliveredAgainUntilConfirmed) {
  TempDir dir;
  const auto file = dir.Path() / "store.ini";
  // The records go to a file of their own, named in the store file. The price is free text and
  // must come back unchanged, decimal comma and euro sign included.
  std::ofstream(file) << "initialization = ok\nrecords_file = "
                      << (dir.Path() / "records.json").string()
                      << "\n[products]\ngems_1 = success\n[prices]\ngems_1 = 1,09 €\n";
  auto listener = std::make_shared<Listener>();
  listener->complete = false;
  {
    // This service is destroyed at the end of the block, so the next one can learn about the
    // purchase from the records file alone.
    platform::SandboxPurchaseService store(file);
    store.Initialize({{"gems_1_productId", "gems_1"}}, listener);
    ASSERT_TRUE(listener->controller);
    EXPECT_EQ(listener->controller->LocalizedPrice("gems_1_productId"), "1,09 €");
    listener->controller->InitiatePurchase("gems_1_productId");
    ASSERT_EQ(store.Pending().size(), 1u);
    EXPECT_EQ(store.Pending()[0].purchase_token, listener->records.at(0).purchase_token);
  }
  // This controller came from the service that is now gone; the next set-up hands over a new one.
  listener->controller.reset();
  platform::SandboxPurchaseService restarted(file);
  restarted.Initialize({{"gems_1_productId", "gems_1"}}, listener);
  // Only the set-up ran on the new service, so the second record is the redelivery. The token and
  // order id below show that it is the same purchase and not a second one.
  ASSERT_EQ(listener->records.size(), 2u);  // delivered again after the set-up
  EXPECT_EQ(listener->events.back(), "purchased:gems_1_productId");
  EXPECT_EQ(listener->records[1].purchase_token, listener->records[0].purchase_token);
  EXPECT_EQ(listener->records[1].order_id, listener->records[0].order_id);
  // The listener still answers false, so the redelivered purchase stayed pending and has to be
  // confirmed by hand.
  listener->controller->ConfirmPendingPurchase(listener->records[1]);
  EXPECT_TRUE(restarted.Pending().empty());
  ASSERT_EQ(restarted.Records().size(), 1u);
  // Confirming takes the purchase out of the pending list but keeps its record, now with another
  // state.
  EXPECT_EQ(restarted.Records()[0].second, "confirmed");
  listener->controller.reset();
  platform::SandboxPurchaseService third(file);
  third.Initialize({{"gems_1_productId", "gems_1"}}, listener);
  // The count stays at 2 although this set-up read the same records file.
  EXPECT_EQ(listener->records.size(), 2u);  // a confirmed purchase is never delivered again
  listener->controller.reset();
}

TEST(RewardedVideo, ReadyAndOutcomeFollowTheSettings) {
  WithSettings settings("[sandbox]\nvideo_ready = true\nvideo_outcome = finished\n");
  // One object serves all the rows, so it has to read the settings on every call and not when it
  // is built.
  platform::LocalRewardedVideo video;
  struct Case {
    const char* ready;
    const char* outcome;
    platform::AdOutcome expected;
  };
  // A video that isn't ready fails whatever outcome is configured, as the last row shows with
  // "finished".
  for (const Case& c : {Case{"true", "finished", platform::AdOutcome::Finished},
                        Case{"true", "skipped", platform::AdOutcome::Skipped},
                        Case{"true", "failed", platform::AdOutcome::Failed},
                        Case{"false", "finished", platform::AdOutcome::Failed}}) {
    (*settings).Set(platform::setting::kSandboxVideoReady, c.ready);
    (*settings).Set(platform::setting::kSandboxVideoOutcome, c.outcome);
    EXPECT_EQ(video.IsReady("rewardedVideo"), std::string(c.ready) == "true");
    // The check inside the callback would pass unnoticed if the callback didn't run, so the calls
    // are counted as well. A count of 1 right after Show also means that the answer came before it
    // returned.
    int calls = 0;
    video.Show("rewardedVideo", [&](platform::AdOutcome o) {
      ++calls;
      EXPECT_EQ(o, c.expected) << c.ready << " " << c.outcome;
    });
    EXPECT_EQ(calls, 1);
  }
}

TEST(Push, RegistrationReportsTokenAndHardwareId) {
  WithSettings settings("[sandbox]\npush_token = tok-1\npush_hardware_id =\n");
  platform::LocalPushService push;
  std::vector<std::string> seen;
  // The third callback is left null, so a subscriber need not handle every kind of event.
  int id = push.Subscribe({[&](const std::string& t) { seen.push_back("registered:" + t); },
                           [&](const std::string& e) { seen.push_back("failed:" + e); }, nullptr});
  // Registering too early is reported to the subscriber as a failure, and it doesn't prevent the
  // later registration from succeeding.
  push.RegisterForPushNotifications();  // not configured yet
  push.Configure("HR0PX-7K2Q9", "100000000001");
  push.SetMultipleNotifications(true);
  push.RegisterForPushNotifications();
  EXPECT_EQ(seen, (std::vector<std::string>{"failed:not configured", "registered:tok-1"}));
  EXPECT_EQ(push.PushToken(), "tok-1");
  EXPECT_EQ(push.HardwareId().size(), 32u);  // random when not configured
  EXPECT_TRUE(push.MultipleNotifications());
  push.Unsubscribe(id);
  push.RegisterForPushNotifications();
  // Still two entries: the registration after Unsubscribe reached nobody.
  EXPECT_EQ(seen.size(), 2u);
}

TEST(SocialLogin, ReturnsTheConfiguredUserOrCancels) {
  WithSettings settings("[sandbox]\nsocial_user_id = 42\n");
  platform::LocalSocialLogin login;
  std::vector<bool> shown;
  int initialized = 0;
  login.Initialize([&] { ++initialized; }, [&](bool s) { shown.push_back(s); });
  EXPECT_EQ(initialized, 1);
  // Starts empty, so a callback that didn't run can be told apart from one that reported false.
  std::optional<bool> result;
  login.LogIn({"public_profile", "email"}, [&](bool ok) { result = ok; });
  EXPECT_EQ(result, true);
  EXPECT_EQ(login.UserId(), "42");
  // A single login reports false and then true, so whatever the game stops on the first it can
  // resume on the second.
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  EXPECT_EQ(login.LastPermissions(), (std::vector<std::string>{"public_profile", "email"}));
  (*settings).Set(platform::setting::kSandboxSocialUserId, "");
  // With no user id configured the login counts as cancelled. The result was true before, so the
  // false below proves that the callback ran again.
  login.LogIn({"public_profile"}, [&](bool ok) { result = ok; });
  EXPECT_EQ(result, false);
  // The cancelled attempt also ended the earlier login; user 42 does not remain signed in.
  EXPECT_FALSE(login.IsLoggedIn());
}

TEST(GameServices, SignInGivesTheRequestedAccountData) {
  WithSettings settings(
      "[sandbox]\ngames_user_id = g-1\ngames_email = p@x\ngames_id_token = idt\n"
      "games_server_auth_code = code\ngames_display_name = P\ngames_image_url = http://i\n");
  platform::LocalGameServices games;
  std::optional<bool> result;
  // Asking before Initialize still calls back, with false, so a caller isn't left waiting.
  games.Authenticate([&](bool ok) { result = ok; });
  EXPECT_EQ(result, false);  // not initialised
  platform::GameServicesConfig config;
  // Asks for all three optional items, since the checks below expect the address and both codes to
  // be filled in.
  config.request_email = config.request_server_auth_code = config.request_id_token = true;
  games.Initialize(config);
  games.Activate();
  games.Authenticate([&](bool ok) { result = ok; });
  EXPECT_EQ(result, true);
  // This local account object keeps its contents after SignOut, whereas asking the service again
  // then gives an empty user id.
  platform::GameServicesAccount a = games.Account();
  EXPECT_EQ(a.email, "p@x");
  EXPECT_EQ(a.id_token, "idt");
  EXPECT_EQ(a.server_auth_code, "code");
  EXPECT_EQ(a.user_id, "g-1");
  EXPECT_EQ(games.LocalUserIdToken(), "idt");
  games.SignOut();
  EXPECT_FALSE(games.IsAuthenticated());
  EXPECT_EQ(games.Account().user_id, "");
  (*settings).Set(platform::setting::kSandboxGamesUserId, "");  // the player refuses
  games.Authenticate([&](bool ok) { result = ok; });
  EXPECT_EQ(result, false);
}

TEST(Analytics, FileSinkWritesOneLinePerCall) {
  TempDir dir;
  // The "logs" folder doesn't exist yet and is made by the sink.
  const auto file = dir.Path() / "logs" / "analytics.log";
  platform::FileAnalyticsService sink("app-analytics", file);
  EXPECT_FALSE(sink.IsInitialized());
  int ready = 0;
  sink.Initialize([&] { ++ready; });
  EXPECT_EQ(ready, 1);
  sink.LogEvent("Error",
                {{"message", std::string("a \"b\"")}, {"code", std::int64_t{500}}, {"ratio", 0.5}},
                1.0);
  sink.SetCurrentScreen("home", "SystemReferences");
  sink.ActivateApp();
  const std::string text = ReadFile(file);
  // Lines are searched for and not compared whole, because each begins with a time stamp that this
  // test doesn't fix.
  EXPECT_NE(text.find("app-analytics initialized\n"), std::string::npos);
  // Text values are quoted with inner quotes escaped, numbers are written bare, and 1.0 is
  // shortened to 1.
  EXPECT_NE(
      text.find(
          "app-analytics event \"Error\" value=1 message=\"a \\\"b\\\"\" code=500 ratio=0.5\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("app-analytics screen \"home\" class=\"SystemReferences\"\n"),
            std::string::npos);
  EXPECT_NE(text.find("app-analytics activate\n"), std::string::npos);

  auto recording = std::make_shared<platform::RecordingAnalytics>();
  platform::AnalyticsService::SetSocialAppEvents(recording);
  platform::AnalyticsService::SocialAppEvents().LogEvent("scene", {{"name", std::string("home")}});
  ASSERT_EQ(recording->records.size(), 1u);
  EXPECT_EQ(recording->records[0].name, "scene");
  // The value was left out of the call, and it must stay absent instead of turning into 0.
  EXPECT_FALSE(recording->records[0].value_to_sum.has_value());
  platform::AnalyticsService::SetSocialAppEvents(nullptr);
}

// Server texts reach the file: no control character in them may break or hide in a line.
TEST(Analytics, FileSinkEscapesEveryControlCharacter) {
  struct Case {
    // A std::string and not a C string, because one row holds a zero byte. That row passes its
    // length, 8, or the text would end after "nul".
    std::string text;
    const char* written;
  };
  const Case cases[] = {
      {"plain é", R"("plain é")"},
      {"quote \" and \\", R"("quote \" and \\")"},
      {"line\nfeed", R"("line\nfeed")"},
      {"carriage\rreturn", R"("carriage\rreturn")"},
      {"tab\there", R"("tab\there")"},
      {std::string("nul\0byte", 8), R"("nul\u0000byte")"},
      {"escape\x1b[2J", R"("escape\u001b[2J")"},
      {"delete\x7f", R"("delete\u007f")"},
  };
  TempDir dir;
  const auto file = dir.Path() / "analytics.log";
  platform::FileAnalyticsService sink("app-analytics", file);
  for (const Case& c : cases) sink.LogEvent("Error", {{"message", c.text}}, std::nullopt);
  const std::string text = ReadFile(file);
  for (const Case& c : cases) {
    // The newline is part of the search, so nothing may follow the message: with no value given,
    // the line has no "value=" in it.
    EXPECT_NE(text.find(std::string(" message=") + c.written + "\n"), std::string::npos)
        << c.written;
  }
  int lines = 0;
  for (char ch : text) {
    lines += ch == '\n';
    // Plain char may be signed, and then the two bytes of é are negative and would fail the
    // comparison with 0x20; the cast keeps them above it.
    EXPECT_TRUE(ch == '\n' || (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f)) << int(ch);
  }
  // One line per call proves that the line feed and carriage return inside the texts did not split
  // a record.
  EXPECT_EQ(lines, static_cast<int>(std::size(cases)));
}

// The analytics file and the sandbox store stamp their records with the engine's wall clock.
TEST(Clock, AnalyticsAndStoreReadTheEngineWallClock) {
  // The first member is 1700000000 seconds after the epoch, which is 22:13:20 UTC on 14 November
  // 2023. The second, 3600, must not shift either of the stamps checked below.
  const engine::WallTime at{
      std::chrono::system_clock::time_point{} + std::chrono::seconds(1700000000), 3600};
  engine::Time::SetWall(at);
  TempDir dir;
  const auto file = dir.Path() / "analytics.log";
  platform::FileAnalyticsService sink("app-analytics", file);
  sink.ActivateApp();
  // With the clock fixed the whole file can be compared, which also shows that ActivateApp writes
  // a single line, even without Initialize.
  EXPECT_EQ(ReadFile(file), "2023-11-14T22:13:20Z app-analytics activate\n");

  const auto storeFile = dir.Path() / "store.ini";
  std::ofstream(storeFile) << "initialization = ok\n[products]\ngems_1 = success\n";
  platform::SandboxPurchaseService store(storeFile);
  auto listener = std::make_shared<Listener>();
  store.Initialize({{"gems_1_productId", "gems_1"}}, listener);
  listener->controller->InitiatePurchase("gems_1_productId");
  ASSERT_EQ(listener->records.size(), 1u);
  // The store writes the same moment as text in milliseconds: 1700000000 times 1000.
  EXPECT_EQ(listener->records[0].purchase_time, "1700000000000");
  listener->controller.reset();
  engine::Time::UseSystemWall();
}
