/*
 * Checks how the tutorial status is read and how finished steps are posted. The first fixture
 * parses JSON straight into the slot core::App::Tutorial and looks entries up by type, with each
 * lookup reading the slot afresh. The second runs against a test server: an empty slot is filled
 * by a GET, and a good answer to a post replaces the slot before the callback runs. A refused or
 * malformed answer leaves the slot as it was and drops the callback.
 */
#include "tutorial/tutorial_repository.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/json/json.h"
#include "support/policy_road_fixture.h"
#include "support/store_test.h"

namespace {

using core::exceptions::InvalidConversionException;
using core::exceptions::MissingValueException;
using repositories::tutorial::IsTutorialDoneOrUnlisted;
using repositories::tutorial::ObjTutorialStatus;
using repositories::tutorial::TutorialFiller;
using repositories::tutorial::TutorialRepository;
using Pairs = std::vector<std::pair<std::string, std::string>>;

class TutorialRepositoryTest : public StoreTest {};

TEST_F(TutorialRepositoryTest, ReadsEachEntryWithItsDefaults) {
  struct Case {
    const char* entry;
    const char* type;
    int step;
    int total;
    bool done;
  };
  // A field that is absent and one that is null read alike: empty text, 0 or false. Even an empty
  // object counts as an entry, so the list still has one element.
  for (const Case c : {
           Case{R"({"type": "SIGNUP", "step": 4, "stepsTotal": 14, "done": true})", "SIGNUP", 4, 14,
                true},
           {R"({"type": "HOME"})", "HOME", 0, 0, false},
           {R"({"step": 3, "done": true})", "", 3, 0, true},
           {R"({"type": null, "step": null, "stepsTotal": null, "done": null})", "", 0, 0, false},
           {R"({})", "", 0, 0, false},
       }) {
    SCOPED_TRACE(c.entry);
    const auto statuses = TutorialFiller::FillTypesStatuses(
        engine::json::ParseOrThrow(std::string(R"({"tutorialByType": [)") + c.entry + "]}"));
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0].Type, c.type);
    EXPECT_EQ(statuses[0].Step, c.step);
    EXPECT_EQ(statuses[0].StepsTotal, c.total);
    EXPECT_EQ(statuses[0].Done, c.done);
  }
  // Defaults apply within an entry but not to the list itself. A missing list, an object in its
  // place and a root that is an array are each an error.
  for (const char* broken : {R"({})", R"({"tutorialByType": {}})", R"([])"}) {
    SCOPED_TRACE(broken);
    EXPECT_THROW(TutorialFiller::FillTypesStatuses(engine::json::ParseOrThrow(broken)),
                 InvalidConversionException);
  }
}

TEST_F(TutorialRepositoryTest, GetByTypeTakesTheFirstExactMatch) {
  core::App::Tutorial = engine::json::ParseOrThrow(R"({"tutorialByType": [
      {"type": "SIGNUP", "step": 4, "stepsTotal": 14, "done": false},
      {"type": "HOME", "done": true},
      {"type": "SIGNUP", "step": 9, "done": true},
      {"type": "battles", "step": 2, "done": true}]})");
  const TutorialRepository& tutorial = TutorialRepository::Instance();
  // Two entries share this type and differ in step and done flag. Step 4 and not done show that
  // the first was taken, whereas the later one would give 9 and done.
  const ObjTutorialStatus signup = tutorial.GetByType(TutorialRepository::TypeSignup);
  EXPECT_EQ(signup.Step, 4);
  EXPECT_EQ(signup.StepsTotal, 14);
  EXPECT_FALSE(signup.Done);
  EXPECT_TRUE(tutorial.IsTutorialDone(TutorialRepository::TypeHome));
  // The HOME entry has no step, so the default 0 comes back although the type is marked done.
  EXPECT_EQ(tutorial.GetLastStepDone(TutorialRepository::TypeHome), 0);
  // Exact and case-sensitive: "BATTLES" is not the server's "battles"; the empty type no entry.
  for (std::string_view missing : {TutorialRepository::TypeBattles,
                                   TutorialRepository::TypeRegularSeason, std::string_view{}}) {
    SCOPED_TRACE(missing);
    EXPECT_THROW((void)tutorial.GetByType(missing), MissingValueException);
    EXPECT_THROW((void)tutorial.IsTutorialDone(missing), MissingValueException);
    EXPECT_THROW((void)tutorial.GetLastStepDone(missing), MissingValueException);
  }
  // The callers that must go on read an unlisted type as done, a listed one as it stands.
  EXPECT_TRUE(IsTutorialDoneOrUnlisted(TutorialRepository::TypeBattles, "test"));
  EXPECT_FALSE(IsTutorialDoneOrUnlisted(TutorialRepository::TypeSignup, "test"));
  // Read afresh on every call; a status that does not read still raises to them.
  core::App::Tutorial = engine::json::ParseOrThrow(
      R"({"tutorialByType": [{"type": "SIGNUP", "step": 14, "done": true}]})");
  EXPECT_TRUE(tutorial.IsTutorialDone(TutorialRepository::TypeSignup));
  // The list itself is missing here, which is a different case from a type that is not in it. The
  // fallback to done covers the second case and lets the conversion error through.
  core::App::Tutorial = engine::json::ParseOrThrow(R"({"steps": []})");
  EXPECT_THROW((void)IsTutorialDoneOrUnlisted(TutorialRepository::TypeHome, "test"),
               InvalidConversionException);
}

class TutorialRoadTest : public PolicyRoadTest {
 protected:
  static TutorialRepository::ObjPostTutorialStep Step(int step, std::string_view type) {
    TutorialRepository::ObjPostTutorialStep body;
    body.Step = step;
    body.Type = std::string(type);
    return body;
  }
  // Reads the slot at the moment of the call, so a callback can use it to see what was stored
  // before it ran.
  static bool SignUpDone() {
    return TutorialRepository::Instance().IsTutorialDone(TutorialRepository::TypeSignup);
  }
};

// The lookup returns a value although the slot was empty, so it has to fetch the status and wait
// for it within the call. One GET is expected for it.
TEST_F(TutorialRoadTest, AnEmptySlotIsReloadedByTheFirstLookUp) {
  ASSERT_FALSE(core::App::Tutorial);
  EXPECT_TRUE(TutorialRepository::Instance().IsTutorialDone(TutorialRepository::TypeHome));
  EXPECT_EQ(RequestsTo("/v1/user/tutorial").size(), 1u);
  EXPECT_EQ(RequestsTo("/v1/user/tutorial")[0].method, "GET");
}

TEST_F(TutorialRoadTest, EachPostReachesItsOwnCallback) {
  core::App::Tutorial = engine::json::ParseOrThrow(R"({"tutorialByType": [
      {"type": "SIGNUP", "step": 14, "stepsTotal": 14, "done": false}]})");
  // The sign-up post with its callback is answered late; the home post without one goes by it.
  testserver::Override late;
  // The delay applies to one request and keeps the normal answer. The sign-up post uses it up, so
  // the two home posts that follow are answered at once.
  late.delay_ms = 600;
  late.times = 1;
  late.delay_only = true;
  server_.SetOverride("POST", "/v1/user/tutorial", late);
  std::vector<std::string> ran;
  bool doneWhenEnded = false;
  TutorialRepository::Instance().PostStepToLoad(Step(15, TutorialRepository::TypeSignup), [&] {
    ran.push_back("end");
    // The slot started with sign-up not done. Reading true here means the answer was stored before
    // the callback was called.
    doneWhenEnded = SignUpDone();
  });
  // Waits until the server has the sign-up post. Without this a home post could arrive first and
  // take the single delay, which would turn the expected order around.
  ASSERT_TRUE(RunUntil([this] { return !RequestsTo("/v1/user/tutorial").empty(); }));
  TutorialRepository::Instance().PostStepToLoad(Step(2, TutorialRepository::TypeHome), nullptr);
  TutorialRepository::Instance().PostStepToLoad(Step(3, TutorialRepository::TypeHome),
                                                [&] { ran.push_back("home"); });
  ASSERT_TRUE(Drain());
  EXPECT_TRUE(policy_->failures.empty());
  // Each callback once, the late one last; the answer replaced the slot before it ran.
  EXPECT_EQ(ran, (std::vector<std::string>{"home", "end"}));
  EXPECT_TRUE(doneWhenEnded);
  const auto posts = RequestsTo("/v1/user/tutorial");
  ASSERT_EQ(posts.size(), 3u);
  // The fields are compared as an ordered list, so step has to come before type in the form.
  EXPECT_EQ(posts[0].form, (Pairs{{"step", "15"}, {"type", "SIGNUP"}}));
  // The same post again goes to the server again: step posts are never answered from the cache.
  TutorialRepository::Instance().PostStepToLoad(Step(3, TutorialRepository::TypeHome), nullptr);
  ASSERT_TRUE(Drain());
  // Three posts from before plus the repeated one.
  EXPECT_EQ(RequestsTo("/v1/user/tutorial").size(), 4u);
}

TEST_F(TutorialRoadTest, ARefusedOrBrokenAnswerKeepsTheSlotAndRunsNoCallback) {
  const char* kept = R"({"tutorialByType": [{"type": "SIGNUP", "step": 3, "done": false}]})";
  struct Case {
    int status;
    const char* body;
  };
  // The first case is refused by its status code. The second arrives as a success, but its result
  // is an array where the status object belongs, so it fails while being read.
  for (const Case c : {Case{400, R"({"status": false, "error": {"code": 9, "message": "no"}})"},
                       {200, R"({"status": true, "result": [1, 2]})"}}) {
    SCOPED_TRACE(c.body);
    core::App::Tutorial = engine::json::ParseOrThrow(kept);
    // Each case expects exactly one reported failure, so those of the case before must not be
    // counted.
    policy_->failures.clear();
    server_.SetOverride("POST", "/v1/user/tutorial",
                        {.status = c.status, .body = c.body, .times = 1});
    bool ran = false;
    TutorialRepository::Instance().PostStepToLoad(Step(4, TutorialRepository::TypeSignup),
                                                  [&] { ran = true; });
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(ran);
    EXPECT_EQ(policy_->failures.size(), 1u);
    // Step 4 was posted, yet the last step done is still 3: the slot changes with a good answer,
    // not with the sending.
    EXPECT_EQ(TutorialRepository::Instance().GetLastStepDone(TutorialRepository::TypeSignup), 3);
  }
}

}  // namespace
