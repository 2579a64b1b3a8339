// The sign-up step base through a minimal step scene against the test server: the post and the
// analytics of the scene that opens, the button lock and its toast, and the clean-up once the
// server reports the sign-up tutorial done (also when another tutorial post went out meanwhile).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/event_dispatcher.h"
#include "engine/behaviour/registry.h"
#include "engine/resource/template.h"
#include "server/request/request.h"
#include "support/client_road_fixture.h"
#include "test_server.h"
#include "tutorial/tutorial_repository.h"
#include "tutorial/views/step_tutorial_base.h"
#include "ui_kit/display_warning_message.h"
#include "ui_kit/loading.h"
#include "ui_kit/pooling.h"
#include "ui_kit/pop_ups_warning.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"
#include "ui_kit/view_base.h"

namespace {

using repositories::tutorial::TutorialRepository;

// The bare screen of the test scene: it reports its one loading step, so the overlay closes.
class StepScreen : public core::ViewBase {
 protected:
  // The overlay may already be closed when the screen is enabled, and then there is no step to
  // report. The total is set before the step is completed, so one report of one step finishes the
  // loading.
  void OnEnableView() override {
    if (!core::Loading::IsOpen()) return;
    core::Loading::SetSteps(1);
    core::Loading::AddStepCompleted();
  }
};

// Scene 4 of the chain, with one bubble series; it records what the clean-up left behind.
class StepFourForTest : public Views::tutorial::StepTutorialBase {
 public:
  // These records are static because the tests read them after the scene object may have been
  // destroyed. They outlive a test too, so SetUp resets them.
  static inline int ends = 0;
  // The value -1 means that no clean-up was recorded, which keeps it apart from 0, the count
  // expected of an emptied pool.
  static inline int poolAtEnd = -1;
  static inline std::vector<std::string> sentAtEnd;

  // Step has to hold 4 before the base Init runs and before the sub-steps are set up, since both
  // work for the scene it names.
  void Init() override {
    Step = 4;
    StepTutorialBase::Init();
    InitializeSubSteps(Step);
  }
  // Runs the base clean-up between two snapshots of the requests under way. The guard returns
  // before anything is counted while the sign-up tutorial is not done, so `ends` counts finished
  // tutorials and not mere answers.
  void RequestOk() override {
    if (!TutorialRepository::Instance().IsTutorialDone(TutorialRepository::TypeSignup)) return;
    const std::vector<std::string> before = Sent();
    StepTutorialBase::RequestOk();
    ++ends;
    poolAtEnd = core::links::ViewPool()->Count();
    const std::vector<std::string> after = Sent();
    // New requests are taken to be appended after the earlier ones, so the tail is what the
    // clean-up sent. With 1 request before and 12 after, entries 1 to 11 are kept.
    sentAtEnd.assign(after.begin() + static_cast<long>(before.size()), after.end());
  }
  // The requests under way, in the order they were sent.
  static std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (engine::Object* root : engine::Roots()) {
      // Each request under way is a root object of this name, so the order of the roots gives the
      // order of sending. A root of that name without the behaviour is skipped below.
      if (root->Name() != "singletonRequest") continue;
      auto* request = root->GetBehaviour<repositories::ServerConexion::request::Request>();
      if (request != nullptr) out.push_back(engine::net::UrlPathFromV1(request->Url));
    }
    return out;
  }
};

// Locked carries an action that would record a tap, and Go one that would change the scene, so a
// lock that fails to take hold leaves a trace. The buttons sit at y 200 and -200 and are 140 high,
// so a click at the centre of one cannot land on the other.
constexpr const char* kScene = R"({
  "name": "tutorialStepTest", "rect": {"stretch": true},
  "components": [{"type": "Image", "fields": {"color": "#F4F1EA"}},
                 {"type": "tests.StepScreen"},
                 {"type": "Views.tutorial.ObjViewTutorialStepBase",
                  "fields": {"ViewPort": {"ref": "ViewPort"}}}],
  "children": [
    {"name": "ViewPort", "rect": {"stretch": true}, "children": [
      {"name": "Locked", "rect": {"size": [500, 140], "position": [0, 200]},
       "components": [{"type": "Image", "fields": {"color": "#E8702A"}},
                      {"type": "tests.RecordAction"}]},
      {"name": "Go", "rect": {"size": [500, 140], "position": [0, -200]},
       "components": [{"type": "Image", "fields": {"color": "#3FA34D"}},
                      {"type": "redirects.team.GoCustom", "fields": {"Scene": "team"}}]}]},
    {"name": "Controller", "components": [{"type": "tests.StepFourForTest"}]}
  ]})";

class TutorialStepTest : public ClientRoadTest {
 protected:
  // The order matters: the static records are cleared before the boot, the template is added
  // before a test loads it by name, and the requests are cleared last. Otherwise the boot's own
  // reads of paths such as the economy would be counted with those of the step.
  void SetUp() override {
    ClientRoadTest::SetUp();
    StepFourForTest::ends = 0;
    StepFourForTest::poolAtEnd = -1;
    StepFourForTest::sentAtEnd.clear();
    kit_test::RecordAction::Ran.clear();
    PrepareBoot();
    BootToHome();
    core::links::ScreenTemplates().push_back(
        engine::Templates::FromText("tests/tutorialStepTest", kScene));
    server_.ClearRequests();
  }
  // Returns once the step behaviour exists and two frames have run, without waiting for the answer
  // to its post. The tests with a delayed answer depend on that gap.
  void OpenStep() {
    core::SceneHelper::LoadScene("tutorialStepTest");
    ASSERT_TRUE(RunUntil([] { return engine::FindBehaviour<StepFourForTest>() != nullptr; }));
    ui.Frames(2);
  }
  // Keeps the order in which the events were logged, so positions in the result can be compared to
  // tell which came first.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> out;
    for (const auto& r : app_analytics_->records)
      if (r.call == "event") out.push_back(r.name);
    return out;
  }
  // Counts through the whole tree of each root and not just the viewport, so a second toast
  // attached elsewhere would show up as well.
  static int Toasts() {
    int n = 0;
    for (engine::Object* root : engine::Roots())
      for (auto* w : root->GetBehavioursInChildren<core::ShowWarningAndFadeout>(false)) {
        (void)w;
        ++n;
      }
    return n;
  }
};

// Listed in the order the clean-up sends them. The tests compare this list with sentAtEnd element
// by element, so a change of order here fails them just as a missing path does.
const std::vector<std::string> kReloads{
    "/v1/user/storeGemsItems",  "/v1/user/storeCoinsItems",
    "/v1/user/warmUp/configs",  "/v1/user/warmUp/userInfo",
    "/v1/user/warmUp/creating", "/v1/user/economy",
    "/v1/user/notifications",   "/v1/user/settings/notifications",
    "/v1/user/tasksActive",     "/v1/user/tasks/activeGroup",
    "/v1/user/rewards"};

TEST_F(TutorialStepTest, OpeningTheScenePostsTheNextStepAndLogsItBeforeAnyBubble) {
  OpenStep();
  Settle();
  const auto posts = RequestsTo("/v1/user/tutorial");
  ASSERT_EQ(posts.size(), 1u);
  // Opening scene 4 posts 5, the step to load next, and not the step being shown.
  EXPECT_EQ(posts[0].form,
            (std::vector<std::pair<std::string, std::string>>{{"step", "5"}, {"type", "SIGNUP"}}));
  const auto events = EventNames();
  // A name that was not logged gives events.size(). The two ASSERT_LT checks therefore come before
  // the comparison, where a missing event would otherwise pass as the later one.
  auto at = [&](const std::string& name) {
    return std::find(events.begin(), events.end(), name) - events.begin();
  };
  ASSERT_LT(at("Tutstep4SubStep1"), static_cast<long>(events.size()));
  ASSERT_LT(at("TutorialStep4"), static_cast<long>(events.size()));
  EXPECT_LT(at("Tutstep4SubStep1"), at("TutorialStep4"));
  EXPECT_EQ(std::count(events.begin(), events.end(), "TutorialStep4"), 1);
}

TEST_F(TutorialStepTest, ALockedButtonShowsOneToastInTheViewport) {
  OpenStep();
  Settle();
  engine::Object* locked = engine::FindObject("Locked");
  ASSERT_NE(locked, nullptr);
  // Locking takes the button's own action off and puts the warning in its place. Go gets the
  // warning as well, although its action is of another type.
  EXPECT_NE(locked->GetBehaviour<Views::tutorial::Actions::DisplayWarningMessage>(), nullptr);
  EXPECT_EQ(locked->GetBehaviour<kit_test::RecordAction>(), nullptr);
  EXPECT_NE(
      engine::FindObject("Go")->GetBehaviour<Views::tutorial::Actions::DisplayWarningMessage>(),
      nullptr);
  ASSERT_TRUE(ui.Click("View/ViewPort/Locked"));
  ui.Frames(2);
  // The second tap comes two frames after the first, while the first toast is still up, so it must
  // not add another.
  ASSERT_TRUE(ui.Click("View/ViewPort/Locked"));
  ui.Frames(2);
  EXPECT_EQ(Toasts(), 1);
  engine::Object* viewport = engine::FindObject("ViewPort");
  // The toast is expected as the last child of the viewport, after the buttons of the scene.
  engine::Object* toast = viewport->GetChild(viewport->ChildCount() - 1);
  EXPECT_EQ(toast->Name(), "TutorialWarning");
  EXPECT_EQ(ui.Read("View/ViewPort/TutorialWarning/Message"),
            "Complete the tutorial to unlock this feature");
  // Two signs that the taps went no further than the warning: the recorded action did not run and
  // the scene did not change.
  EXPECT_TRUE(kit_test::RecordAction::Ran.empty());
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "tutorialStepTest");
  ui.Frames(20);
  ASSERT_TRUE(UiDriver::Screenshot("tutorial_warning_toast_en.png"));
  // Once it has gone, the next tap speaks again, in the player's language.
  ASSERT_TRUE(RunUntil([] { return Toasts() == 0; }));
  // The language changes while the scene is open, so the second toast has to look its message up
  // at the tap and not reuse the first text.
  core::App::UserLanguage = "es";
  ASSERT_TRUE(ui.Click("View/ViewPort/Locked"));
  ui.Frames(20);
  EXPECT_EQ(ui.Read("View/ViewPort/TutorialWarning/Message"),
            "Completa el tutorial para desbloquear esta función");
  ASSERT_TRUE(UiDriver::Screenshot("tutorial_warning_toast_es.png"));
}

TEST_F(TutorialStepTest, AfterAnAutoScrollALockedButtonStaysSilentUntilTheNextOne) {
  OpenStep();
  Settle();
  // The first event silences the warning and the second brings it back, which is why the same tap
  // gives 0 toasts and then 1.
  core::EventDispatcher::OnAutoScrollLerpFinished();
  ASSERT_TRUE(ui.Click("View/ViewPort/Locked"));
  ui.Frames(2);
  EXPECT_EQ(Toasts(), 0);
  core::EventDispatcher::OnAutoScrollLerpFinished();
  ASSERT_TRUE(ui.Click("View/ViewPort/Locked"));
  ui.Frames(2);
  EXPECT_EQ(Toasts(), 1);
}

TEST_F(TutorialStepTest, TheDoneAnswerEndsTheTutorialOnceWithThePoolEmptiedBeforeTheReloads) {
  OpenStep();
  // The recorded values are checked as soon as the queue has drained. The later Settle lets the
  // reloads reach the server, where each path must have been requested once, and shows that no
  // second clean-up follows.
  ASSERT_TRUE(Drain());
  EXPECT_EQ(StepFourForTest::ends, 1);
  EXPECT_EQ(StepFourForTest::poolAtEnd, 0);
  EXPECT_EQ(StepFourForTest::sentAtEnd, kReloads);
  Settle();
  for (const std::string& path : kReloads) EXPECT_EQ(RequestsTo(path).size(), 1u) << path;
  EXPECT_EQ(StepFourForTest::ends, 1);
}

TEST_F(TutorialStepTest, AHomePostSentBeforeTheDoneAnswerDoesNotTakeItsCallback) {
  testserver::Override late;
  late.delay_ms = 400;
  // With delay_only the test server keeps its normal answer and just sends it 400 ms later, so the
  // tutorial can still come back as done.
  late.delay_only = true;
  server_.SetOverride("POST", "/v1/user/tutorial", late);
  OpenStep();
  // Proves that the scene's answer is still outstanding. Without this the two posts might not
  // overlap and the test would show nothing.
  ASSERT_EQ(StepFourForTest::ends, 0);
  // The home screen's post, without a callback, goes out while the scene's is under way.
  TutorialRepository::ObjPostTutorialStep home;
  home.Step = 5;
  home.Type = std::string(TutorialRepository::TypeHome);
  // Were the pending callback kept in one shared place, this null would replace the scene's own,
  // RequestOk would not run and `ends` would stay 0.
  TutorialRepository::Instance().PostStepToLoad(home, nullptr);
  ASSERT_TRUE(Drain());
  EXPECT_EQ(StepFourForTest::ends, 1);
  EXPECT_EQ(StepFourForTest::sentAtEnd, kReloads);
}

TEST_F(TutorialStepTest, ADoneAnswerArrivingAfterItsSceneHasGoneStillEndsTheTutorial) {
  testserver::Override late;
  late.delay_ms = 300;
  late.delay_only = true;
  server_.SetOverride("POST", "/v1/user/tutorial", late);
  OpenStep();
  // The parent of the controller is the root of the scene, so the whole view goes at once, before
  // the answer delayed by 300 ms can arrive.
  engine::DestroyImmediate(engine::FindBehaviour<StepFourForTest>()->GetObject().Parent());
  ASSERT_EQ(engine::FindBehaviour<StepFourForTest>(), nullptr);
  Settle();
  // The counter belongs to the destroyed step, so it stays 0. The reloads reaching the server once
  // each show that the clean-up ran without it.
  EXPECT_EQ(StepFourForTest::ends, 0);
  for (const std::string& path : kReloads) EXPECT_EQ(RequestsTo(path).size(), 1u) << path;
}

}  // namespace

// The registered names must match the "type" strings in kScene, which is how the template finds
// these classes.
ENGINE_REGISTER_BEHAVIOUR(StepScreen, "tests.StepScreen")
ENGINE_REGISTER_BEHAVIOUR(StepFourForTest, "tests.StepFourForTest")
