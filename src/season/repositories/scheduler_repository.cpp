#include "season/repositories/scheduler_repository.h"

#include <exception>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"

namespace repositories::scheduler {
namespace {

using core::utilities::JsonHelper;
using engine::json::Node;

// A strict member may hold a JSON null (read as the default) but must be there.
Node Strict(const Node& object, std::string_view key) {
  if (!JsonHelper::JsonDataContainsKey(object, key))
    throw core::exceptions::MissingValueException("match has no \"" + std::string(key) + "\"");
  return JsonHelper::GetData(object, key);
}

}  // namespace

SchedulerRepository::ObjDateGame SchedulerRepository::FillObject(const Node& match) {
  using core::utilities::DateHelper;
  ObjDateGame game;
  game.DateTime = DateHelper::ParseServerDateTime(JsonHelper::GetString(Strict(match, "date"), ""));
  game.DateText = DateHelper::MonthDayHourHuman(game.DateTime);
  game.GameSimulationId = JsonHelper::GetInt(Strict(match, "game_simulations_id"), 0);
  game.SchedulerCenterId = JsonHelper::GetInt(match, "scheduler_central_id", 0);
  game.HomeTeamNameText = JsonHelper::GetString(Strict(match, "home"), "");
  game.HomeScore = JsonHelper::GetInt(Strict(match, "home_score"), 0);
  game.HomeUsersTeamsId = JsonHelper::GetInt(Strict(match, "home_users_team_id"), 0);
  game.AwayTeamNameText = JsonHelper::GetString(Strict(match, "away"), "");
  game.AwayScore = JsonHelper::GetInt(Strict(match, "away_score"), 0);
  game.AwayUsersTeamsId = JsonHelper::GetInt(Strict(match, "away_users_team_id"), 0);
  game.MatchStatus = true;
  game.IsGameOrderSet =
      JsonHelper::GetBool(Strict(match, "gameOrderConfig"), "isGameOrderSet", false);
  return game;
}

SchedulerRepository::ObjDateGame SchedulerRepository::GetNextMatchToPlay() {
  try {
    const Node& next = core::App::SchedulerNextMatch;
    ObjDateGame game = FillObject(next);
    game.AwayTeamInfo = team::objects::ObjTeamInfo::Fill(Strict(next, "away_team_Info"));
    game.HomeTeamInfo = team::objects::ObjTeamInfo::Fill(Strict(next, "home_team_Info"));
    Node opponents = Strict(next, "opponentLastSimulated");
    if (!opponents || !opponents->IsArray())
      throw core::exceptions::MissingValueException("opponentLastSimulated is not a list");
    for (const Node& m : opponents->Elements()) game.OpponentMatches.push_back(FillObject(m));
    return game;
  } catch (const std::exception&) {
    throw core::exceptions::NotGamesToBeSimulatedException();
  }
}

bool SchedulerRepository::IsLocalTeam(std::int32_t teamId, const ObjDateGame& match) {
  if (match.AwayUsersTeamsId == teamId) return false;
  if (match.HomeUsersTeamsId == teamId) return true;
  throw core::exceptions::TeamIdNotPlayThisGameException();
}

}  // namespace repositories::scheduler
