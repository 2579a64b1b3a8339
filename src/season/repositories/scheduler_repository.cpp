/*
 * Reads league matches from the JSON held in core::App, or from a day request, and answers
 * questions about them. SchedulerFilled::FillObject is the common reader; list readers leave out a
 * match it refuses, while the next match fails as a whole. Queries read the stored JSON again each
 * time, so a game-order flag written into it shows in the next query. The played and pending lists
 * are members refilled by those queries, so a reference to them should not be held across another
 * query.
 */
#include "season/repositories/scheduler_repository.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "game_order/repositories/game_order_repository.h"
#include "season/repositories/standing_repository.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "team/repositories/team_repository.h"

namespace repositories::scheduler {
namespace {

using core::utilities::DateHelper;
using core::utilities::JsonHelper;
using engine::json::Node;

// A strict member may hold a JSON null (read as the default) but must be there.
Node Strict(const Node& object, std::string_view key) {
  if (!JsonHelper::JsonDataContainsKey(object, key))
    throw core::exceptions::MissingValueException("match has no \"" + std::string(key) + "\"");
  return JsonHelper::GetData(object, key);
}

std::string DayOf(const core::utilities::DateTime& value) {
  // DateGame compares this prefix with the day it was asked for. A text shorter than ten
  // characters comes back whole.
  return core::utilities::ObjText(value).substr(0, 10);
}

// Marks "gameOrderConfig"."isGameOrderSet" of one stored match, creating the object if null.
void MarkGameOrderSet(const Node& match) {
  if (!match || !match->IsObject()) return;
  Node config = match->Get("gameOrderConfig");
  // An existing object is edited in place, which keeps its other members, such as the warm-ups.
  // Only a missing or non-object value is replaced.
  if (!config || !config->IsObject()) {
    config = engine::json::NewObject();
    match->Set("gameOrderConfig", config);
  }
  config->Set("isGameOrderSet", engine::json::NewBool(true));
}

// Without a standing (not loaded, or its reload failed) a match still reads, at position 0.
std::int32_t PositionOf(std::int32_t teamId) {
  try {
    return standings::StandingRepository::Instance().GetTeamPositionById(teamId);
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("match read without standing positions: ") + e.what());
    return 0;
  }
}

}  // namespace

// Raises at the first strict key that is absent, so a caller gets a complete match or an
// exception. The caller then decides whether to skip the match or give up.
ObjDateGame SchedulerFilled::FillObject(const Node& match) {
  ObjDateGame game;
  game.DateTime = DateHelper::ParseServerDateTime(JsonHelper::GetString(Strict(match, "date"), ""));
  game.DateText = DateHelper::MonthDayHourHuman(game.DateTime);
  game.GameSimulationId = JsonHelper::GetInt(Strict(match, "game_simulations_id"), 0);
  // Not strict: an absent id reads as 0, the value for which SetMatchGameOrderFlag leaves the next
  // match alone.
  game.SchedulerCenterId = JsonHelper::GetInt(match, "scheduler_central_id", 0);
  game.HomeTeamNameText = JsonHelper::GetString(Strict(match, "home"), "");
  game.HomeScore = JsonHelper::GetInt(Strict(match, "home_score"), 0);
  game.HomeUsersTeamsId = JsonHelper::GetInt(Strict(match, "home_users_team_id"), 0);
  game.AwayTeamNameText = JsonHelper::GetString(Strict(match, "away"), "");
  game.AwayScore = JsonHelper::GetInt(Strict(match, "away_score"), 0);
  game.AwayUsersTeamsId = JsonHelper::GetInt(Strict(match, "away_users_team_id"), 0);
  game.MatchStatus = true;
  // The positions are looked up by the team ids read above, so these lines must follow them.
  game.HomeStandingPosText = PositionOf(game.HomeUsersTeamsId);
  game.AwayStandingPosText = PositionOf(game.AwayUsersTeamsId);
  // Called only for its exception. The filler below accepts a missing configuration, so without
  // this line such a match would be read as having no game order set.
  Strict(match, "gameOrderConfig");
  FillGameOrderConfigForMatch(match, game.MatchGameOrderConfig);
  return game;
}

void SchedulerFilled::FillGameOrderConfigForMatch(const Node& match,
                                                  objects::ObjMatchGameOrderConfig& config) {
  const Node order = JsonHelper::GetData(match, "gameOrderConfig");
  config.IsGameOrderSet = JsonHelper::GetBool(order, "isGameOrderSet", false);
  // Cleared before anything can fail, so an unreadable list leaves no warm-ups from an earlier
  // fill.
  config.WarmUpsForMatch.clear();
  try {
    const Node warmUps = JsonHelper::Require(order, "warmUps");
    for (const Node& w : warmUps->Elements()) {
      // Added only once both values are read, so a broken entry leaves nothing half filled. If the
      // third of four entries raises, the first two stay and the fourth is not read.
      ObjWarmUpForMatch warmUp;
      warmUp.Code = JsonHelper::GetStrings(w, "code", "");
      warmUp.Number = JsonHelper::GetInt(w, "number", 0);
      config.WarmUpsForMatch.push_back(std::move(warmUp));
    }
  } catch (const std::exception&) {
    // No list, or a broken entry: the warm-ups read so far stand.
  }
}

// Rebuilds both lists from the stored matches. They are cleared before the array test, so both are
// empty when no array is stored.
void MyMatches::GetAndAssignAllGames() {
  _objPlayedMatches.clear();
  _objPendingMatches.clear();
  const Node& all = core::App::MyMatches;
  if (!all || !all->IsArray()) return;
  for (const Node& m : all->Elements()) {
    try {
      ObjDateGame game = SchedulerFilled::FillObject(m);
      // The score decides the list: 88 to 90 goes to the played matches, 0 to 0 to the pending
      // ones. Each list keeps the order of the stored array.
      auto& list =
          SchedulerRepository::IsGameSimulated(game) ? _objPlayedMatches : _objPendingMatches;
      list.push_back(std::move(game));
    } catch (const std::exception& e) {
      engine::LogWarning(std::string("my matches: match left out: ") + e.what());
    }
  }
}

// The reference points at a member that the next call of this getter or of GetPendingGames
// refills. Copy what must last longer.
const std::vector<ObjDateGame>& MyMatches::GetPlayedGames() {
  GetAndAssignAllGames();
  return _objPlayedMatches;
}

const std::vector<ObjDateGame>& MyMatches::GetPendingGames() {
  GetAndAssignAllGames();
  return _objPendingMatches;
}

// Writes to the stored JSON and not to the two lists, which pick up the flag when a getter next
// rebuilds them. The loop does not stop at the first hit, so each entry with the id is marked.
void MyMatches::SetMatchGameOrderAsConfig(std::int32_t schedulerCentralId) {
  const Node& all = core::App::MyMatches;
  if (!all || !all->IsArray()) return;
  for (const Node& m : all->Elements()) {
    if (JsonHelper::GetInt(m, "scheduler_central_id", 0) == schedulerCentralId) MarkGameOrderSet(m);
  }
}

namespace {

// One side of the next match with its game order (the line-up the preparation is counted on).
// The game-order reader works on the repository's current order, which is given back after; a
// side without a readable game order keeps an empty one.
team::objects::ObjTeamInfo NextMatchTeam(const Node& team) {
  team::objects::ObjTeamInfo info = team::objects::ObjTeamInfo::Fill(team);
  using gameOrder::GameOrderRepository;
  const Node current = GameOrderRepository::GameOrderConfig;
  try {
    info.ObjGameOrder = GameOrderRepository::Instance().GetGameOrder(team);
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("next match: a side without its game order: ") + e.what());
  }
  // Placed after the catch so that it runs whether or not the order was read. Inside the try, a
  // failure would skip it and could leave this side's order as the current one.
  GameOrderRepository::GameOrderConfig = current;
  return info;
}

}  // namespace

// Nothing is caught here, so a missing match, side or opponent list raises. GetNextMatchToPlay
// turns that into its own exception.
ObjDateGame SchedulerNextGame::Get() {
  const Node& next = core::App::SchedulerNextMatch;
  ObjDateGame game = SchedulerFilled::FillObject(next);
  game.AwayTeamInfo = NextMatchTeam(Strict(next, "away_team_Info"));
  game.HomeTeamInfo = NextMatchTeam(Strict(next, "home_team_Info"));
  FillOpponentMatches(Strict(next, "opponentLastSimulated"), game.OpponentMatches);
  return game;
}

// Appends without clearing; Get passes the empty list of a new record. One unreadable earlier
// match raises and so fails the whole next match, unlike in MyMatches, where it is only left out.
void SchedulerNextGame::FillOpponentMatches(const Node& list, std::vector<ObjDateGame>& into) {
  if (!list || !list->IsArray())
    throw core::exceptions::MissingValueException("opponentLastSimulated is not a list");
  for (const Node& m : list->Elements()) into.push_back(SchedulerFilled::FillObject(m));
}

// Does nothing when no next match object is stored.
void SchedulerNextGame::SetNextGameAsConfig() {
  MarkGameOrderSet(core::App::SchedulerNextMatch);
}

objects::ObjSchedulerInfo SchedulerInfoRepository::Get() {
  const Node& info = core::App::SchedulerInfo;
  objects::ObjSchedulerInfo summary;
  // These three are read without a default value, unlike the scores and ids of a match.
  summary.Season = JsonHelper::RequireInt(info, "season");
  summary.MatchesPlayed = JsonHelper::RequireInt(info, "matchesPlayed");
  summary.TotalMatches = JsonHelper::RequireInt(info, "totalMatches");
  return summary;
}

void Scheduler::GetDateMatches(const ServerConexion::request::posts::ObjPostSchedulerDate& body,
                               DateMatchesOk callback) {
  // Numbers the requests so that a late answer can be recognised. If one day is asked as request 4
  // and another as request 5, the answer to 4 no longer equals _latestRequest and is dropped.
  const std::uint64_t request = ++_latestRequest;
  // There is one callback slot, and a new request overwrites it. Without the number check, an
  // older answer would be delivered to the newer caller.
  CallbackGetDateMatchesOk = std::move(callback);
  auto call = ServerConexion::ServerDataRepository::Make<ServerConexion::CustomServerData>();
  call->SetUrlName(::configs::Urls::RegSesScheduler());
  call->SetForm(body.GetWwwForm());
  call->SetRequestOk([request](const Node& answer) {
    Scheduler& scheduler = Scheduler::Instance();
    if (request != scheduler._latestRequest) return;
    // Taken first: the callback may ask for another day.
    DateMatchesOk callback = scheduler.CallbackGetDateMatchesOk;
    if (callback) callback(RepairJsonDataRequest(JsonHelper::GetData(answer, "result")));
  });
  call->PostToServerGetJson(false);
}

// Accepts two shapes of answer: an array of matches, or a single match object. An empty array
// gives an empty list, and so does a single match that cannot be read.
std::vector<ObjDateGame> Scheduler::RepairJsonDataRequest(const Node& result) {
  std::vector<ObjDateGame> matches;
  if (result && result->IsArray()) {
    for (const Node& m : result->Elements()) {
      try {
        matches.push_back(SchedulerFilled::FillObject(m));
      } catch (const std::exception& e) {
        engine::LogWarning(std::string("day schedule: match left out: ") + e.what());
      }
    }
    return matches;
  }
  try {
    // The date is rewritten below, so the work is done on a copy and the received answer stays as
    // it came.
    Node day = engine::json::DeepCopy(result);
    const std::string date = JsonHelper::GetStrings(day, "date", "");
    // Ten characters are a day without a time. Midnight is appended, giving nineteen characters
    // for the date parser; a text of another length is left alone.
    if (date.size() == 10) day->Set("date", engine::json::NewText(date + " 00:00:00"));
    matches.push_back(SchedulerFilled::FillObject(day));
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("day schedule: answer does not read: ") + e.what());
  }
  return matches;
}

// Returns a reference to the single stored record, which the next call overwrites for its own day.
const ObjDateGame& DateGame::Get(const std::string& day) {
  _date = day;
  FillObject();
  return _objDateGame;
}

void DateGame::FillObject() {
  // A fresh record for each day asked: a day without a match is no match, never the match an
  // earlier query found.
  _objDateGame = ObjDateGame();
  const Node& all = core::App::MyMatches;
  if (!all || !all->IsArray()) return;
  for (const Node& m : all->Elements()) {
    ObjDateGame game;
    try {
      game = SchedulerFilled::FillObject(m);
    } catch (const std::exception&) {
      continue;
    }
    // The search goes on after a hit, so when two matches fall on the same day the later one in
    // the stored list is returned.
    if (DayOf(game.DateTime) != _date) continue;
    // Only the fields assigned here are carried over. Others, such as SchedulerCenterId, the team
    // infos and the game-order configuration, keep the defaults of a new record.
    _objDateGame.GameSimulationId = game.GameSimulationId;
    _objDateGame.DateText = game.DateText;
    _objDateGame.DateTime = game.DateTime;
    _objDateGame.HomeTeamNameText = game.HomeTeamNameText;
    _objDateGame.AwayTeamNameText = game.AwayTeamNameText;
    _objDateGame.HomeScore = game.HomeScore;
    _objDateGame.AwayScore = game.AwayScore;
    _objDateGame.HomeUsersTeamsId = game.HomeUsersTeamsId;
    _objDateGame.AwayUsersTeamsId = game.AwayUsersTeamsId;
    _objDateGame.HomeStandingPosText = game.HomeStandingPosText;
    _objDateGame.AwayStandingPosText = game.AwayStandingPosText;
  }
}

const std::vector<ObjDateGame>& SchedulerRepository::GetMyPlayedMatches() {
  return MyMatches::Instance().GetPlayedGames();
}

const std::vector<ObjDateGame>& SchedulerRepository::GetMyPendingMatches() {
  return MyMatches::Instance().GetPendingGames();
}

std::int32_t SchedulerRepository::GetRoundsPlayed() {
  return static_cast<std::int32_t>(GetMyPlayedMatches().size());
}

std::int32_t SchedulerRepository::GetTotalGames() {
  const auto rows = standings::StandingRepository::Instance().GetRegularSeasonStanding();
  // Each team meets every other team twice, so n teams give 2n - 2 games: 10 rows give 18. The
  // size is cast first to keep the arithmetic signed.
  return static_cast<std::int32_t>(rows.size()) * 2 - 2;
}

ObjDateGame SchedulerRepository::GetLastPlayedMatch() {
  const auto& played = GetMyPlayedMatches();
  if (played.empty()) throw core::exceptions::NotGamesSimulatedException();
  // Takes the first played match, which relies on the stored list having the most recent one
  // first. It is returned by value, so later refills do not affect it.
  return played.front();
}

// Searches the played matches only; the id of a pending match raises like an unknown one.
ObjDateGame SchedulerRepository::GetMatchById(std::int32_t gameSimulationId) {
  for (const ObjDateGame& m : GetMyPlayedMatches()) {
    if (m.GameSimulationId == gameSimulationId) return m;
  }
  throw core::exceptions::NotGameWithMatchingIdException();
}

// Whatever goes wrong while reading the next match comes out as one exception type, so callers
// need to handle a single case for having no match to play.
ObjDateGame SchedulerRepository::GetNextMatchToPlay() {
  try {
    return SchedulerNextGame::Instance().Get();
  } catch (const std::exception&) {
    throw core::exceptions::NotGamesToBeSimulatedException();
  }
}

// A day without a match gives a default record and no exception.
ObjDateGame SchedulerRepository::GetTodayGame() {
  return DateGame::Instance().Get(DateHelper::NowDate());
}

objects::ObjSchedulerInfo SchedulerRepository::GetSeasonInfo() {
  return SchedulerInfoRepository::Instance().Get();
}

void SchedulerRepository::GetDateMatches(
    const ServerConexion::request::posts::ObjPostSchedulerDate& body,
    Scheduler::DateMatchesOk callback) {
  Scheduler::Instance().GetDateMatches(body, std::move(callback));
}

// Without an id, the warm-ups of all pending matches are joined in match order. With matches 11
// and 12 pending, passing 12 gives only those of match 12.
std::vector<ObjWarmUpForMatch> SchedulerRepository::PendingWarmUps(
    std::optional<std::int32_t> schedulerCentralId) {
  std::vector<ObjWarmUpForMatch> warmUps;
  try {
    for (const ObjDateGame& m : GetMyPendingMatches()) {
      if (schedulerCentralId && m.SchedulerCenterId != *schedulerCentralId) continue;
      const auto& own = m.MatchGameOrderConfig.WarmUpsForMatch;
      warmUps.insert(warmUps.end(), own.begin(), own.end());
    }
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("pending warm-ups: ") + e.what());
    // Drops what was gathered before the error, so callers get the full list or an empty one.
    warmUps.clear();
  }
  return warmUps;
}

std::vector<ObjWarmUpForMatch> SchedulerRepository::GetMyPendingMatchesWarmUps() {
  return PendingWarmUps(std::nullopt);
}

std::vector<ObjWarmUpForMatch> SchedulerRepository::GetMyPendingMatchWarmUps(
    std::int32_t schedulerCentralId) {
  return PendingWarmUps(schedulerCentralId);
}

// The league list and the next match are held in separate members of core::App, so the flag has to
// be written to both. An id of 0 stops before the next match.
void SchedulerRepository::SetMatchGameOrderFlag(std::int32_t schedulerCentralId) {
  MyMatches::Instance().SetMatchGameOrderAsConfig(schedulerCentralId);
  if (schedulerCentralId == 0) return;
  try {
    SchedulerNextGame::Instance().SetNextGameAsConfig();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("next match not marked: ") + e.what());
  }
}

bool SchedulerRepository::IsGameSimulated(const ObjDateGame& match) {
  // One positive score is enough, and 0 to 0 means not played yet. This test is what splits played
  // from pending matches in MyMatches.
  return match.HomeScore > 0 || match.AwayScore > 0;
}

bool SchedulerRepository::IsMyGame(const ObjDateGame& match) {
  const std::int32_t mine = team::TeamRepository::Instance().GetTeamId();
  return match.HomeUsersTeamsId == mine || match.AwayUsersTeamsId == mine;
}

// Raises for a team on neither side, so false reliably means the away team.
bool SchedulerRepository::IsLocalTeam(std::int32_t teamId, const ObjDateGame& match) {
  if (match.AwayUsersTeamsId == teamId) return false;
  if (match.HomeUsersTeamsId == teamId) return true;
  throw core::exceptions::TeamIdNotPlayThisGameException();
}

bool SchedulerRepository::IsGameWon(std::int32_t teamId, const ObjDateGame& match) {
  // At 88 to 90 this is false for the home team and true for the away team. A level score gives
  // true for either one.
  return IsLocalTeam(teamId, match) ? match.HomeScore >= match.AwayScore
                                    : match.AwayScore >= match.HomeScore;
}

// An id other than the home team's gives the away info without raising. The result refers into
// `match`, which must outlive it.
const team::objects::ObjTeamInfo& SchedulerRepository::GetObjTeamInfo(const ObjDateGame& match,
                                                                      std::int32_t teamId) {
  return match.HomeUsersTeamsId == teamId ? match.HomeTeamInfo : match.AwayTeamInfo;
}

}  // namespace repositories::scheduler

namespace repositories::user {

// Not ready while a pending match is more than one day overdue. At noon, a match still without a
// score from 11:00 yesterday gives false, one from 13:00 yesterday does not. With no pending
// matches the answer is true.
bool NewTeamReady::IsReady() {
  const auto earliest = core::utilities::DateHelper::Now().AddDays(-1);
  for (const auto& m : scheduler::SchedulerRepository::Instance().GetMyPendingMatches()) {
    if (m.DateTime < earliest) return false;
  }
  return true;
}

}  // namespace repositories::user
