// A server answer whose "result" is a text where an object or a list belongs, on the real
// client: the screen that asked closes its overlay with one error pop-up, the back key leaves a
// usable screen, and the header goes on showing the last good figures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/core/log.h"
#include "support/screen_walk_fixture.h"
#include "test_server.h"

namespace {

const testserver::Override kText{200, R"({"status": true, "result": "x"})"};

class WrongKindAnswerTest : public ScreenWalkTest {
 protected:
  // What home's header shows.
  std::vector<std::string> HeaderFigures() const {
    std::vector<std::string> shown;
    for (const char* path :
         {"Header/TeamNameText", "Header/Economy/NumCoins", "Header/Economy/MaxCoins",
          "Header/Gems/NumGems", "Header/Conditions/NumMorale", "Header/Conditions/NumRests",
          "Header/Conditions/NumInjuries", "ProgressBarV2/ProgressBar/PercentText",
          "Header/AlarmText"})
      shown.push_back(ShowsText(path) ? ui.Read(path) : std::string("<none>"));
    return shown;
  }
};

TEST_F(WrongKindAnswerTest, TheBattlesHubAndItsRewardsCloseTheOverlayWithOnePopUp) {
  struct Case {
    const char* path;
    std::vector<WalkStep> to;    // from home to the screen before
    const char* before;          // that screen
    std::vector<WalkStep> open;  // from there; the last step meets the answer
  };
  const Case cases[] = {
      {"/v1/user/challenge/battleStatus", {}, "home", SideMenu("battles")},
      {"/v1/user/challenge/battleUserRewardsConfig",
       SideMenu("battles"),
       "battles",
       {Click("RewardsCard")}},
  };
  BootToHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(Walk(c.to));
    ASSERT_EQ(Scene(), c.before);
    ASSERT_TRUE(Walk({c.open.begin(), c.open.end() - 1}));
    server_.SetOverride("GET", c.path, kText);
    server_.ClearRequests();
    uncaught_ = 0;
    ASSERT_TRUE(ui.Click(c.open.back().click));
    EXPECT_TRUE(RunUntil([&] { return !RequestsTo(c.path).empty() && !core::Loading::IsOpen(); },
                         std::chrono::seconds(5)))
        << ui.Dump();
    Quiet();
    EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{0});
    EXPECT_EQ(uncaught_, 0);
    CloseErrorPopUps();
    // The back key leaves a screen that works: the one before, whose road now opens the
    // screen with a normal answer.
    if (Scene() != c.before) {
      ui.PressBack();
      Quiet();
    }
    EXPECT_EQ(Scene(), c.before);
    EXPECT_FALSE(core::Loading::IsOpen());
    server_.ClearOverrides();
    ASSERT_TRUE(Walk(c.open));
    EXPECT_NE(Scene(), c.before);
    EXPECT_FALSE(core::Loading::IsOpen());
    EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{});
    core::SceneHelper::LoadScene("home");
    Quiet();
  }
}

TEST_F(WrongKindAnswerTest, TheHeaderKeepsTheLastGoodFigures) {
  struct Case {
    const char* path;
    const char* slot;
    std::vector<WalkStep> road;  // from home, meeting the answer
  };
  const Case cases[] = {
      {"/v1/user/teamInfo", "TeamInfo", SideMenu("profile")},
      {"/v1/user/economy", "Economy", {Click("BattlesCard"), Click("Multiplayer/Search")}},
      {"/v1/user/challenge/challengeAlarm",
       "ChallengeAlarm",
       {Click("BattlesCard"), Click("Multiplayer/Search")}},
  };
  BootToHome();
  const std::vector<std::string> good = HeaderFigures();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string kept = engine::json::Write(*core::App::FindSlot(c.slot));
    server_.SetOverride("GET", c.path, kText);
    server_.ClearRequests();
    engine::LogCapture log(true);
    ASSERT_TRUE(Walk(c.road));
    ASSERT_FALSE(RequestsTo(c.path).empty()) << "the road never asked";
    EXPECT_FALSE(core::Loading::IsOpen());
    // The failure road ran (the count of pop-ups is the sweep's).
    EXPECT_FALSE(ErrorPopUpsOpen().empty());
    EXPECT_EQ(engine::json::Write(*core::App::FindSlot(c.slot)), kept);
    CloseErrorPopUps();
    server_.ClearOverrides();
    // Home with the back key.
    for (int i = 0; i < 3 && Scene() != "home"; ++i) {
      ui.PressBack();
      Quiet();
    }
    ASSERT_EQ(Scene(), "home");
    EXPECT_EQ(HeaderFigures(), good);
    EXPECT_EQ(log.Count("OnEnable failed"), 0);
    EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{});
  }
}

}  // namespace
