// Whatever escapes game code into the frame ends the loading it belonged to and shows the error
// pop-up, once per showing of the screen; the screen stays, the back key closes the pop-up and
// then leaves it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app_core/exceptions/exceptions.h"
#include "engine/behaviour/registry.h"
#include "engine/resource/template.h"
#include "support/kit_fixture.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using repositories::ServerConexion::ErrorPopUpLauncher;
using repositories::ServerConexion::ServerErrorException;

// The numeric values are used twice: written into the template as Kind and as an index into the
// names of SourceName. A timed call is 2, so the template holds "Kind": 2 and the test is named
// TimedCall. A new source has to be added at the same position in both lists.
enum Source { kEveryFrame, kRoutine, kTimedCall, kScreenFill, kButtonAction, kCodedFailure };

// Throws again on each update, which is what shows that a repeated failure opens one pop-up and
// does not reopen a closed one.
class ThrowsEveryFrame : public engine::Behaviour {
 protected:
  void Update() override { throw core::exceptions::DependencesNotLoadedException("Roster"); }
};

class FailingAction : public core::ActionBase {
 protected:
  void OnClickAction() override { throw std::logic_error("no such player"); }
};

// A screen that opens the loading overlay for two steps and fails the way Kind says.
class FailingScreen : public core::ViewBase {
 public:
  // Filled from the template's fields through the macro below. It is an int because the template
  // carries the enum as a plain number.
  int Kind = 0;
  ENGINE_FIELDS_WITH_BASE(core::ViewBase, Kind)

 protected:
  // The button case returns before the overlay opens, since its loading starts with the tap
  // through EnableLoading. In the other cases two steps are announced and none is completed, so
  // the overlay can close only through the handling of the failure.
  void OnEnableView() override {
    if (Kind == kButtonAction) return;
    core::Loading::Open(1);
    core::Loading::SetSteps(2);
    switch (Kind) {
      case kEveryFrame:
        GetObject().AddBehaviour<ThrowsEveryFrame>();
        break;
      case kRoutine:
        StartRoutine(Fail());
        break;
      case kTimedCall:
        // The exception leaves a callback that runs 0.1 s later, when OnEnableView has long
        // returned.
        Invoke([] { throw std::runtime_error("late answer"); }, 0.1);
        break;
      case kScreenFill:
        // This one is thrown inside OnEnableView itself, while the screen is still being filled,
        // so the case needs no break.
        throw std::out_of_range("sprite 9 of 4");
      case kCodedFailure:
        StartRoutine(FailWithCode());
        break;
    }
  }

 private:
  engine::Routine Fail() {
    // Waiting a frame first makes the exception surface when the routine is resumed, and not
    // inside the StartRoutine call in OnEnableView.
    co_await engine::NextFrame{};
    throw std::runtime_error("bad record");
  }
  engine::Routine FailWithCode() {
    co_await engine::NextFrame{};
    // The code ends up in the name of the pop-up, Error-110001. The exceptions without a code are
    // expected under Error-0.
    throw ServerErrorException(110001);
  }
};

struct Case {
  Source source;
  const char* popUp;
};

class UncaughtFailureTest : public kit_test::KitTest {
 protected:
  // Builds the screen around the numeric Kind and registers it under the name "roster". It has to
  // run before LoadScene asks for that name.
  static void AddFailingScreen(Source source) {
    const std::string text = R"({"name": "roster", "rect": {"stretch": true},
      "components": [{"type": "tests.FailingScreen", "fields": {"Kind": )" +
                             std::to_string(source) + R"(}}],
      "children": [{"name": "Go", "rect": {"size": [500, 140], "position": [0, -300]},
        "components": [{"type": "Image", "fields": {"color": "#E8702A"}},
                       {"type": "tests.FailingAction", "fields": {"EnableLoading": true}}]}]})";
    core::links::ScreenTemplates().push_back(engine::Templates::FromText("tests/roster", text));
  }

  static int PopUps() {
    int count = 0;
    // rfind with position 0 matches only at the start of the name, so this is a prefix test. Its
    // result, true or false, adds 1 or 0.
    for (engine::Object* o : engine::Roots()) count += o->Name().rfind("Error-", 0) == 0;
    return count;
  }
};

// Gives each case a readable name in place of its index. GoogleTest needs these names to be unique
// and made of letters, digits or underscores.
std::string SourceName(const ::testing::TestParamInfo<Case>& info) {
  static const char* const names[] = {"EveryFrame", "Routine",      "TimedCall",
                                      "ScreenFill", "ButtonAction", "CodedFailure"};
  return names[info.param.source];
}

class UncaughtFailureSources : public UncaughtFailureTest,
                               public ::testing::WithParamInterface<Case> {};

TEST_P(UncaughtFailureSources, CloseTheOverlayAndShowOnePopUp) {
  const Case c = GetParam();
  // Home is shown first so that the back key has a screen to return to at the end.
  ShowScreen("home");
  AddFailingScreen(c.source);
  core::SceneHelper::LoadScene("roster");
  ui.Frames(2);
  if (c.source == kButtonAction) {
    ASSERT_TRUE(ui.Click("View/Go"));
  }
  ui.Frames(30);  // the timed call is due after 0.1 s; the every-frame failure keeps failing
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_EQ(PopUps(), 1);
  EXPECT_NE(ui.Find(c.popUp), nullptr);
  EXPECT_TRUE(ErrorPopUpLauncher::IsOpen());
  EXPECT_EQ(Scene(), "roster");
  // Back closes the pop-up first; the failure, raised again in this showing of the screen, does
  // not reopen it, so the next press leaves.
  ui.PressBack();
  // Thirty more frames give the every-frame source many chances to throw again with the pop-up
  // closed, and the count must still be 0.
  ui.Frames(30);
  EXPECT_EQ(PopUps(), 0);
  EXPECT_EQ(Scene(), "roster");
  ui.PressBack();
  ui.Frames(2);
  EXPECT_EQ(Scene(), "home");
  EXPECT_EQ(PopUps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sources, UncaughtFailureSources,
                         ::testing::Values(Case{kEveryFrame, "Error-0"}, Case{kRoutine, "Error-0"},
                                           Case{kTimedCall, "Error-0"},
                                           Case{kScreenFill, "Error-0"},
                                           Case{kButtonAction, "Error-0"},
                                           Case{kCodedFailure, "Error-110001"}),
                         SourceName);

TEST_F(UncaughtFailureTest, AMissingSlotShowsTheTablesMessage) {
  ShowScreen("home");
  // The failing behaviour sits on an object of its own outside the screen, so the pop-up does not
  // depend on a failing view or on an open overlay.
  engine::Object* reader = engine::Object::Create("Reader");
  reader->AddBehaviour<ThrowsEveryFrame>();
  ui.Frames(3);
  EXPECT_EQ(ui.Read("GeneralPopUp/Window/PopupContent/GeneralTextContent/MessageText"),
            "Server error. Problems retrieving information");
  EXPECT_EQ(PopUps(), 1);
  // Stops the exceptions before the test ends. The destruction is queued, so one more frame is run
  // to carry it out.
  engine::Destroy(reader);
  ui.Frames(1);
}

}  // namespace

// These names are the "type" strings of the roster template. ThrowsEveryFrame is added directly
// from code in the tests above.
ENGINE_REGISTER_BEHAVIOUR(ThrowsEveryFrame, "tests.ThrowsEveryFrame")
ENGINE_REGISTER_BEHAVIOUR(FailingAction, "tests.FailingAction")
ENGINE_REGISTER_BEHAVIOUR(FailingScreen, "tests.FailingScreen")
