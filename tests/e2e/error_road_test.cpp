// A failing server call on the real road: request, loader, error policy, overlay and pop-up.
#include <gtest/gtest.h>

#include <memory>

#include "server/loaders/loaders.h"
#include "support/server_road_fixture.h"
#include "support/ui_driver.h"
#include "team/server/loaders.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"

using namespace repositories::ServerConexion;

namespace {

class ErrorRoadTest : public ServerRoadTest {
 protected:
  void SetUp() override {
    ServerRoadTest::SetUp();
    core::links::EnsureSystemReferences();
    ui.Frames(1);
  }
  void TearDown() override {
    ServerRoadTest::TearDown();
    core::App::SystemReferences = nullptr;
  }
  UiDriver ui;
};

TEST_F(ErrorRoadTest, LoaderFailureClosesTheOverlayAndShowsTheMessage) {
  struct Case {
    testserver::Override answer;
    const char* popUp;
    const char* message;
  };
  const Case cases[] = {
      {{500, R"({"status":false,"error":{"code":110001,"message":"bad login"}})"},
       "Error-110001",
       "Incorrect username or password"},
      {{502, "<html>Bad gateway</html>", "text/html"},
       "Error-0",
       "Server error. Problems retrieving information"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popUp);
    server_.SetOverride("GET", "/v1/user/teamInfo", c.answer);
    core::Loading::Open(1);
    core::Loading::SetSteps(1);
    ServerDataRepository::Make<ServerDataTeamRepository>()->GetFromServer(false);
    ASSERT_TRUE(RunUntil([&] { return ui.Find(c.popUp) != nullptr; }));
    EXPECT_FALSE(core::Loading::IsOpen());
    EXPECT_EQ(ui.Read("MessageText"), c.message);
    EXPECT_FALSE(core::App::TeamInfo);
    engine::Destroy(ui.Find(c.popUp));
    ui.Frames(1);
  }
}

}  // namespace
