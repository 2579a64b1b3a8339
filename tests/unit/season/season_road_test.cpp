// The season and condition requests against the test game server: the day schedule's two
// shapes and its answers out of order, and spending condition items on a player.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app_core/utilities/date_helper.h"
#include "season/next_match/apply_conditions.h"
#include "season/next_match/preparation.h"
#include "season/repositories/scheduler_repository.h"
#include "support/policy_road_fixture.h"
#include "training/repositories/condition_items_repository.h"
#include "training/repositories/training_repository.h"

namespace {

using core::utilities::DateHelper;
using repositories::scheduler::ObjDateGame;
using repositories::scheduler::SchedulerRepository;
using repositories::ServerConexion::request::posts::ObjPostSchedulerDate;

class SeasonRoadTest : public PolicyRoadTest {
 protected:
  // The callback keeps a reference to the list, so the list must outlive the request. Answers are
  // appended, not replaced, so the size tells how many callbacks ran.
  void AskDay(const std::string& day, std::vector<std::vector<ObjDateGame>>& answers) {
    ObjPostSchedulerDate body;
    body.DateToGetMatches = day;
    SchedulerRepository::Instance().GetDateMatches(
        body, [&answers](const std::vector<ObjDateGame>& m) { answers.push_back(m); });
  }
  // The server's calendar days, by its own clock.
  static std::string Day(int fromToday) {
    // Taken from the system clock and marked as UTC, not from the app's own date helper, so that
    // an offset or shift in the app's time cannot move the day asked for.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    const core::utilities::DateTime today{now.count(), core::utilities::DateTimeKind::Utc};
    // The first ten characters of the date-time text are the day, as in 2030-03-04.
    return core::utilities::ObjText(today.AddDays(fromToday)).substr(0, 10);
  }
};

// Yesterday comes back as a list of played matches and today as one empty record, and both reach
// the callback as a list.
TEST_F(SeasonRoadTest, DaySchedulesAndTheEmptyDay) {
  std::vector<std::vector<ObjDateGame>> answers;
  AskDay(Day(-1), answers);
  ASSERT_TRUE(Drain());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].size(), 4u);  // eight clubs: four matches a day
  // A total above 0 is what marks a match as played, so this shows that yesterday's matches have
  // been simulated.
  for (const auto& m : answers[0]) EXPECT_GT(m.HomeScore + m.AwayScore, 0);
  EXPECT_EQ(RequestsTo("/v1/user/scheduler").back().form,
            (std::vector<std::pair<std::string, std::string>>{{"date", Day(-1)}}));

  AskDay(Day(0), answers);  // no match today: the single-object answer
  ASSERT_TRUE(Drain());
  ASSERT_EQ(answers.size(), 2u);
  // The empty day is a list of one record without teams, not an empty list, so a screen must look
  // into the record and not at the size.
  ASSERT_EQ(answers[1].size(), 1u);
  EXPECT_EQ(answers[1][0].HomeTeamNameText, "");
  EXPECT_EQ(answers[1][0].HomeUsersTeamsId, 0);
}

// Two days are asked in a row and the first is answered last. The older answer must be dropped
// without its callback being run, or the screen would show a day the player has already left.
TEST_F(SeasonRoadTest, OnlyTheLatestDayReachesTheScreen) {
  testserver::Override late;
  late.body = R"({"status": true, "result": [{"date": "2001-01-01 20:00:00",
      "game_simulations_id": 1, "home": "Late", "home_score": 0, "home_users_team_id": 1,
      "away": "Late", "away_score": 0, "away_users_team_id": 2, "gameOrderConfig": null}]})";
  late.delay_ms = 600;
  // The slow answer is used once, so the second request gets the server's real schedule.
  late.times = 1;
  server_.SetOverride("POST", "/v1/user/scheduler", late);
  std::vector<std::vector<ObjDateGame>> answers;
  AskDay(Day(-2), answers);  // answered late
  // The first request must have reached the server before the second is sent; otherwise the second
  // could take the one slow answer and the test would check the wrong order.
  ASSERT_TRUE(RunUntil([this] { return !RequestsTo("/v1/user/scheduler").empty(); }));
  AskDay(Day(-1), answers);
  ASSERT_TRUE(Drain());
  // One answer for two requests: the late one was received but not passed on.
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_FALSE(answers[0].empty());
  EXPECT_NE(answers[0][0].HomeTeamNameText, "Late");
  // The match date is held in local time, so it goes back to UTC before its day is compared with
  // the server's day.
  EXPECT_EQ(core::utilities::ObjText(DateHelper::ToUtc(answers[0][0].DateTime)).substr(0, 10),
            Day(-1));
}

// The same call is made for a player the server accepts and for one it refuses. Exactly one of the
// two callbacks must run, and the request must have the same form in both cases.
TEST_F(SeasonRoadTest, SpendingItemsOnAPlayer) {
  using repositories::conditionItems::ConditionItemsRepository;
  auto& repo = ConditionItemsRepository::Instance();
  const std::int32_t injured = 1007;
  // Read before anything is spent, since the check after the accepted request compares against it.
  const std::int32_t needed = repo.GetInjuriesNeededForPlayer(injured);
  ASSERT_GT(needed, 0);
  // A player listed twice is counted once, and the ids 1 and 0 add nothing, so the sum equals the
  // need of the one injured player.
  EXPECT_EQ(repo.GetInjuriesNeededForPlayers({injured, injured, 1, 0}), needed);
  EXPECT_EQ(repo.GetInjuriedPlayersCount({injured, 1001}), 1);

  struct Case {
    std::int32_t player;
    bool ok;
  };
  for (const Case c : {Case{.player = injured, .ok = true}, Case{.player = 424242, .ok = false}}) {
    SCOPED_TRACE(c.player);
    // Stays empty unless the success callback runs, so having a value is itself the proof of
    // success.
    std::optional<repositories::conditionItems::PlayerConditions> got;
    bool failed = false;
    repositories::conditionItems::objects::ObjConditionsToHire items;
    items.PlayersId = c.player;
    items.Injuries = 1;
    repo.ApplyItemsToPlayer(
        items, [&got](const auto& conditions) { got = conditions; }, [&failed] { failed = true; });
    ASSERT_TRUE(Drain());
    EXPECT_EQ(failed, !c.ok);
    EXPECT_EQ(got.has_value(), c.ok);
    if (c.ok) {
      // One item was spent, so the answer must show a need lower by exactly one.
      EXPECT_EQ(got->Injuries.StrikeItemsToComplete, needed - 1);
    }
    // The counts that were not set are sent as 0 and not left out, and the request goes out for
    // the unknown player too: the refusal is the server's, not a check made beforehand.
    EXPECT_EQ(
        RequestsTo("/v1/user/applyConditionsToPlayer").back().form,
        (std::vector<std::pair<std::string, std::string>>{{"playersId", std::to_string(c.player)},
                                                          {"numMorales", "0"},
                                                          {"numRests", "0"},
                                                          {"numInjuries", "1"}}));
  }
  EXPECT_EQ(policy_->failures.size(), 1u);  // the refusal took the default road first
}

TEST_F(SeasonRoadTest, PlayersTrainedToday) {
  const auto trained = repositories::gym::TrainingRepository::Instance().GetTrainingPlayers();
  EXPECT_EQ(trained.size(), 2u);
}

// Treating the line-up: skipped slots, one request per player in need, the flag only when all
// succeeded. The club owns two treatments and 1004 needs one, 1007 two: one of them is refused.
TEST_F(SeasonRoadTest, TreatingTheLineUp) {
  using repositories::conditionItems::ConditionItemsRepository;
  using Views::regularSeason::AppliedConditions;
  using Views::regularSeason::ApplyConditions;
  // Mixes the cases a line-up can hold: empty slots as 0 and -1, a player who needs nothing, an
  // unknown id and two injured players.
  const std::vector<std::int32_t> lineUp = {0, 1001, 424242, 1004, 1007, -1};
  // Pairs of player and items needed, in line-up order, with those who need nothing left out.
  EXPECT_EQ(ApplyConditions::Needs("injuries", lineUp),
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{1004, 1}, {1007, 2}}));
  // The applied flags are shared by the whole program, so they are cleared here and again at the
  // end to keep tests from affecting one another.
  AppliedConditions::Clear();
  std::vector<bool> done;
  // The need is 1 + 2 = 3 against a stock of two, so the requests cannot both succeed. The
  // callback runs once for the whole line-up, with true only if none was refused.
  ApplyConditions::Apply("injuries", lineUp, [&done](bool all) { done.push_back(all); });
  ASSERT_TRUE(Drain());
  EXPECT_EQ(done, std::vector<bool>{false});
  EXPECT_FALSE(AppliedConditions::InjuriesApplied);
  // One request for 1004 and one for 1007. A refusal does not hold back the other, and the skipped
  // slots send nothing.
  EXPECT_EQ(RequestsTo("/v1/user/applyConditionsToPlayer").size(), 2u);
  // The answers may come in either order: whichever came second found the stock short.
  auto& items = ConditionItemsRepository::Instance();
  // The inequality of two conditions works as an exclusive or: exactly one of the two players is
  // healed, whichever it was.
  EXPECT_NE(items.GetInjuriesNeededForPlayer(1004) == 0,
            items.GetInjuriesNeededForPlayer(1007) == 0);
  EXPECT_EQ(policy_->failures.size(), 1u);

  // A later round for another condition is judged on its own: it ends with true and sets its flag
  // although the injuries round failed.
  ApplyConditions::Apply("morales", {1001, 1007}, [&done](bool all) { done.push_back(all); });
  ASSERT_TRUE(Drain());
  EXPECT_EQ(done, (std::vector<bool>{false, true}));
  EXPECT_TRUE(AppliedConditions::MoralesApplied);
  AppliedConditions::Clear();
}

// One player's treatment sends his three counts in one request, and nothing at all when there
// is nothing to spend.
TEST_F(SeasonRoadTest, OnePlayersTreatmentIsOneRequestOrNone) {
  using Views::regularSeason::ApplyConditions;
  // Both callbacks raise the same counter, so a final value of 1 shows that the empty treatment
  // ran neither and the real one ran just one of them.
  int answered = 0;
  // With three zeros the call returns false at once, and the caller must not wait for a callback.
  EXPECT_FALSE(ApplyConditions::ApplyPlayerTreatment(
      1001, 0, 0, 0, [&answered] { ++answered; }, [&answered] { ++answered; }));
  // Mind the order of the arguments: the first count after the player goes out as numRests and the
  // second as numMorales, so 2, 1, 0 is sent as two rests, one morale and no injuries.
  EXPECT_TRUE(ApplyConditions::ApplyPlayerTreatment(
      1001, 2, 1, 0, [&answered] { ++answered; }, [&answered] { ++answered; }));
  ASSERT_TRUE(Drain());
  EXPECT_EQ(answered, 1);
  const auto sent = RequestsTo("/v1/user/applyConditionsToPlayer");
  // Both calls are covered by this count, so the one request seen belongs to the second call and
  // carries its three counts together.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(
      sent[0].form,
      (std::vector<std::pair<std::string, std::string>>{
          {"playersId", "1001"}, {"numMorales", "1"}, {"numRests", "2"}, {"numInjuries", "0"}}));
}

}  // namespace
