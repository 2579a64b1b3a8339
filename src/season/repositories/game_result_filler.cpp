/*
 * Turns the JSON of a simulated game into records: the summary, the box score and the
 * play-by-play. Checking and filling are separate passes. The fill functions read a missing number
 * as 0, so only a check run beforehand can tell an incomplete answer from a real zero. One table
 * of keys drives both passes for the summary's integers. Lists are read element by element in the
 * order received, and an error in one element ends the whole read.
 */
#include "season/repositories/game_result_filler.h"

#include <string>
#include <string_view>

#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "team/repositories/player_filled.h"
#include "team/repositories/team_repository.h"

namespace repositories::regularSeason {

using core::utilities::JsonHelper;
using objects::ObjGameBoxScore;
using objects::ObjGameSumary;

namespace {

// The summary's integer members with the field each fills.
struct IntKey {
  std::string_view Key;
  // A pointer to member lets one loop write a different field of the record for each row.
  std::int32_t ObjGameSumary::*Field;
};

// FillSummary and CheckSummary both walk this table, so a row added here is read and also becomes
// a required key: answers without it are then refused. With "localScore" at 88, its row puts 88
// into LocalScore.
constexpr IntKey kSummaryInts[] = {
    {"gameSimulationId", &ObjGameSumary::GameSimulationId},
    {"localTeamId", &ObjGameSumary::LocalTeamId},
    {"visitorTeamId", &ObjGameSumary::VisitorTeamId},
    {"localScore", &ObjGameSumary::LocalScore},
    {"visitorScore", &ObjGameSumary::VisitorScore},
    {"localTcPer", &ObjGameSumary::LocalTcPer},
    {"visitorTcPer", &ObjGameSumary::VisitorTcPer},
    {"local3PPer", &ObjGameSumary::Local3PPer},
    {"visitor3PPer", &ObjGameSumary::Visitor3PPer},
    {"localFtPer", &ObjGameSumary::LocalFtPer},
    {"visitorFtPer", &ObjGameSumary::VisitorFtPer},
    {"localAst", &ObjGameSumary::LocalAst},
    {"visitorAst", &ObjGameSumary::VisitorAst},
    {"localRebOf", &ObjGameSumary::LocalRebOf},
    {"visitorRebOf", &ObjGameSumary::VisitorRebOf},
    {"localRebDef", &ObjGameSumary::LocalRebDef},
    {"visitorRebDef", &ObjGameSumary::VisitorRebDef},
    {"localStl", &ObjGameSumary::LocalStl},
    {"visitorStl", &ObjGameSumary::VisitorStl},
    {"localBlk", &ObjGameSumary::LocalBlk},
    {"visitorBlk", &ObjGameSumary::VisitorBlk},
    {"localPf", &ObjGameSumary::LocalPf},
    {"visitorPf", &ObjGameSumary::VisitorPf},
    {"localTov", &ObjGameSumary::LocalTov},
    {"visitorTov", &ObjGameSumary::VisitorTov},
    {"q1ScoreLocalTeam", &ObjGameSumary::Q1ScoreLocalTeam},
    {"q1ScoreVisitorTeam", &ObjGameSumary::Q1ScoreVisitorTeam},
    {"q2ScoreLocalTeam", &ObjGameSumary::Q2ScoreLocalTeam},
    {"q2ScoreVisitorTeam", &ObjGameSumary::Q2ScoreVisitorTeam},
    {"q3ScoreLocalTeam", &ObjGameSumary::Q3ScoreLocalTeam},
    {"q3ScoreVisitorTeam", &ObjGameSumary::Q3ScoreVisitorTeam},
    {"q4ScoreLocalTeam", &ObjGameSumary::Q4ScoreLocalTeam},
    {"q4ScoreVisitorTeam", &ObjGameSumary::Q4ScoreVisitorTeam},
};

// These keys are only checked through this list. FillSummary reads each text in a statement of its
// own, so a new text needs a change in both places.
constexpr std::string_view kSummaryTexts[] = {"gameStatus", "localTeamName", "visitorTeamName"};
// The two player lists are left out because CheckBoxScore puts them through RequireArray, which
// asks for more than presence.
constexpr std::string_view kBoxScoreKeys[] = {"gameSimulationId", "gameStatus", "localTeamName",
                                              "visitorTeamName"};

// Tests presence only, so a key holding null passes and later reads as its default.
void RequireKey(const engine::json::Node& object, std::string_view key) {
  if (!JsonHelper::JsonDataContainsKey(object, key))
    throw core::exceptions::MissingValueException("no \"" + std::string(key) + "\"");
}

// Stricter than RequireKey: a null raises here, while an empty array passes.
void RequireArray(const engine::json::Node& object, std::string_view key) {
  const engine::json::Node list = JsonHelper::GetData(object, key);
  if (!list || !list->IsArray())
    throw core::exceptions::InvalidConversionException("\"" + std::string(key) +
                                                       "\" is not a list");
}

}  // namespace

// Does not run CheckSummary itself. Called on an unchecked object, it fills absent integers with 0
// instead of raising.
ObjGameSumary GameResultFiller::FillSummary(const Node& summary) {
  ObjGameSumary record;
  // The member access k.Field binds tighter than the .* operator, so this picks the row's field
  // first and then applies it to the record.
  for (const IntKey& k : kSummaryInts) record.*k.Field = JsonHelper::GetInt(summary, k.Key, 0);
  record.GameStatus = JsonHelper::GetStrings(summary, "gameStatus", {});
  auto& teams = team::TeamRepository::Instance();
  record.LocalTeamName =
      teams.GetShortTeamName(JsonHelper::GetStrings(summary, "localTeamName", {}));
  record.VisitorTeamName =
      teams.GetShortTeamName(JsonHelper::GetStrings(summary, "visitorTeamName", {}));
  // FillOverTime gives back a reference to this same local, and returning it by value copies the
  // record out before the local ends.
  return FillOverTime(record, summary);
}

ObjGameSumary& GameResultFiller::FillOverTime(ObjGameSumary& record, const Node& summary) {
  const Node periods = JsonHelper::GetData(summary, "overTime");
  if (!periods) return record;
  if (!periods->IsArray())
    throw core::exceptions::InvalidConversionException("\"overTime\" is not a list");
  // The periods are gathered aside and moved in at the end, so an error halfway leaves the
  // record's Overtime as it was, and a repeated call replaces the list instead of adding to it.
  std::vector<objects::ObjGameSummaryOverTime> list;
  list.reserve(periods->Count());
  for (const Node& period : periods->Elements()) {
    // One entry for each period, in list order: "local" 9 and "visitor" 12 give an entry of 9 to
    // 12. An absent score reads as 0.
    objects::ObjGameSummaryOverTime entry;
    entry.LocalScore = JsonHelper::GetInt(period, "local", 0);
    entry.VisitorScore = JsonHelper::GetInt(period, "visitor", 0);
    list.push_back(entry);
  }
  record.Overtime = std::move(list);
  return record;
}

ObjGameBoxScore GameResultFiller::FillBoxScore(const Node& boxScore) {
  ObjGameBoxScore record;
  record.GameSimulationId = JsonHelper::GetInt(boxScore, "gameSimulationId", 0);
  record.GameStatus = JsonHelper::GetStrings(boxScore, "gameStatus", {});
  record.LocalTeamName = JsonHelper::GetStrings(boxScore, "localTeamName", {});
  record.VisitorTeamName = JsonHelper::GetStrings(boxScore, "visitorTeamName", {});
  // Both sides must be arrays. If either one raises, no box score is returned, even when the other
  // side was read.
  record.LocalPlayersStats = FillTeamStats(JsonHelper::GetData(boxScore, "localPlayersStats"));
  record.VisitorPlayersStats = FillTeamStats(JsonHelper::GetData(boxScore, "visitorPlayersStats"));
  return record;
}

// An empty array gives an empty team. Nothing is caught here, so an error from the player reader
// passes on to the caller of FillBoxScore and no shortened team is returned.
std::vector<players::objects::ObjPlayer> GameResultFiller::FillTeamStats(const Node& players) {
  if (!players || !players->IsArray())
    throw core::exceptions::InvalidConversionException("a box-score team is not a list");
  std::vector<players::objects::ObjPlayer> list;
  list.reserve(players->Count());
  for (const Node& player : players->Elements())
    list.push_back(players::PlayerFilled::FillPlayerData(player));
  return list;
}

// Stops at the first missing key, which the exception names. The object test comes first because
// the key lookups need an object.
void GameResultFiller::CheckSummary(const Node& summary) {
  if (!summary || !summary->IsObject())
    throw core::exceptions::MissingValueException("no summary object");
  for (const IntKey& k : kSummaryInts) RequireKey(summary, k.Key);
  for (std::string_view key : kSummaryTexts) RequireKey(summary, key);
  // Only presence is asked for, since null is a valid value here. A value that is neither null nor
  // an array passes this check and raises later, in FillOverTime.
  RequireKey(summary, "overTime");
}

void GameResultFiller::CheckBoxScore(const Node& boxScore) {
  if (!boxScore || !boxScore->IsObject())
    throw core::exceptions::MissingValueException("no box-score object");
  for (std::string_view key : kBoxScoreKeys) RequireKey(boxScore, key);
  RequireArray(boxScore, "localPlayersStats");
  RequireArray(boxScore, "visitorPlayersStats");
}

// No key is required for a play, so a 0 in the record stands for a sent zero, a null or an absent
// key alike.
objects::ObjGamePlayByPlay GamePlayByPlayFiller::FillPlayByPlayObj(const Node& play) {
  objects::ObjGamePlayByPlay p;
  p.GameSimulationId = JsonHelper::GetInt(play, "gameSimulationId", 0);
  p.PlayNumber = JsonHelper::GetInt(play, "playNumber", 0);
  p.Clock = JsonHelper::GetInt(play, "clock", 0);
  p.UsersTeamsId = JsonHelper::GetInt(play, "usersTeamsId", 0);
  p.PlayersId = JsonHelper::GetInt(play, "playersId", 0);
  p.ScoreLocal = JsonHelper::GetInt(play, "scoreLocal", 0);
  p.ScoreVisitor = JsonHelper::GetInt(play, "scoreVisitor", 0);
  p.Fgm = JsonHelper::GetInt(play, "fgm", 0);
  p.Fga = JsonHelper::GetInt(play, "fga", 0);
  p.Fg3Pm = JsonHelper::GetInt(play, "fg3pm", 0);
  p.Fg3Pa = JsonHelper::GetInt(play, "fg3pa", 0);
  p.Ftm = JsonHelper::GetInt(play, "ftm", 0);
  p.Fta = JsonHelper::GetInt(play, "fta", 0);
  p.Ofreb = JsonHelper::GetInt(play, "ofreb", 0);
  p.Defreb = JsonHelper::GetInt(play, "defreb", 0);
  p.Ast = JsonHelper::GetInt(play, "ast", 0);
  p.Stl = JsonHelper::GetInt(play, "stl", 0);
  p.Blk = JsonHelper::GetInt(play, "blk", 0);
  p.Tov = JsonHelper::GetInt(play, "tov", 0);
  p.Pf = JsonHelper::GetInt(play, "pf", 0);
  return p;
}

std::vector<objects::ObjGamePlayByPlay> GamePlayByPlayFiller::FillGamePlayByPlayList(
    const Node& plays) {
  // A null raises, but an empty array is a valid answer and gives an empty list. The plays keep
  // the order of the array and are not sorted by PlayNumber.
  if (!plays || !plays->IsArray())
    throw core::exceptions::InvalidConversionException("the play-by-play is not a list");
  std::vector<objects::ObjGamePlayByPlay> list;
  list.reserve(plays->Count());
  for (const Node& play : plays->Elements()) list.push_back(FillPlayByPlayObj(play));
  return list;
}

}  // namespace repositories::regularSeason
