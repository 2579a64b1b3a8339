// The start-up pop-up queue with fake launchers: one at a time, in order, each kind once per run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/behaviour/registry.h"
#include "engine/time/time.h"
#include "engine/ui/factory.h"
#include "support/kit_fixture.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/ui_links.h"

using core::PopUpLauncherQueue;

namespace {

// Each launcher adds its kind here when it loads, so the list gives both the order and the number
// of starts. It is a global because the queue creates the launchers and the tests hold no pointer
// to them.
std::vector<std::string> started;
std::vector<std::string> withNothing;  // the kinds whose Load finds nothing to show

// Each N makes a separate class with its own kind and content name, so the queue can tell the
// launchers apart.
template <int N>
class FakeLauncher : public core::PopUpLauncherBase {
 public:
  static std::string Kind() { return "tests.Launcher" + std::to_string(N); }
  void Load() override {
    // Recorded before the check for nothing to show, so a launcher that ends at once still counts
    // as started.
    started.push_back(Kind());
    for (const std::string& k : withNothing) {
      if (k == Kind()) return DestroyCreatePopUp();
    }
    // The content is created without a parent. OpenContent later finds it under the pop-up's
    // "PopupContent".
    OpenShowPopUp()->Open(
        engine::CreateUiObject("Content" + std::to_string(N), nullptr, {600, 300}));
  }
};

// Pairs the kind's name with a function that adds the matching launcher to whatever object the
// queue hands it.
template <int N>
PopUpLauncherQueue::LauncherKind KindOf() {
  return {FakeLauncher<N>::Kind(), [](engine::Object& o) -> core::PopUpLauncherBase* {
            return o.AddBehaviour<FakeLauncher<N>>();
          }};
}

class PopUpQueueTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    started.clear();
    withNothing.clear();
    // The list is static and its order is the order of launching, so TearDown empties it for the
    // tests that follow.
    PopUpLauncherQueue::Launchers() = {KindOf<1>(), KindOf<2>(), KindOf<3>()};
  }
  void TearDown() override {
    PopUpLauncherQueue::Launchers().clear();
    KitTest::TearDown();
  }
  // Only starts the routine; the caller must run frames for the queue to move on.
  static PopUpLauncherQueue* NewQueue(const char* name) {
    auto* queue = engine::Object::Create(name)->AddBehaviour<PopUpLauncherQueue>();
    queue->StartRoutine(queue->InitQueue());
    return queue;
  }
  // Closes the open general pop-up as its close button would.
  static void CloseOpenPopUp() { core::ShowPopUp::DestroyIfExists(); }
  // Returns the name of the fake content on show, "other" for a general pop-up holding something
  // else, and an empty string when none is open.
  std::string OpenContent() const {
    for (int n = 1; n <= 3; ++n) {
      if (ui.Find("GeneralPopUp/Window/PopupContent/Content" + std::to_string(n)) != nullptr) {
        return "Content" + std::to_string(n);
      }
    }
    return ui.Find("GeneralPopUp") != nullptr ? "other" : "";
  }
};

TEST_F(PopUpQueueTest, OneAtATimeInOrderTheNextOnlyAfterTheLastClosed) {
  PopUpLauncherQueue* home = NewQueue("Home");
  ui.Frames(4);
  EXPECT_EQ(started, (std::vector<std::string>{"tests.Launcher1"}));
  EXPECT_EQ(OpenContent(), "Content1");
  ui.Frames(10);
  EXPECT_EQ(started.size(), 1u);  // waits for the pop-up to close
  CloseOpenPopUp();
  ui.Frames(4);
  EXPECT_EQ(OpenContent(), "Content2");
  CloseOpenPopUp();
  ui.Frames(4);
  EXPECT_EQ(OpenContent(), "Content3");
  CloseOpenPopUp();
  ui.Frames(4);
  EXPECT_EQ(started,
            (std::vector<std::string>{"tests.Launcher1", "tests.Launcher2", "tests.Launcher3"}));
  EXPECT_TRUE(PopUpLauncherQueue::PopUpReadyToLaunch);

  PopUpLauncherQueue* again = NewQueue("HomeAgain");  // the same run: every kind already started
  ui.Frames(6);
  EXPECT_EQ(started.size(), 3u);
  EXPECT_EQ(OpenContent(), "");
  // Removed at once, so that after the reset below only `home` can launch.
  engine::DestroyImmediate(&again->GetObject());

  PopUpLauncherQueue::ResetPopUps();  // a return from the background rebuilds the screen's queue
  // The same queue object runs its routine again. One more start, from 3 to 4, shows that it stops
  // at the first pop-up again.
  home->StartRoutine(home->InitQueue());
  ui.Frames(4);
  EXPECT_EQ(started.size(), 4u);
  EXPECT_EQ(OpenContent(), "Content1");
}

TEST_F(PopUpQueueTest, ALauncherWithNothingToShowLeavesTheOpenPopUpAlone) {
  withNothing = {"tests.Launcher1", "tests.Launcher2", "tests.Launcher3"};
  engine::Object* owner = engine::Object::Create("ErrorOwner");
  owner->AddBehaviour<core::ShowPopUp>()->Open(
      engine::CreateUiObject("ErrorContent", nullptr, {600, 300}));
  ui.Frames(1);
  // Makes sure the error pop-up is open before the queue starts; otherwise the last check would
  // prove nothing about the queue.
  ASSERT_NE(ui.Find("GeneralPopUp/Window/PopupContent/ErrorContent"), nullptr);
  NewQueue("Home");
  ui.Frames(10);
  EXPECT_EQ(started.size(), 3u);  // each ended at once and the next was tried
  EXPECT_NE(ui.Find("GeneralPopUp/Window/PopupContent/ErrorContent"), nullptr);
}

TEST_F(PopUpQueueTest, TheBlockHoldsThreeHundredSecondsOfGameTimeWithOneQueueOrTwo) {
  engine::Time::SetTimeScale(60);  // a frame is one second of game time
  for (int queues : {1, 2}) {
    SCOPED_TRACE(queues);
    started.clear();
    // Kinds are started once per run, so without this reset the second pass would launch nothing.
    PopUpLauncherQueue::ResetPopUps();
    PopUpLauncherQueue::DisablePopUpsForTime();
    ui.Frames(20);  // no queue alive: the block still runs out on the clock
    NewQueue("Home");
    // Both queues must share one block. If each took off time itself, 270 frames with two queues
    // would count as 540 s and end it early.
    if (queues == 2) NewQueue("Resumed");
    // 20 + 270 frames make 290 s, still inside the 300 s block; the 15 below make 305 s, just past
    // it.
    ui.Frames(270);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(PopUpLauncherQueue::IsBlocked());
    ui.Frames(15);
    EXPECT_FALSE(PopUpLauncherQueue::IsBlocked());
    ASSERT_EQ(started.size(), 1u);
    // Three closes, one for each launcher, leave nothing open for the next pass.
    CloseOpenPopUp();
    ui.Frames(3);
    CloseOpenPopUp();
    ui.Frames(3);
    CloseOpenPopUp();
    ui.Frames(3);
    // A queue left alive would spoil the next pass, whose first 20 frames must run without one.
    for (engine::Object* root : engine::Roots()) {
      if (root->Name() == "Home" || root->Name() == "Resumed") engine::Destroy(root);
    }
    ui.Frames(1);
  }
  engine::Time::SetTimeScale(1);
}

}  // namespace
