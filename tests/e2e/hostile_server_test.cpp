// Hostile answers on the real road: client, request, loader, error policy and pop-up. Whatever
// the server sends, the request ends in the error pop-up within its time-out and the client goes
// on serving later requests.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "server/loaders/loaders.h"
#include "support/server_road_fixture.h"
#include "support/ui_driver.h"
#include "team/server/loaders.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"

using namespace repositories::ServerConexion;

namespace {

// 256 << 10 is 262,144 bytes. The two over-the-cap rows ask for kCap + 1, so they pass the limit
// by the smallest step.
constexpr std::size_t kCap = 256 << 10;
constexpr auto kTimeOut = std::chrono::seconds(3);

class HostileServerTest : public ServerRoadTest {
 protected:
  void SetUp() override {
    // The cap comes from the setting, read when the engine makes its client.
    auto settings =
        std::make_shared<engine::platform::Settings>(engine::platform::Settings::Current());
    settings->Set(engine::platform::setting::kNetMaxAnswerBytes, std::to_string(kCap));
    engine::platform::Settings::SetCurrent(settings);
    // The base set-up runs only after the changed copy is current; a cap set later would miss the
    // client.
    ServerRoadTest::SetUp();
    core::links::EnsureSystemReferences();
    ui.Frames(1);
  }
  void TearDown() override {
    ServerRoadTest::TearDown();
    core::App::SystemReferences = nullptr;
    // Drops the settings with the small cap, so that they don't stay current after this test.
    engine::platform::Settings::SetCurrent(nullptr);
  }
  UiDriver ui;
};

// The body opens a JSON string and does not close it; chunked chooses between an answer without a
// length and one that declares it.
testserver::Override Generated(std::size_t bytes, bool chunked) {
  testserver::Override o{200, R"({"status": true, "result": ")"};
  o.generated_bytes = bytes;
  o.chunked = chunked;
  return o;
}

TEST_F(HostileServerTest, EveryHostileAnswerEndsInThePopUpAndTheClientGoesOn) {
  struct Row {
    const char* name;
    testserver::Override answer;
    bool failing_body = false;  // the client's body callback throws, as an allocation would
  };
  // The array keeps the zero byte inside the text. The row below passes sizeof - 1 as the length,
  // because a string built from the pointer alone would end at the "a".
  static const char kWithNul[] = "{\"status\": true, \"result\": \"a\0b\"}";
  testserver::Override redirect{302, ""};
  redirect.location = "http://127.0.0.1:1/v1/user/teamInfo";
  testserver::Override short_body{200, R"({"status": true})"};
  // The body has 16 bytes, so the client is left waiting for 4,080 that don't come.
  short_body.claimed_length = 4096;
  const Row rows[] = {
      {"over the cap, declared", Generated(kCap + 1, false)},
      {"over the cap, no length", Generated(kCap + 1, true)},
      {"body callback fails", {200, R"({"status": true, "result": {}})"}, true},
      {"nested 100,000 deep", {200, std::string(100000, '[') + std::string(100000, ']')}},
      {"invalid UTF-8", {200, "{\"status\": true, \"result\": \"\xC3\x28\"}"}},
      {"raw NUL", {200, std::string(kWithNul, sizeof kWithNul - 1)}},
      {"dropped connection", {200, "", "application/json", 0, true}},
      {"redirect elsewhere", redirect},
      {"shorter than its length", short_body},
  };
  // The rows share one client, so each also runs after the failures before it. The nested row is
  // 200,000 bytes, below the cap, so its depth has to be refused and not its size.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    server_.SetOverride("GET", "/v1/user/teamInfo", row.answer);
    if (row.failing_body) {
      engine::net::Http().SetBodyTap([](std::string_view) { throw std::bad_alloc(); });
    }
    core::Loading::Open(1);
    core::Loading::SetSteps(1);
    engine::LogCapture log;
    ServerDataRepository::Make<ServerDataTeamRepository>()->GetFromServer(false);
    // A failing answer gets 3 + 2 = 5 seconds to show its pop-up; the good request below gets 3.
    ASSERT_TRUE(RunUntil([&] { return ui.Find("Error-0") != nullptr; },
                         kTimeOut + std::chrono::seconds(2)));
    EXPECT_FALSE(core::Loading::IsOpen());
    EXPECT_EQ(ui.Read("MessageText"), "Server error. Problems retrieving information");
    EXPECT_FALSE(core::App::TeamInfo);
    EXPECT_EQ(log.Count("Network handler failed"), 0);
    // The pop-up must be gone before the good request, which expects none, and before the next
    // row, whose wait would otherwise end at once on the old one.
    engine::Destroy(ui.Find("Error-0"));
    ui.Frames(1);

    // The client still polls: the same request now completes.
    engine::net::Http().SetBodyTap(nullptr);
    server_.ClearOverrides();
    ServerDataRepository::Make<ServerDataTeamRepository>()->GetFromServer(false);
    ASSERT_TRUE(RunUntil([] { return core::App::TeamInfo != nullptr; }, kTimeOut));
    EXPECT_EQ(ui.Find("Error-0"), nullptr);
    // Cleared so that the next row's check for no team information, and its later wait, can't be
    // met by this answer.
    core::App::TeamInfo = nullptr;
  }
}

}  // namespace
