/*
 * Steps the frame loop by hand to check when a scene load completes and in what order the old
 * scene is destroyed and the new one built. Scenes are registered as builder functions,
 * Scenes::Load returns a handle, and the tests poll that handle between calls to Step().
 * Behaviours write to one shared recorder, so events of both scenes can be compared as a single
 * ordered list.
 */
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "probe.h"

using engine::Object;
using engine::Scenes;

namespace {

class SceneTest : public RecordingTest {};

// Notes the active scene name when created.
class SceneProbe : public Probe {
 public:
  using Probe::Probe;

 protected:
  void OnCreate() override { gRecorder->Add(Label() + ":OnCreate in " + Scenes::ActiveName()); }
};

TEST_F(SceneTest, LoadCompletesLaterReplacingTheOldSceneInOrder) {
  Scenes::Register("first", [] { Object::Create("old")->AddBehaviour<Probe>("old"); });
  Scenes::Register("second", [] {
    Object* root = Object::Create("root");
    root->AddBehaviour<SceneProbe>("root");
    Object::Create("child", root)->AddBehaviour<SceneProbe>("child");
  });
  Object* kept = Object::Create("kept");
  kept->AddBehaviour<Probe>("kept");
  // Without this the change of scene would take the object with it. The exact event list below has
  // no entry for "kept", so it is not even disabled in passing.
  kept->KeepAcrossScenes();

  engine::LogCapture log;
  Scenes::Load("first");
  Step();
  ASSERT_EQ(Scenes::ActiveName(), "first");
  Step();
  rec.Clear();

  const engine::SceneLoad load = Scenes::Load("second");
  EXPECT_FALSE(load.IsDone());
  Step();  // started between frames: completes at the end of the next frame
  EXPECT_TRUE(load.IsDone());
  EXPECT_EQ(rec.events,
            (std::vector<std::string>{"old:OnDisable", "old:OnDestroy",  // the old scene goes first
                                      "root:OnCreate in second", "child:OnCreate in second",
                                      "root:OnEnable", "child:OnEnable"}));
  EXPECT_EQ(log.Count("scene loaded: "), 2);
  EXPECT_TRUE(log.Contains("scene loaded: second"));
  EXPECT_NE(engine::FindObject("kept"), nullptr);
}

class Loader : public engine::Behaviour {
 public:
  engine::SceneLoad load;
  int64_t startedIn = 0;

 protected:
  void Update() override {
    // Zero means not started. The first Update stores a nonzero frame number, so later frames do
    // not begin the load again.
    if (startedIn == 0) {
      startedIn = engine::Time::Frame();
      load = Scenes::Load("next");
    }
  }
};

TEST_F(SceneTest, LoadStartedInAFrameNeverCompletesInThatFrame) {
  // An empty builder is enough: the load still completes and changes the active name.
  Scenes::Register("next", {});
  Object* carrier = Object::Create("carrier");
  carrier->KeepAcrossScenes();
  auto* loader = carrier->AddBehaviour<Loader>();
  Step();
  EXPECT_FALSE(loader->load.IsDone());
  EXPECT_EQ(Scenes::ActiveName(), "");
  Step();
  EXPECT_TRUE(loader->load.IsDone());
  EXPECT_EQ(Scenes::ActiveName(), "next");
}

TEST_F(SceneTest, UnknownSceneLogsAndNeverCompletes) {
  engine::LogCapture log;
  const engine::SceneLoad load = Scenes::Load("nowhere");
  Step(3);
  EXPECT_FALSE(load.IsDone());
  EXPECT_TRUE(log.Contains("nowhere"));
  EXPECT_FALSE(log.Contains("scene loaded"));
}

}  // namespace
