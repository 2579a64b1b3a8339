/*
 * Answers questions about challenge prices, lives, received challenges and the one-player ladder
 * from the nodes held in App, and posts the purchase of a life. Records are built anew on each
 * call, so callers may change what they get without touching the store. The ladder lookups all
 * start from GetAllLevels and filter its list. Beneath it the level filler descends from level to
 * challenges to teams, and an exception from a lower step rejects the whole level.
 */
#include "challenges/repositories/challenge_repository.h"

#include <exception>
#include <string>
#include <utility>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "challenges/repositories/challenge_filler.h"
#include "challenges/server/loaders.h"
#include "engine/core/log.h"

namespace repositories::challenges {

using core::utilities::JsonHelper;
using engine::json::Node;

objects::ObjChallengeCost ChallengeRepository::GetChallengeCost() {
  objects::ObjChallengeCost cost;
  cost.Coins = JsonHelper::GetInt(core::App::ChallengeCosts, "coins", 0);
  cost.Hours = JsonHelper::GetInt(core::App::ChallengeCosts, "hours", 0);
  return cost;
}

objects::ObjChallengeLives ChallengeRepository::GetLives() {
  const Node& lives = core::App::ChallengeLives;
  objects::ObjChallengeLives record;
  record.Lives = JsonHelper::GetInt(lives, "lives", 0);
  record.MaxLives = JsonHelper::GetInt(lives, "maxLives", 0);
  // The key and the field use different words: "liveIngots" is what fills LiveGemsCost.
  record.LiveGemsCost = JsonHelper::GetInt(lives, "liveIngots", 0);
  record.TimeRemainingNextLive = JsonHelper::GetInt(lives, "timeRemainingNextLive", 0);
  return record;
}

bool ChallengeRepository::HasLives() {
  // A missing count falls back to 0 and so means no lives; 1 is the lowest count that passes.
  return JsonHelper::GetInt(core::App::ChallengeLives, "lives", 0) > 0;
}

void ChallengeRepository::BuyLive(std::function<void()> action) {
  auto loader =
      ServerConexion::ServerDataRepository::Make<ServerConexion::ServerDataChallengeBuyLive>();
  // The action is attached before the post starts, so it is in place when the answer arrives. The
  // wrapper lets callers pass an empty function.
  loader->SetActionOnOk([action = std::move(action)] {
    if (action) action();
  });
  loader->PostToServerGetJson(false);
}

bool ChallengeRepository::IsGameWon(const objects::ObjChallengeSimulated& result) {
  // With LocalScore 80, a VisitorScore of 80 or 81 gives true and 79 gives false.
  return result.GameSumary.VisitorScore >= result.GameSumary.LocalScore;
}

bool ChallengeRepository::HasBeenChallenged() {
  // The newest entry decides: one without its id means no challenge, whatever follows it.
  const auto& list = ChallengeFiller::Elements(core::App::ChallengeHistory, "challenge history");
  // The emptiness test must stay first, because front() on an empty vector is undefined.
  return !list.empty() && ChallengeFiller::FillChallengeHistoryObj(list.front()).has_value();
}

std::vector<objects::ObjChallengeLevel> ChallengeOnePlayerRepository::GetAllLevels() {
  return ChallengeOnePlayerLevelFiller::FillLevels(core::App::ChallengeOnePlayerLevels);
}

objects::ObjChallengeLevel ChallengeOnePlayerRepository::GetChallengeLevelByCode(
    std::string_view levelCode) {
  // The ladder is rebuilt for each lookup and the match is returned as a copy. With duplicate
  // codes the first in stored order wins. A level dropped by the filler cannot be found here, so
  // its code raises like an unknown one.
  for (auto& level : GetAllLevels()) {
    if (level.LevelCode == levelCode) return level;
  }
  throw core::exceptions::MissingValueException("no one-player level \"" + std::string(levelCode) +
                                                "\"");
}

std::vector<objects::ObjChallengeLevel> ChallengeOnePlayerRepository::GetChallengeLevelByRating(
    std::int32_t rating) {
  std::vector<objects::ObjChallengeLevel> found;
  for (auto& level : GetAllLevels()) {
    // Moving is allowed because the loop walks a list built for this call, which it keeps alive
    // until the end; the stored nodes are untouched.
    if (level.MinTeamRating >= rating) found.push_back(std::move(level));
  }
  return found;
}

std::vector<objects::ObjChallengeLevel> ChallengeOnePlayerRepository::GetChallengeLevelByUserLevel(
    std::int32_t userLevel) {
  std::vector<objects::ObjChallengeLevel> found;
  for (auto& level : GetAllLevels()) {
    if (level.MinUserLevel >= userLevel) found.push_back(std::move(level));
  }
  return found;
}

std::vector<objects::ObjChallengeLevel> ChallengeOnePlayerLevelFiller::FillLevels(
    const Node& levels) {
  std::vector<objects::ObjChallengeLevel> list;
  for (const Node& e : ChallengeFiller::Elements(levels, "one-player levels")) {
    // The try sits inside the loop so that one bad level costs only itself. FillLevel raises
    // before push_back runs, so no half-filled level gets in: of three levels whose second lacks
    // "teamsToChallenge", the first and third remain, in order.
    try {
      list.push_back(FillLevel(e));
    } catch (const std::exception& error) {
      engine::LogDebug(std::string("one-player level left out: ") + error.what());
    }
  }
  return list;
}

// Called directly, this lets the exceptions of its "challenges" part through; FillLevels is where
// they are caught. The simple fields fall back to defaults and do not reject a level.
objects::ObjChallengeLevel ChallengeOnePlayerLevelFiller::FillLevel(const Node& level) {
  objects::ObjChallengeLevel l;
  l.Level = JsonHelper::GetInt(level, "level", 0);
  l.LevelCode = JsonHelper::GetStrings(level, "levelCode", "");
  l.CountryCode = JsonHelper::GetStrings(level, "countryCode", "");
  l.MinTeamRating = JsonHelper::GetInt(level, "minTeamRating", 0);
  l.MinUserLevel = JsonHelper::GetInt(level, "minUserLevel", 0);
  l.IsUnlock = JsonHelper::GetBool(level, "isUnlock", false);
  l.Challenges = FillChallenges(JsonHelper::Require(level, "challenges"));
  return l;
}

objects::ObjLevelChallenges ChallengeOnePlayerLevelFiller::FillChallenges(const Node& challenges) {
  // Checked before any field is read, since a null node cannot be asked for its kind and a list or
  // number here would hold none of the members.
  if (!challenges || !challenges->IsObject())
    throw core::exceptions::MissingValueException("\"challenges\" is not an object");
  objects::ObjLevelChallenges c;
  c.Level = JsonHelper::GetInt(challenges, "level", 0);
  c.LevelCode = JsonHelper::GetStrings(challenges, "levelCode", "");
  c.CountryCode = JsonHelper::GetStrings(challenges, "countryCode", "");
  c.NumberOfChallenges = JsonHelper::GetInt(challenges, "numberOfChallenges", 0);
  c.ChallengesDone = JsonHelper::GetInt(challenges, "challengesDone", 0);
  c.TeamsToChallenge = FillChallengesTeams(JsonHelper::GetData(challenges, "teamsToChallenge"));
  return c;
}

std::vector<objects::ObjLevelChallengesTeam> ChallengeOnePlayerLevelFiller::FillChallengesTeams(
    const Node& teams) {
  // Stricter than ChallengeFiller::Elements, where null means an empty list: here null raises and
  // so drops the level, while [] gives a level with no teams.
  if (!teams || !teams->IsArray()) throw core::exceptions::NotGamesToBeSimulatedException();
  std::vector<objects::ObjLevelChallengesTeam> list;
  for (const Node& e : teams->Elements()) list.push_back(FillChallengesTeam(e));
  return list;
}

objects::ObjLevelChallengesTeam ChallengeOnePlayerLevelFiller::FillChallengesTeam(
    const Node& team) {
  objects::ObjLevelChallengesTeam t;
  t.TeamId = JsonHelper::GetInt(team, "teamId", 0);
  t.TeamName = JsonHelper::GetStrings(team, "teamName", "");
  t.Order = JsonHelper::GetInt(team, "order", 0);
  t.IsUnlocked = JsonHelper::GetBool(team, "isUnlocked", false);
  t.IsWon = JsonHelper::GetBool(team, "isWon", false);
  return t;
}

}  // namespace repositories::challenges
