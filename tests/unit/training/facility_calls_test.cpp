// Upgrading a facility and finishing its upgrade, and spending condition items, against the
// test server: the forms sent, the slot the answer replaces, calls in flight together, and
// answers that do not read.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app_core/app.h"
#include "server/cache/cache_server_data.h"
#include "server/configs/urls.h"
#include "support/policy_road_fixture.h"
#include "training/repositories/condition_items_repository.h"
#include "training/repositories/facilities_repository.h"

namespace {

using repositories::facilities::UserFacilitiesRepository;
using repositories::facilities::objects::ObjFacilityStatus;
using repositories::ServerConexion::request::posts::ObjPostFinishImprovementLevel;
using repositories::ServerConexion::request::posts::ObjPostUpgradeLevel;
using Form = std::vector<std::pair<std::string, std::string>>;

// Sets the single field that these tests send; it travels as the form field "upgradeLevel".
ObjPostUpgradeLevel Upgrade(std::string code) {
  ObjPostUpgradeLevel body;
  body.UpgradeLevel = std::move(code);
  return body;
}

// Adds nothing to the fixture: the test server, the recorded requests and failures, and the
// helpers that pump the calls are inherited.
class FacilityCallsTest : public PolicyRoadTest {};

// Both upgrades answer with the status of the facilities, and each caller must get its own
// facility out of it. The second half then finishes the coach's upgrade, which needs the state
// that the first half left on the server.
TEST_F(FacilityCallsTest, TwoUpgradesInFlightEachReachTheirOwnCallerFromTheNewSlot) {
  auto& repo = UserFacilitiesRepository::Instance();
  // Taken after Instance(), which fills the slot, so the later comparison is with a loaded status
  // and shows that an answer has replaced it.
  const auto before = core::App::UserLevels;
  // A stale answer in the response cache is never used.
  repositories::ServerConexion::CacheServerData::Instance().CacheRequest(
      configs::Urls::UpgradeLevel(), Upgrade("coach").GetWwwForm(),
      engine::json::ParseOrThrow(R"({"status": true, "result": {}})"));
  // Keyed by the code that was asked for. If two answers were swapped, the LevelCode inside would
  // not match its key.
  std::map<std::string, ObjFacilityStatus> seen;
  for (const char* code : {"coach", "bank"})
    repo.Upgrade(Upgrade(code), [&seen, code](const ObjFacilityStatus& s) { seen[code] = s; });
  // Waits for two different keys, so both callbacks have run before the captured map is read.
  ASSERT_TRUE(RunUntil([&seen] { return seen.size() == 2; }));
  const auto sent = RequestsTo("/v1/user/level-upgrade");
  ASSERT_EQ(sent.size(), 2u);  // in the order they reached the server
  // The calls overlap and may arrive in either order; sorting the forms puts "bank" before "coach"
  // whatever happened.
  std::vector<Form> forms{sent[0].form, sent[1].form};
  std::sort(forms.begin(), forms.end());
  EXPECT_EQ(forms, (std::vector<Form>{{{"upgradeLevel", "bank"}}, {{"upgradeLevel", "coach"}}}));
  for (const char* code : {"coach", "bank"}) {
    EXPECT_EQ(seen[code].LevelCode, code);
    EXPECT_EQ(seen[code].Status, "IMPROVING") << code;
    EXPECT_GT(seen[code].RemainingTime, 0) << code;
  }
  EXPECT_NE(core::App::UserLevels, before);  // the answer that came last
  EXPECT_TRUE(policy_->failures.empty());

  std::optional<ObjFacilityStatus> finished;
  // Remembered before finishing, as the expected result is one level above this one and does not
  // depend on the level the server starts with.
  const int level = seen["coach"].Level;
  ObjPostFinishImprovementLevel finish;
  finish.UpgradeLevel = "coach";
  repo.FinishImprovement(finish, [&finished](const ObjFacilityStatus& s) { finished = s; });
  ASSERT_TRUE(RunUntil([&finished] { return finished.has_value(); }));
  // Finishing goes to a path of its own but sends the same single field as the upgrade.
  EXPECT_EQ(RequestsTo("/v1/user/buyLevelUpgrade").at(0).form, (Form{{"upgradeLevel", "coach"}}));
  EXPECT_EQ(finished->Level, level + 1);
  EXPECT_EQ(finished->Status, "NORMAL");
}

// A failed call must leave three things behind: the old slot, a callback that never ran, and
// exactly one recorded failure. A refusal keeps the server's own code, such as 140002; an answer
// that came with 200 but cannot be read is recorded with code 0.
TEST_F(FacilityCallsTest, ARefusedOrUnreadableAnswerKeepsTheSlotAndCallsNothing) {
  struct Case {
    const char* name;
    testserver::Override answer;
    int code;
  } cases[] = {
      {"refused",
       {400, R"({"status": false, "error": {"code": 140002, "message": "coins"}})"},
       140002},
      {"no result", {200, R"({"status": true})"}, 0},
      {"the facility missing", {200, R"({"status": true, "result": {"bank": {}}})"}, 0},
      {"a required member missing",
       {200, R"({"status": true, "result": {"coach": {"level": 4, "status": "IMPROVING"}}})"},
       0},
  };
  UserFacilitiesRepository::Instance();  // fills the slot
  for (const auto& c : cases) {
    // Setting the override again for the same path replaces the answer of the previous case.
    server_.SetOverride("POST", "/v1/user/level-upgrade", c.answer);
    // Emptied for each case, otherwise the count of one below would include earlier failures.
    policy_->failures.clear();
    const auto slot = core::App::UserLevels;
    bool called = false;
    UserFacilitiesRepository::Instance().Upgrade(
        Upgrade("coach"), [&called](const ObjFacilityStatus&) { called = true; });
    // There is no callback to wait for, so the calls are drained instead. This must also happen
    // before the end of the loop body, because the callback refers to a local of this pass.
    ASSERT_TRUE(Drain()) << c.name;
    EXPECT_FALSE(called) << c.name;
    EXPECT_EQ(core::App::UserLevels, slot) << c.name;
    ASSERT_EQ(policy_->failures.size(), 1u) << c.name;
    EXPECT_EQ(policy_->failures[0].Code, c.code) << c.name;
  }
}

TEST_F(FacilityCallsTest, SpendingItemsSendsTheBodysOrderAndEachAnswerReachesItsCall) {
  using repositories::conditionItems::ConditionItemsRepository;
  using repositories::conditionItems::PlayerConditions;
  using repositories::conditionItems::objects::ObjConditionsToHire;
  auto& repo = ConditionItemsRepository::Instance();
  // An entry appears once its callback has run, even if that callback brought no conditions. The
  // size therefore counts answers, and the inner optional tells whether there was something to
  // read.
  std::map<int, std::optional<PlayerConditions>> seen;
  for (int id : {1004, 1007}) {
    ObjConditionsToHire items;
    items.PlayersId = id;
    items.Injuries = 1;
    items.Morales = 0;
    items.Rests = 0;
    repo.ApplyItemsToPlayer(
        items, [&seen, id](const std::optional<PlayerConditions>& c) { seen[id] = c; }, {});
  }
  ASSERT_TRUE(RunUntil([&seen] { return seen.size() == 2; }));
  const auto sent = RequestsTo("/v1/user/applyConditionsToPlayer");
  ASSERT_EQ(sent.size(), 2u);
  // Both are in flight at once: they may reach the server in either order.
  const auto& first = sent[0].form.front().second == "1004" ? sent[0] : sent[1];
  // The form is a list of pairs, so this comparison checks the order as well as the values:
  // morales, rests, then injuries, although the code above sets injuries first.
  EXPECT_EQ(
      first.form,
      (Form{{"playersId", "1004"}, {"numMorales", "0"}, {"numRests", "0"}, {"numInjuries", "1"}}));
  // Asserted before the two optionals are dereferenced. Each player spent one item, so the
  // remaining need is the earlier one less 1.
  ASSERT_TRUE(seen[1004] && seen[1007]);
  EXPECT_EQ(seen[1004]->Injuries.StrikeItemsToComplete, 0);  // needed one
  EXPECT_EQ(seen[1007]->Injuries.StrikeItemsToComplete, 1);  // needed two

  // The body's order, not the record's: three different counts land under their own keys.
  ObjConditionsToHire mixed;
  mixed.PlayersId = 1001;
  mixed.Injuries = 3;
  mixed.Morales = 1;
  mixed.Rests = 2;
  // The call succeeds but its result holds no conditions, which separates an empty reading from a
  // failed request.
  server_.SetOverride("POST", "/v1/user/applyConditionsToPlayer",
                      {200, R"({"status": true, "result": {"none": 1}})"});
  // The outer optional says that the callback ran, the inner one is what it was given. With a
  // single optional, waiting for a callback that brings nothing would never end.
  std::optional<std::optional<PlayerConditions>> got;
  repo.ApplyItemsToPlayer(mixed, [&got](const std::optional<PlayerConditions>& c) { got = c; }, {});
  ASSERT_TRUE(RunUntil([&got] { return got.has_value(); }));
  // Two earlier requests of this test went to the same path, so the last one is the one to look
  // at.
  EXPECT_EQ(
      RequestsTo("/v1/user/applyConditionsToPlayer").back().form,
      (Form{{"playersId", "1001"}, {"numMorales", "1"}, {"numRests", "2"}, {"numInjuries", "3"}}));
  EXPECT_FALSE(got->has_value());  // a result that is no conditions object reads as none
}

}  // namespace
