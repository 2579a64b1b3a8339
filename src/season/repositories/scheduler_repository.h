#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app_core/repository_base.h"
#include "season/objects/obj_date_game.h"
#include "season/server/posts.h"

namespace repositories::scheduler {

using objects::ObjDateGame;
using objects::ObjWarmUpForMatch;

// Reads one match object of the season answers.
class SchedulerFilled {
 public:
  // Raises when a strict member is missing or the date does not read.
  static ObjDateGame FillObject(const engine::json::Node& match);
  // What was read before a failure inside the warm-up list is kept.
  static void FillGameOrderConfigForMatch(const engine::json::Node& match,
                                          objects::ObjMatchGameOrderConfig& config);
};

// The club's matches of the season (App::MyMatches), split into played and pending.
class MyMatches : public RepositoryBase<MyMatches> {
 public:
  MyMatches() { DependsOn({"MyMatches"}); }

  // Rebuilds both lists. An element that does not read is logged and left out.
  void GetAndAssignAllGames();
  const std::vector<ObjDateGame>& GetPlayedGames();
  const std::vector<ObjDateGame>& GetPendingGames();
  // Marks the stored matches with that calendar id as having their game order set.
  void SetMatchGameOrderAsConfig(std::int32_t schedulerCentralId);

 private:
  std::vector<ObjDateGame> _objPlayedMatches;
  std::vector<ObjDateGame> _objPendingMatches;
};

// The club's next match (App::SchedulerNextMatch).
class SchedulerNextGame : public RepositoryBase<SchedulerNextGame> {
 public:
  SchedulerNextGame() { DependsOn({"SchedulerNextMatch"}); }

  // Raises when the answer is not a match (the season is over).
  ObjDateGame Get();
  static void FillOpponentMatches(const engine::json::Node& list, std::vector<ObjDateGame>& into);
  void SetNextGameAsConfig();
};

// The season summary (App::SchedulerInfo).
class SchedulerInfoRepository : public RepositoryBase<SchedulerInfoRepository> {
 public:
  SchedulerInfoRepository() { DependsOn({"SchedulerInfo"}); }
  objects::ObjSchedulerInfo Get();
};

// Every league match of one day, asked of the server.
class Scheduler : public RepositoryBase<Scheduler> {
 public:
  using DateMatchesOk = std::function<void(const std::vector<ObjDateGame>& matches)>;

  // Only the answer of the latest request reaches its callback: an earlier answer arriving
  // late is dropped, so a day's matches never show under another day.
  void GetDateMatches(const ServerConexion::request::posts::ObjPostSchedulerDate& body,
                      DateMatchesOk callback);
  // A list answer, or the single-object shape of an empty day ("date" without a time).
  static std::vector<ObjDateGame> RepairJsonDataRequest(const engine::json::Node& result);

  // The callback of the latest request.
  DateMatchesOk CallbackGetDateMatchesOk;

 private:
  std::uint64_t _latestRequest = 0;
};

// Today's match of the club (App::MyMatches).
class DateGame : public RepositoryBase<DateGame> {
 public:
  DateGame() { DependsOn({"MyMatches"}); }
  // The last match dated that local day ("yyyy-MM-dd") overwrites the one record.
  const ObjDateGame& Get(const std::string& day);

 private:
  void FillObject();
  ObjDateGame _objDateGame;
  std::string _date;
};

class SchedulerRepository : public RepositoryBase<SchedulerRepository> {
 public:
  using ObjDateGame = objects::ObjDateGame;

  const std::vector<ObjDateGame>& GetMyPlayedMatches();
  const std::vector<ObjDateGame>& GetMyPendingMatches();
  std::int32_t GetRoundsPlayed();
  // Each team meets every other twice: standing rows × 2 − 2.
  std::int32_t GetTotalGames();
  // The first played match in server order; NotGamesSimulatedException when none.
  ObjDateGame GetLastPlayedMatch();
  // Among played matches only; NotGameWithMatchingIdException when none.
  ObjDateGame GetMatchById(std::int32_t gameSimulationId);
  // Raises NotGamesToBeSimulatedException when the answer cannot be read as a match (the season
  // is over: "{}" or "[]").
  ObjDateGame GetNextMatchToPlay();
  ObjDateGame GetTodayGame();
  objects::ObjSchedulerInfo GetSeasonInfo();
  void GetDateMatches(const ServerConexion::request::posts::ObjPostSchedulerDate& body,
                      Scheduler::DateMatchesOk callback);
  std::vector<ObjWarmUpForMatch> GetMyPendingMatchesWarmUps();
  std::vector<ObjWarmUpForMatch> GetMyPendingMatchWarmUps(std::int32_t schedulerCentralId);
  // Local marks, until the slots are next loaded: the matches with that calendar id in my
  // matches, and the next match when the id is not 0.
  void SetMatchGameOrderFlag(std::int32_t schedulerCentralId);

  static bool IsGameSimulated(const ObjDateGame& match);
  bool IsMyGame(const ObjDateGame& match);
  // True for the home team, false for the away team; TeamIdNotPlayThisGameException otherwise.
  static bool IsLocalTeam(std::int32_t teamId, const ObjDateGame& match);
  // A tie counts as won.
  static bool IsGameWon(std::int32_t teamId, const ObjDateGame& match);
  static const team::objects::ObjTeamInfo& GetObjTeamInfo(const ObjDateGame& match,
                                                          std::int32_t teamId);

  // One match object; raises when a strict member is missing or the date does not read.
  static ObjDateGame FillObject(const engine::json::Node& match) {
    return SchedulerFilled::FillObject(match);
  }

 private:
  // Of every pending match, or of the one with that calendar id; empty when the read fails.
  std::vector<ObjWarmUpForMatch> PendingWarmUps(std::optional<std::int32_t> schedulerCentralId);
};

}  // namespace repositories::scheduler

namespace repositories::user {

// A new club enters the season screens once no pending match lies more than a day in the past.
class NewTeamReady : public RepositoryBase<NewTeamReady> {
 public:
  bool IsReady();
};

}  // namespace repositories::user
