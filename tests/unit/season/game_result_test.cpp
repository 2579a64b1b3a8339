// Game results: the readers' rules and the two requests against the test server (cache, callers,
// broken answers).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_core/exceptions/exceptions.h"
#include "engine/json/json.h"
#include "engine/time/time.h"
#include "season/repositories/game_result_filler.h"
#include "season/repositories/game_simulation_repository.h"
#include "server/loaders/server_error_policy.h"
#include "support/server_road_fixture.h"

using repositories::regularSeason::GamePlayByPlayFiller;
using repositories::regularSeason::GameResultFiller;
using repositories::regularSeason::GameSimulationRepository;
using repositories::regularSeason::objects::ObjGameBoxScore;
using repositories::regularSeason::objects::ObjGameSumary;
using repositories::ServerConexion::ServerErrorPolicy;
using repositories::ServerConexion::request::ObjError;
using repositories::ServerConexion::request::posts::ObjPostGameBoxScore;
using repositories::ServerConexion::request::posts::ObjPostGameSumary;

namespace {

// Requests go through GameSimulationRepository to the fixture's test server, and the fixture's
// Summary and BoxScore turn the callback into an optional that stays empty if it never ran. Errors
// end up in this policy, which the fixture installs for the length of a test, so a test can check
// both the missing callback and the reported failure. Requests are drained before their results
// are read. The reader tests skip the server and hand JSON straight to the fillers.
class RecordingPolicy : public ServerErrorPolicy {
 public:
  void DefaultRequestKo(const ObjError& error) override { failures.push_back(error); }
  // Not recorded, so failures holds only what came through DefaultRequestKo.
  bool AchievementsRequestKo(const ObjError&) override { return true; }
  // Kept in a list of its own, so a test can tell by which of the two routes an error arrived.
  void HandlerFailure(const ObjError& error, const std::exception&) override {
    handlerFailures.push_back(error);
  }
  std::vector<ObjError> failures;
  std::vector<ObjError> handlerFailures;
};

class GameResultTest : public ServerRoadTest {
 protected:
  // The policy goes in after the base has been set up and comes out before the base is torn down.
  // The fixture keeps its own shared pointer, through which the tests read the lists.
  void SetUp() override {
    ServerRoadTest::SetUp();
    policy_ = std::make_shared<RecordingPolicy>();
    ServerErrorPolicy::SetCurrent(policy_);
  }
  void TearDown() override {
    ServerErrorPolicy::SetCurrent(nullptr);
    ServerRoadTest::TearDown();
  }

  // The callback writes to a local variable by reference, so the requests must be drained before
  // this returns. An empty result means that the callback never ran, whether the request failed or
  // the answer was refused.
  std::optional<ObjGameSumary> Summary(int game) {
    std::optional<ObjGameSumary> got;
    ObjPostGameSumary body;
    body.GameSimulationId = game;
    GameSimulationRepository::Instance().GetGameSumary(body,
                                                       [&got](const ObjGameSumary& s) { got = s; });
    EXPECT_TRUE(Drain());
    return got;
  }
  // Works as Summary() does, for the box score request.
  std::optional<ObjGameBoxScore> BoxScore(int game) {
    std::optional<ObjGameBoxScore> got;
    ObjPostGameBoxScore body;
    body.GameSimulationId = game;
    GameSimulationRepository::Instance().GetBoxScore(body,
                                                     [&got](const ObjGameBoxScore& b) { got = b; });
    EXPECT_TRUE(Drain());
    return got;
  }

  std::shared_ptr<RecordingPolicy> policy_;
};

TEST_F(GameResultTest, SummariesByTheRules) {
  const auto overtime = Summary(5901);
  ASSERT_TRUE(overtime);
  EXPECT_EQ(overtime->LocalScore, 98);
  EXPECT_EQ(overtime->VisitorScore, 95);
  ASSERT_EQ(overtime->Overtime.size(), 1u);
  EXPECT_EQ(overtime->Overtime[0].LocalScore, 12);
  EXPECT_EQ(overtime->Overtime[0].VisitorScore, 9);
  // Both names shortened: "Reriv Hoopers" has 13 characters.
  EXPECT_EQ(overtime->LocalTeamName, "R. Hoopers");
  // The first word shrinks to its initial and a dot. The box score of the same game keeps
  // "Northside Knights".
  EXPECT_EQ(overtime->VisitorTeamName, "N. Knights");
  EXPECT_EQ(overtime->GetIntByName("Q1ScoreVisitorTeam"), 22);
  EXPECT_EQ(overtime->GetIntByName("Q4ScoreLocalTeam"), 20);
  // A name that matches no field gives 0 instead of an error.
  EXPECT_EQ(overtime->GetIntByName("Q5ScoreLocalTeam"), 0);

  const auto regulation = Summary(5902);
  ASSERT_TRUE(regulation);
  EXPECT_TRUE(regulation->Overtime.empty());
  EXPECT_EQ(regulation->LocalScore, 85);  // sent as the text "85"

  const auto four = Summary(5903);
  ASSERT_TRUE(four);
  // The reader keeps all four periods and does not stop at three. The size is asserted first
  // because index 3 is read next.
  ASSERT_EQ(four->Overtime.size(), 4u);
  EXPECT_EQ(four->Overtime[3].LocalScore, 9);
  EXPECT_EQ(four->Overtime[3].VisitorScore, 7);
  EXPECT_TRUE(policy_->failures.empty());
}

TEST_F(GameResultTest, ReaderConversions) {
  core::App::TeamInfo = engine::json::ParseOrThrow(R"({"teamName": "x", "teamId": 1})");
  // Most of a summary's fields are absent here, and FillSummary still returns one.
  auto summary = engine::json::ParseOrThrow(
      R"({"localScore": "abc", "visitorScore": null, "overTime": null, "localTeamName": null})");
  ObjGameSumary s = GameResultFiller::FillSummary(summary);
  // Text that is no number and null both become 0. A null name becomes empty text, and null
  // overtime an empty list.
  EXPECT_EQ(s.LocalScore, 0);
  EXPECT_EQ(s.VisitorScore, 0);
  EXPECT_EQ(s.LocalTeamName, "");
  EXPECT_TRUE(s.Overtime.empty());

  auto play = engine::json::ParseOrThrow(
      R"({"playNumber": 7, "clock": 733, "scoreLocal": "21", "scoreVisitor": null, "fg3pa": 1})");
  // Numbers may arrive as text, so "21" is read as 21. Null gives 0, as does the game id, which
  // this text lacks.
  const auto p = GamePlayByPlayFiller::FillPlayByPlayObj(play);
  EXPECT_EQ(p.GameSimulationId, 0);
  EXPECT_EQ(p.PlayNumber, 7);
  EXPECT_EQ(p.Clock, 733);
  EXPECT_EQ(p.ScoreLocal, 21);
  EXPECT_EQ(p.ScoreVisitor, 0);
  EXPECT_EQ(p.Fg3Pa, 1);
  // The list reader is stricter than the field readers: an object in place of a list throws and is
  // not taken for an empty list.
  EXPECT_THROW(GamePlayByPlayFiller::FillGamePlayByPlayList(engine::json::ParseOrThrow("{}")),
               core::exceptions::ExceptionBase);
}

TEST_F(GameResultTest, BoxScoreKeepsNamesWhole) {
  const auto box = BoxScore(5901);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->LocalTeamName, "Reriv Hoopers");
  EXPECT_EQ(box->VisitorTeamName, "Northside Knights");
  // Both team ids are 0 in the filled box score of this game.
  EXPECT_EQ(box->LocalTeamId, 0);
  EXPECT_EQ(box->VisitorTeamId, 0);
  EXPECT_EQ(box->LocalPlayersStats.size(), 10u);
  EXPECT_EQ(box->LocalPlayersStats[0].PlayerCharacteristics.Positions, "SG/PG");
}

TEST_F(GameResultTest, TheCacheAnswersTheSecondAsk) {
  ASSERT_TRUE(Summary(5001));
  // The cached answer must reach the callback as well, otherwise this optional would be empty.
  ASSERT_TRUE(Summary(5001));
  EXPECT_EQ(RequestsTo("/v1/user/gameSummary").size(), 1u);
  // 3599 minutes on, still cached (and renewed); the box score is gone after 3.
  const engine::WallTime start = engine::Time::Wall();
  // Counts from the saved start, not from the last move, so at(0) returns to the starting time.
  const auto at = [start](std::chrono::minutes later) {
    engine::Time::SetWall(engine::WallTime{start.utc + later, start.utcOffsetSeconds});
  };
  at(std::chrono::minutes(3599));
  ASSERT_TRUE(Summary(5001));
  EXPECT_EQ(RequestsTo("/v1/user/gameSummary").size(), 1u);

  // Back to the start, so the box score is stored at minute 0 and its age is easy to follow: at
  // minute 4 it is past its 3 minutes and a second request goes out.
  at(std::chrono::minutes(0));
  ASSERT_TRUE(BoxScore(5001));
  ASSERT_TRUE(BoxScore(5001));
  EXPECT_EQ(RequestsTo("/v1/user/gameBoxScore").size(), 1u);
  at(std::chrono::minutes(4));
  ASSERT_TRUE(BoxScore(5001));
  EXPECT_EQ(RequestsTo("/v1/user/gameBoxScore").size(), 2u);
}

TEST_F(GameResultTest, TwoRequestsInFlightReachTheirOwnCallers) {
  // Both are sent before either answer: each answer must reach the caller of its own request.
  std::vector<int> first, second;
  // The callbacks collect ids in lists, so an answer delivered twice would show as well as one
  // delivered to the wrong caller.
  ObjPostGameSumary a, b;
  a.GameSimulationId = 5901;
  b.GameSimulationId = 5903;
  GameSimulationRepository::Instance().GetGameSumary(
      a, [&first](const ObjGameSumary& s) { first.push_back(s.GameSimulationId); });
  GameSimulationRepository::Instance().GetGameSumary(
      b, [&second](const ObjGameSumary& s) { second.push_back(s.GameSimulationId); });
  ASSERT_TRUE(Drain());
  EXPECT_EQ(first, std::vector<int>{5901});
  EXPECT_EQ(second, std::vector<int>{5903});
}

TEST_F(GameResultTest, BrokenAnswersAreFailures) {
  // A null body stands for the long summary that is put together in the loop.
  struct Case {
    const char* name;
    const char* path;
    const char* body;
  };
  const Case cases[] = {
      {"a summary without localScore", "/v1/user/gameSummary",
       R"({"status": true, "result": {"gameSimulationId": 1, "overTime": null}})"},
      {"a summary with overTime a number", "/v1/user/gameSummary", nullptr},
      {"a box score whose players are no list", "/v1/user/gameBoxScore",
       R"({"status": true, "result": {"gameSimulationId": 1, "gameStatus": "Final",
           "localTeamName": "a", "visitorTeamName": "b", "localPlayersStats": {},
           "visitorPlayersStats": []}})"},
      {"a box score without visitorTeamName", "/v1/user/gameBoxScore",
       R"({"status": true, "result": {"gameSimulationId": 1, "gameStatus": "Final",
           "localTeamName": "a", "localPlayersStats": [], "visitorPlayersStats": []}})"},
      {"a box score player without positions", "/v1/user/gameBoxScore",
       R"({"status": true, "result": {"gameSimulationId": 1, "gameStatus": "Final",
           "localTeamName": "a", "visitorTeamName": "b", "localPlayersStats": [{"fg3pm": 1,
           "fg3pa": 1, "fg3pper": 1}], "visitorPlayersStats": []}})"},
      {"no result", "/v1/user/gameSummary", R"({"status": true})"},
  };
  // A whole summary with overTime broken, from the fixture.
  const std::string whole =
      R"({"status": true, "result": {"gameSimulationId": 1, "gameStatus": "F", "localTeamId": 1,
          "visitorTeamId": 2, "localTeamName": "a", "visitorTeamName": "b", "overTime": 4)";
  // Raised before each case, so the first game asked for is 7001 and no case can be answered from
  // what an earlier one left in the cache.
  int game = 7000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testserver::Override o;
    o.body = c.body ? c.body : whole;
    // The whole text stops after overTime with its braces still open. The loop appends the thirty
    // figures, each as in ", "localScore": 1", and "}}" then closes the result and the answer.
    // Nothing is missing, so overTime being a number is the only reason left to refuse it.
    if (!c.body) {
      for (const char* k :
           {"localScore",       "visitorScore",       "localTcPer",       "visitorTcPer",
            "local3PPer",       "visitor3PPer",       "localFtPer",       "visitorFtPer",
            "localAst",         "visitorAst",         "localRebOf",       "visitorRebOf",
            "localRebDef",      "visitorRebDef",      "localStl",         "visitorStl",
            "localBlk",         "visitorBlk",         "localPf",          "visitorPf",
            "localTov",         "visitorTov",         "q1ScoreLocalTeam", "q1ScoreVisitorTeam",
            "q2ScoreLocalTeam", "q2ScoreVisitorTeam", "q3ScoreLocalTeam", "q3ScoreVisitorTeam",
            "q4ScoreLocalTeam", "q4ScoreVisitorTeam"})
        o.body += std::string(", \"") + k + "\": 1";
      o.body += "}}";
    }
    server_.SetOverride("POST", c.path, o);
    // Cleared so that the count of one below belongs to this case alone. The handlerFailures list
    // is not cleared and has to stay empty through all the cases.
    policy_->failures.clear();
    ++game;
    // Wrapped in a string because comparing two char pointers would compare addresses, not text.
    const bool summary = std::string(c.path) == "/v1/user/gameSummary";
    const bool delivered = summary ? Summary(game).has_value() : BoxScore(game).has_value();
    EXPECT_FALSE(delivered);
    ASSERT_EQ(policy_->failures.size(), 1u);
    // A refused answer is reported with code 0, unlike an error sent by the server, which keeps
    // its own code, such as 123 in the next test.
    EXPECT_EQ(policy_->failures[0].Code, 0);
    EXPECT_TRUE(policy_->handlerFailures.empty());
    // Nothing broken is kept: the same ask goes to the server again.
    const std::size_t sent = RequestsTo(c.path).size();
    // The override still stands, so this ask fails too, and only the number of requests matters.
    // The casts to void give both branches one type, as the two helpers return different
    // optionals.
    summary ? (void)Summary(game) : (void)BoxScore(game);
    EXPECT_EQ(RequestsTo(c.path).size(), sent + 1);
    // Removed so that the broken answer does not outlive its case.
    server_.ClearOverride("POST", c.path);
  }
}

TEST_F(GameResultTest, AFailedRequestNeverCallsBack) {
  testserver::Override o;
  o.status = 500;
  o.body = R"({"status": false, "error": {"code": 123, "message": "down"}})";
  server_.SetOverride("POST", "/v1/user/gameSummary", o);
  // Needs game 5001 to be absent from the cache: a summary kept from an earlier test would be
  // delivered without reaching the server.
  EXPECT_FALSE(Summary(5001));
  ASSERT_EQ(policy_->failures.size(), 1u);
  // The code comes from the error object in the body, not from the HTTP status 500.
  EXPECT_EQ(policy_->failures[0].Code, 123);
}

}  // namespace
