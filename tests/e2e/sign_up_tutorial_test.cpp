// The sign-up tutorial's scenes against the test server, for a club just signed up: each scene
// shows its first bubble, only the lesson's elements lead on, the step posts and their analytics
// come in order, and a restart opens the scene the server recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "support/client_road_fixture.h"
#include "test_server.h"
#include "ui_kit/pop_ups_warning.h"
#include "ui_kit/ui_links.h"

namespace {

class SignUpTutorialTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    core::App::UserLanguage = "en";
    server_.AddAccount(Guest(true));
    prefs_->Set("sessionToken", server_.IssueTokenFor(Guest(true).username));
    PrepareBoot();
  }
  void TearDown() override {
    server_.AddAccount(Guest(false));
    ClientRoadTest::TearDown();
  }
  static testserver::Account Guest(bool newClub) {
    testserver::Account a;
    a.username = "testdevice.invited@hoopreign.example";
    a.password = "testdevice-guest-secret";
    a.name = "Guest";
    a.language = "en";
    a.team_name = "Guest Hoopers";
    a.new_club = newClub;
    return a;
  }
  // The scene is open, its overlay closed.
  bool Reaches(const std::string& scene) {
    return RunUntil(
        [&] { return core::SceneHelper::CurrentSceneName() == scene && !core::Loading::IsOpen(); });
  }
  void Boot(const std::string& scene) {
    engine::Scenes::Load("loadGame");
    ASSERT_TRUE(Reaches(scene)) << "stuck on " << core::SceneHelper::CurrentSceneName();
    Settle();
  }
  // The "SIGNUP" steps posted so far, in order.
  std::vector<std::string> StepsPosted() const {
    std::vector<std::string> out;
    for (const auto& r : RequestsTo("/v1/user/tutorial")) {
      if (r.method != "POST") continue;
      std::string step, type;
      for (const auto& [k, v] : r.form) {
        if (k == "step") step = v;
        if (k == "type") type = v;
      }
      if (type == "SIGNUP") out.push_back(step);
    }
    return out;
  }
  std::vector<std::string> SceneEvents() const {
    std::vector<std::string> out;
    for (const auto& r : app_analytics_->records)
      if (r.call == "event" && r.name.rfind("TutorialStep", 0) == 0) out.push_back(r.name);
    return out;
  }
  static int Toasts() {
    int n = 0;
    for (engine::Object* root : engine::Roots())
      n += static_cast<int>(
          root->GetBehavioursInChildren<core::ShowWarningAndFadeout>(false).size());
    return n;
  }
  // A tap on a locked element shows one warning and leaves the scene where it is.
  void ExpectLocked(const std::string& path) {
    const std::string scene = core::SceneHelper::CurrentSceneName();
    ASSERT_TRUE(RunUntil([] { return Toasts() == 0; }));
    ASSERT_TRUE(ui.Click(path)) << path;
    ui.Frames(3);
    ASSERT_TRUE(ui.Click(path)) << path;
    ui.Frames(3);
    EXPECT_EQ(Toasts(), 1) << path;
    EXPECT_EQ(ui.Read("ViewPort/TutorialWarning/Message"),
              "Complete the tutorial to unlock this feature");
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), scene);
  }
  void Next(const std::string& path, const std::string& scene) {
    ASSERT_TRUE(ui.Click(path)) << path;
    ASSERT_TRUE(Reaches(scene)) << "stuck on " << core::SceneHelper::CurrentSceneName();
    Settle();
  }
};

TEST_F(SignUpTutorialTest, TheWelcomeHomeAndBattlesScenesLeadOnOnlyThroughTheLesson) {
  Boot("step1");
  EXPECT_EQ(ui.Read("AdvicerBubble/BubbleTitle"), "Hi Manager");
  EXPECT_EQ(ui.Read("AdvicerBubble/BubbleText"), "There are some teams searching for a coach");
  EXPECT_EQ(ui.Read("AdvicerButton/CustomButton/Button/Text"), "Next");
  ExpectLocked("TutorialFooter/ButtonTeam");
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step1_en.png"));

  Next("AdvicerBubble/AdvicerButton", "step2");
  EXPECT_EQ(ui.Read("AdvicerBubble/BubbleText"), "Win two battles and get a job in the elite");
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step2_en.png"));

  Next("AdvicerBubble/AdvicerButton", "step3");
  EXPECT_EQ(ui.Read("ManagerPanel/ManagerTitle"), "Hey Manager!");
  EXPECT_EQ(ui.Read("ManagerPanel/ManagerText"), "We are searching a team for you");
  EXPECT_EQ(ui.Read("BattlesCard/TitleBattle"), "Battles\nQuick match");
  ExpectLocked("MarketCard");
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step3_en.png"));

  Next("BattlesCard", "step4");
  EXPECT_EQ(ui.Read("LicenseReview/ProgressBar/ProgressBar/PercentText"), "0/2");
  EXPECT_EQ(ui.Read("LicenseReview/LicenseObjective"), "Get your manager license");
  ExpectLocked("Cards/RewardsCard");
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step4_en.png"));

  EXPECT_EQ(StepsPosted(), (std::vector<std::string>{"2", "3", "4", "5"}));
  EXPECT_EQ(SceneEvents(), (std::vector<std::string>{"TutorialStep1", "TutorialStep2",
                                                     "TutorialStep3", "TutorialStep4"}));
  // The scenes ask the server for nothing but their steps.
  EXPECT_TRUE(RequestsTo("/v1/user/challenge/battleStatus").empty());
}

TEST_F(SignUpTutorialTest, QuittingDuringTheHomeSceneOpensTheBattlesSceneNextTime) {
  Boot("step1");
  Next("AdvicerBubble/AdvicerButton", "step2");
  Next("AdvicerBubble/AdvicerButton", "step3");
  Drain();
  core::SceneHelper::Reset();
  Boot("step4");
  EXPECT_EQ(ui.Read("LicenseReview/ProgressBar/ProgressBar/PercentText"), "0/2");
}

TEST_F(SignUpTutorialTest, TheWelcomeInSpanish) {
  Boot("step1");
  core::App::UserLanguage = "es";
  core::SceneHelper::LoadScene("step1", true);
  ASSERT_TRUE(Reaches("step1"));
  Settle();
  EXPECT_EQ(ui.Read("AdvicerBubble/BubbleTitle"), core::links::Translate("uoWelcomeManager"));
  EXPECT_NE(ui.Read("AdvicerBubble/BubbleTitle"), "Hi Manager");
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step1_es.png"));
}

}  // namespace
