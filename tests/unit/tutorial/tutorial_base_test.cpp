/*
 * Drives a small tutorial of four bubbles through a real scene and checks what is shown, posted
 * and logged. FourBubbles describes the bubbles, and its switches must be set between Scene and
 * Open, because LoadSteps reads them while Open runs. ServerAt fixes both the status the client
 * holds and the answer to step posts, so an advance past that step comes from the client itself.
 * Taps and frames are then driven by hand, and Settle comes before the posts are read. Blocks are
 * numbered from 1, while the step values behind them start at 0.
 */
#include "tutorial/views/tutorial_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app_core/app.h"
#include "app_core/language/language.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/resource/template.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "support/client_road_fixture.h"
#include "ui_kit/ui_links.h"

namespace {

using Views::tutorial::BubbleNumber;
using Views::tutorial::CompleteStep;
using Views::tutorial::ObjLoadStep;
using Views::tutorial::TutorialBase;
using Views::tutorial::TutorialBlock;
using Views::tutorial::TutorialStepName;
using Views::tutorial::TutorialSteps;

// Four bubbles over the blocks of the test scene; bubble 2 can be skipped, bubble 3 framed.
class FourBubbles : public TutorialBase {
 public:
  bool skipTwo = false;
  bool frameThree = false;
  bool silentFour = false;
  // Null leaves bubble 1 with its button alone; a test that sets it also gets the completion
  // counter.
  engine::Object* objectiveOne = nullptr;
  int completed = 0;
  // Counts the runs of LoadSteps, which tells a skip handled within one pass from one that loads
  // the steps again.
  int passes = 0;

 protected:
  // All four bubbles are offered in order on each pass, and LoadBubble picks the one to show. The
  // order matters for a skip: bubble 3 comes after bubble 2, so it can still appear in the same
  // pass.
  void LoadSteps() override {
    ++passes;
    for (int i = 0; i < 4; ++i) {
      ObjLoadStep d;
      d.Step = static_cast<TutorialSteps>(i);
      d.ButtonText = i == 3 ? "ok" : "next";
      // A key (bubble 3) is translated; a composed text is shown as it stands.
      d.KeyLanguage =
          i == 2 ? "uoWatchSummary" : "Bubble " + std::to_string(i + 1) + " as it stands";
      if (i == 3 && silentFour) d.KeyLanguage.clear();
      d.BackgroundColor32 = configs::Colors::TutorialBackground;
      if (i == 1 && skipTwo) d.ConditionToJumpStep = [] { return true; };
      d.Highlight = i == 2 && frameThree;
      if (i == 0 && objectiveOne != nullptr) {
        d.ClickObjective = objectiveOne;
        // Switches off the blocking of input for this bubble, as the tap has to land on an object
        // of the scene outside the bubble.
        d.AvoidUserInteraction = false;
        d.ExecOnComplete = [this] { ++completed; };
      }
      LoadBubble(d);
    }
  }
};

// Builds the status JSON with a single HOME entry. The total stays at 4 even where a test asks for
// step 5 or 10.
std::string Status(int step, bool done) {
  return R"({"tutorialByType": [{"type": "HOME", "step": )" + std::to_string(step) +
         R"(, "stepsTotal": 4, "done": )" + (done ? "true" : "false") + "}]}";
}

class TutorialBaseTest : public ScreensRoadTest {
 protected:
  // The status the client holds and the one every step post is answered with.
  void ServerAt(int step, bool done = false) {
    // The slot holds the bare status, while the server's answer wraps the same status in "result".
    // Having both agree means that an answer arriving later does not move the tutorial to another
    // step.
    core::App::Tutorial = engine::json::ParseOrThrow(Status(step, done));
    server_.SetOverride("POST", "/v1/user/tutorial",
                        {200, R"({"result": )" + Status(step, done) + "}"});
  }
  // Creates a new copy of the prefab and makes it the scene that Block and Open look in. A test
  // that calls this twice has to destroy the earlier copy itself.
  FourBubbles& Scene() {
    engine::Object* root =
        engine::Templates::Instantiate("prefabs/TutorialBlocksTest", core::links::ScreenCanvas());
    scene_ = root;
    return *root->AddBehaviour<FourBubbles>();
  }
  // Links the view from the scene, then runs Initialize and Load. Calling it again with the same
  // object stands for showing a kept view once more.
  FourBubbles& Open(FourBubbles& t) {
    t.ObjViewHomeTutorial = scene_->GetBehaviour<Views::tutorial::ObjViewHomeTutorial>();
    t.Initialize("HOME");
    t.Load();
    return t;
  }
  TutorialBlock* Block(int i) const {
    return scene_->Find("Tutorial/Step" + std::to_string(i))->GetBehaviour<TutorialBlock>();
  }
  bool Shown(int i) const { return Block(i)->Step->ActiveSelf(); }
  // The drawing order of an object's own layer; -1 when it has none.
  static int Order(engine::Object& o) {
    // A canvas that does not override sorting counts as none, so -1 covers both a missing canvas
    // and one that draws in its parent's order.
    auto* c = o.GetBehaviour<engine::Canvas>();
    return c && c->overrideSorting ? *c->sortingOrder : -1;
  }
  // Gives each post as step and type, such as "2 HOME", in the order the requests were recorded.
  // Requests to the same path with another method are left out.
  std::vector<std::string> PostedSteps() const {
    std::vector<std::string> out;
    for (const auto& r : RequestsTo("/v1/user/tutorial"))
      if (r.method == "POST") out.push_back(r.form.at(0).second + " " + r.form.at(1).second);
    return out;
  }

  // An event without a label gives an empty string, so a comparison with the expected label fails
  // instead of the lookup.
  static std::string Label(const engine::platform::RecordingAnalytics::Record& r) {
    for (const auto& p : r.parameters)
      if (p.name == "label") return std::get<std::string>(p.value);
    return {};
  }

  engine::Object* scene_ = nullptr;
};

TEST(TutorialStepsTest, BubbleNumbersComeFromTheNames) {
  struct Case {
    TutorialSteps step;
    const char* name;
    int number;
  };
  // The number is read from the digits in the name, not from the value. Step10 has the value 8, so
  // value plus one would give 9. A name without digits and a value without a name both give 0.
  for (const Case c : {Case{TutorialSteps::Step1, "Step1", 1},
                       {TutorialSteps::Step8, "Step8", 8},
                       {TutorialSteps::Step10, "Step10", 10},
                       {TutorialSteps::Step11, "Step11", 11},
                       {TutorialSteps::Step20, "Step20", 20},
                       {TutorialSteps::Step, "Step", 0},
                       {static_cast<TutorialSteps>(20), "", 0}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TutorialStepName(c.step), c.name);
    EXPECT_EQ(BubbleNumber(c.step), c.number);
  }
  EXPECT_EQ(static_cast<int>(TutorialSteps::Step10), 8);
  EXPECT_EQ(static_cast<int>(TutorialSteps::Step), 19);
}

// Two steps are at work here: the post announces step 1 because the object is new, while the
// bubble on screen follows the server's step 3.
TEST_F(TutorialBaseTest, ANewObjectPostsStepOneAndShowsTheServersBubble) {
  ServerAt(3);
  FourBubbles& t = Open(Scene());
  EXPECT_EQ(t.StepLoaded, 3);
  EXPECT_FALSE(Shown(1));
  EXPECT_FALSE(Shown(2));
  EXPECT_TRUE(Shown(3));
  EXPECT_FALSE(Shown(4));
  // Bubble 3 lifted: its bubble at 8, its element at 6, the blocker at 7; 1 and 2 carry none.
  EXPECT_EQ(Order(Block(3)->SendToFront->GetObject()), 8);
  EXPECT_EQ(Order(Block(3)->SendBlockToFront->GetObject()), 6);
  EXPECT_EQ(Order(Block(3)->AvoidUserInteraction->GetObject()), 7);
  for (int i : {1, 2}) {
    EXPECT_EQ(Order(Block(i)->SendToFront->GetObject()), -1);
    EXPECT_EQ(Order(Block(i)->SendBlockToFront->GetObject()), -1);
  }
  EXPECT_EQ(Block(3)->Background->color, engine::Color::Rgba8(0, 0, 0, 170));
  EXPECT_EQ(Block(3)->ObjViewAdvicerBubble->BubbleText->Text(),
            "After the game, you can see a summary here.");
  EXPECT_EQ(
      ui.Read("TutorialBlocksTest/Tutorial/Step3/Bubble/ButtonContainer/CustomButton/Button/Text"),
      "Continue");
  // The posts go out over later frames, so they can be read only after this.
  Settle();
  EXPECT_EQ(PostedSteps(), (std::vector<std::string>{"1 HOME"}));
  const auto events = Events("TutHOMEStep1");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(Label(events[0]), "StepDone");
}

TEST_F(TutorialBaseTest, TheButtonAdvancesAFrameAfterTheTapAndIsLoggedAsCompleteStep) {
  ServerAt(1);
  FourBubbles& t = Open(Scene());
  Settle();
  ASSERT_TRUE(Shown(1));
  EXPECT_EQ(Block(1)->ObjViewAdvicerBubble->BubbleText->Text(), "Bubble 1 as it stands");
  CompleteStep* action = t.GetStepAction(0);
  ASSERT_NE(action, nullptr);
  // The action kept under value 0 belongs to bubble 1 and carries the step to go to, not the step
  // it closes.
  EXPECT_EQ(action->Step, 2);
  EXPECT_EQ(action->Type, "HOME");
  ASSERT_TRUE(ui.Click("TutorialBlocksTest/Tutorial/Step1/Bubble/ButtonContainer"));
  // The tap alone changes nothing on screen; the switch to bubble 2 comes with the next frame.
  EXPECT_TRUE(Shown(1));
  ui.Frames(1);
  EXPECT_FALSE(Shown(1));
  EXPECT_TRUE(Shown(2));
  EXPECT_EQ(t.StepLoaded, 2);
  const auto taps = Events("ActionBase");
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(Label(taps[0]), "CompleteStep");
  Settle();
  EXPECT_EQ(PostedSteps(), (std::vector<std::string>{"1 HOME", "2 HOME"}));
}

TEST_F(TutorialBaseTest, TappingTheObjectiveCompletesTheBubbleAsItsButtonDoes) {
  ServerAt(1);
  FourBubbles& scene = Scene();
  // Has to be set before Open, since LoadSteps copies it into the description of bubble 1.
  scene.objectiveOne = scene_->Find("Roster");
  FourBubbles& t = Open(scene);
  Settle();
  // Loading the bubble put a CompleteStep on the objective as well, with the same target step and
  // the same tutorial behind it. That is why a tap on the object acts like the button.
  auto* copy = scene.objectiveOne->GetBehaviour<CompleteStep>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Step, 2);
  EXPECT_EQ(copy->HomeTutorial.Get(), &t);
  ASSERT_TRUE(ui.Click("TutorialBlocksTest/Roster"));
  ui.Frames(1);
  EXPECT_EQ(t.StepLoaded, 2);
  EXPECT_TRUE(Shown(2));
  EXPECT_EQ(t.completed, 1);
}

TEST_F(TutorialBaseTest, ASkippedBubblePostsOnceAndTheNextShowsInTheSamePass) {
  // The server stands at the very bubble that is to be skipped. Its condition moves the tutorial
  // on to 3, and the single pass goes on to offer bubble 3, which now matches.
  ServerAt(2);
  FourBubbles& scene = Scene();
  scene.skipTwo = true;
  FourBubbles& t = Open(scene);
  EXPECT_EQ(t.passes, 1);
  EXPECT_EQ(t.StepLoaded, 3);
  EXPECT_FALSE(Shown(2));
  EXPECT_TRUE(Shown(3));
  Settle();
  // Both posts leave in the same frame, so the server may take them in either order.
  std::vector<std::string> posted = PostedSteps();
  std::sort(posted.begin(), posted.end());
  EXPECT_EQ(posted, (std::vector<std::string>{"1 HOME", "3 HOME"}));
}

TEST_F(TutorialBaseTest, TheBlockNamedStep10ShowsForValue8AtStep10) {
  ServerAt(10);
  FourBubbles& scene = Scene();
  // The fourth block is renamed so that it answers to Step10, whose value is 8 but whose number is
  // 10. The match with the server's step 10 has to use the number, and the next step is then 11.
  Block(4)->StepNumber = TutorialSteps::Step10;
  class TenBubbles : public FourBubbles {
   protected:
    void LoadSteps() override {
      ObjLoadStep d;
      d.Step = TutorialSteps::Step10;
      d.ButtonText = "ok";
      LoadBubble(d);
    }
  };
  // Sits beside the FourBubbles that Scene added; that one is not opened, so it loads no bubbles
  // here.
  auto& t = *scene.GetObject().AddBehaviour<TenBubbles>();
  Open(t);
  EXPECT_TRUE(Shown(4));
  ASSERT_NE(t.GetStepAction(8), nullptr);
  EXPECT_EQ(t.GetStepAction(8)->Step, 11);
}

TEST_F(TutorialBaseTest, AFramedBubbleGetsItsFrameThreeFramesLater) {
  ServerAt(3);
  FourBubbles& scene = Scene();
  scene.frameThree = true;
  Open(scene);
  Views::tutorial::SendToFront& lifted = *Block(3)->SendBlockToFront;
  // Two frames are still too early and the third creates the frame. Checking both sides pins the
  // delay exactly.
  ui.Frames(2);
  EXPECT_EQ(lifted.Border(), nullptr);
  ui.Frames(1);
  engine::Object* frame = lifted.Border();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Parent(), &lifted.GetObject());
  // One below the lifted element at 6, so the frame is drawn behind it and only its rim shows.
  EXPECT_EQ(Order(*frame), 5);
  EXPECT_EQ(frame->GetBehaviour<engine::Image>()->color, engine::Color::Rgba8(73, 232, 62));
  // The rectangles are compared one frame after the frame was created.
  ui.Frames(1);
  const engine::Rect element = engine::RectTransform::Of(lifted.GetObject()).WorldRect();
  const engine::Rect border = engine::RectTransform::Of(*frame).WorldRect();
  // The frame reaches 15 units past the element on each side, which adds 30 to width and height
  // and moves the origin by -15.
  EXPECT_FLOAT_EQ(border.w, element.w + 30);
  EXPECT_FLOAT_EQ(border.h, element.h + 30);
  EXPECT_FLOAT_EQ(border.x, element.x - 15);
  EXPECT_FLOAT_EQ(border.y, element.y - 15);
  // Sent back with its bubble: the frame goes too.
  ui.Click("TutorialBlocksTest/Tutorial/Step3/Bubble/ButtonContainer");
  ui.Frames(1);
  EXPECT_EQ(lifted.Border(), nullptr);
  EXPECT_EQ(Order(lifted.GetObject()), -1);
}

TEST_F(TutorialBaseTest, AFramedBubbleInBothLanguages) {
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    core::App::UserLanguage = language;
    ServerAt(3);
    FourBubbles& scene = Scene();
    scene.frameThree = true;
    Open(scene);
    // Long enough for the frame to appear and for the bubble to reach its full scale of 1, which
    // is checked before the picture is taken.
    ui.Frames(70);
    ASSERT_NE(Block(3)->SendBlockToFront->Border(), nullptr);
    EXPECT_FLOAT_EQ(Block(3)->ObjViewAdvicerBubble->GetObject().transform.localScale->x, 1);
    ASSERT_TRUE(UiDriver::Screenshot(std::string("tutorial_bubble_framed_") + language + ".png"));
    // The next language builds the same prefab under the same name, so the old copy goes first and
    // the paths lead to the new one.
    engine::DestroyImmediate(scene_);
    Settle();
  }
}

TEST_F(TutorialBaseTest, ABubbleWithoutAKeyShowsNoTextAndLogsNoMissingKey) {
  std::vector<std::string> missing;
  // Keeps just the messages that carry the missing-key suffix. The lambda refers to a local
  // vector, so the former sink has to be back in place before the test returns.
  engine::LogSink previous = engine::SetLogSink([&missing](engine::LogLevel, std::string_view m) {
    if (m.find(core::Language::Language::kMissingSuffix) != std::string_view::npos)
      missing.emplace_back(m);
  });
  ServerAt(4);
  FourBubbles& scene = Scene();
  scene.silentFour = true;
  Open(scene);
  Settle();
  engine::SetLogSink(std::move(previous));
  ASSERT_TRUE(Shown(4));
  EXPECT_EQ(Block(4)->ObjViewAdvicerBubble->BubbleText->Text(), "");
  // The composed texts of the bubbles before pass through as they stand, logged as the table has
  // no such key; the empty one is not looked up at all.
  for (const std::string& line : missing) EXPECT_NE(line.rfind(" --->", 0), 0u) << line;
}

TEST_F(TutorialBaseTest, ADoneTypeHidesEveryBlockAlsoWhenShownAgain) {
  ServerAt(2);
  FourBubbles& t = Open(Scene());
  ASSERT_TRUE(Shown(2));
  // The server stood at step 2, so bubble 1 was passed over and no action was made for it.
  EXPECT_EQ(t.GetStepAction(0), nullptr);
  Settle();
  // The status now says done, with a step past the last bubble. Opening the same object again must
  // hide bubble 2, which is still up from the first time.
  ServerAt(5, true);
  // Shown again (as from the view pool): the kept object posts nothing and shows nothing.
  Open(t);
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Shown(i)) << i;
  Settle();
  EXPECT_EQ(PostedSteps(), (std::vector<std::string>{"1 HOME"}));
}

TEST_F(TutorialBaseTest, SendToBackWithoutASendStillClearsItsOwnObject) {
  ServerAt(1);
  Scene();
  engine::Object& tile = *scene_->Find("Roster");
  tile.AddBehaviour<engine::Canvas>();
  tile.AddBehaviour<engine::ClickReceiver>();
  // Nothing was sent to the front before, so there is no earlier state to restore. The call still
  // removes the canvas and the click receiver, here added by the test itself, and leaves the
  // object active.
  tile.GetBehaviour<Views::tutorial::SendToFront>()->SendToBack();
  EXPECT_EQ(tile.GetBehaviour<engine::Canvas>(), nullptr);
  EXPECT_EQ(tile.GetBehaviour<engine::ClickReceiver>(), nullptr);
  EXPECT_TRUE(tile.ActiveSelf());
}

}  // namespace
