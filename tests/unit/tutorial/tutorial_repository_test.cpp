#include "tutorial/tutorial_repository.h"

#include <gtest/gtest.h>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/json/json.h"
#include "support/store_test.h"

namespace {

using repositories::tutorial::TutorialRepository;

class TutorialRepositoryTest : public StoreTest {};

TEST_F(TutorialRepositoryTest, ReadsTheFirstEntryOfATypeWithDefaults) {
  core::App::Tutorial = engine::json::Parse(R"({"tutorialByType": [
      {"type": "SIGNUP", "step": 4, "stepsTotal": 14, "done": false},
      {"type": "HOME", "done": true},
      {"type": "SIGNUP", "step": 9, "done": true},
      {"type": "battles", "step": 2, "done": true}]})")
                            .value;
  const TutorialRepository& tutorial = TutorialRepository::Instance();
  struct Case {
    const char* type;
    bool done;
    int step;
  };
  for (const Case c : {Case{"SIGNUP", false, 4}, {"HOME", true, 0}}) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(tutorial.IsTutorialDone(c.type), c.done);
    EXPECT_EQ(tutorial.GetLastStepDone(c.type), c.step);
  }
  // Types match exactly: "BATTLES" is not the server's "battles".
  for (const char* missing : {"BATTLES", "REGULARSEASON", ""}) {
    SCOPED_TRACE(missing);
    EXPECT_THROW((void)tutorial.IsTutorialDone(missing), std::exception);
    EXPECT_THROW((void)tutorial.GetLastStepDone(missing), std::exception);
  }
  // Read afresh on every call.
  core::App::Tutorial =
      engine::json::Parse(R"({"tutorialByType": [{"type": "SIGNUP", "step": 14, "done": true}]})")
          .value;
  EXPECT_TRUE(tutorial.IsTutorialDone("SIGNUP"));
}

}  // namespace
