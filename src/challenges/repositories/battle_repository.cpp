/*
 * Turns the server's battle JSON into records and offers the battle queries through
 * BattleRepository, which mostly forwards to four helper classes. Status and possible rewards are
 * fetched on request: a loader runs, then the matching core::App slot is parsed and given to the
 * callback. Collecting a bag parses the answer itself and does not go through a slot. The history
 * is parsed from its slot on each call. Null reward blocks become empty optionals, while a status
 * without a list of multipliers is an error.
 */
#include "challenges/repositories/battle_repository.h"

#include <string>
#include <utility>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "challenges/repositories/challenge_filler.h"
#include "challenges/server/loaders.h"
#include "challenges/server/reading_call.h"
#include "server/configs/urls.h"
#include "team/repositories/player_filled.h"

namespace repositories::battles {

using challenges::ChallengeFiller;
using core::utilities::JsonHelper;
using ServerConexion::ServerDataRepository;

void BattleStatus::GetStatus(Callback callback) {
  // Copied here before the parameter is moved into the lambda below. The lambda owns its copy, so
  // a second request made before the first is answered does not redirect the first answer.
  _callback = callback;
  auto loader = ServerDataRepository::Make<ServerConexion::ServerDataBattleStatus>();
  // RunCallback takes no JSON; it reads core::App::BattleStatus, so the slot must hold the answer
  // by the time this action runs.
  loader->SetActionOnOk([callback = std::move(callback)] { RunCallback(callback); });
  loader->GetFromServer(false);
}

void BattleStatus::RunCallback(const Callback& callback) {
  // Parsed before the callback is tested, so a malformed status throws even when nobody is
  // listening.
  auto status = GetObjBattleStatus();
  if (callback) callback(status);
}

objects::ObjBattleStatus BattleStatus::GetObjBattleStatus() {
  return FillStatus(core::App::BattleStatus);
}

// Static and free of side effects: it depends on the node alone. Numbers fall back to 0, but
// "multipliers" has no fallback.
objects::ObjBattleStatus BattleStatus::FillStatus(const Node& status) {
  objects::ObjBattleStatus s;
  s.RewardToCollect = FillRewardToCollect(ChallengeFiller::Direct(status, "rewardToCollect"));
  s.TimeToEnd = JsonHelper::GetInt(status, "timeToEnd", 0);
  s.Points = JsonHelper::GetInt(status, "points", 0);
  s.PointsNeeded = JsonHelper::GetInt(status, "pointsNeeded", 0);
  s.LevelPoints = JsonHelper::GetInt(status, "levelPoints", 0);
  s.BagLevel = JsonHelper::GetInt(status, "bagLevel", 0);
  s.TotalBags = JsonHelper::GetInt(status, "totalBags", 0);
  const Node multipliers = ChallengeFiller::Direct(status, "multipliers");
  // An empty list is accepted and gives no multipliers, which GetBattleMultiplier later reads as
  // 1. Null or any other kind of value stops the whole status from being built.
  if (!multipliers || !multipliers->IsArray())
    throw core::exceptions::InvalidConversionException("\"multipliers\" is not a list");
  s.Multipliers = FillMultipliers(multipliers);
  s.BattleRewards = FillBattleRewarsdata(ChallengeFiller::Direct(status, "battleRewards"));
  return s;
}

std::optional<objects::ObjBattleRewardToCollect> BattleStatus::FillRewardToCollect(
    const Node& bag) {
  // Null means no bag is waiting, which callers must be able to tell from a bag whose id is 0.
  if (!bag) return std::nullopt;
  objects::ObjBattleRewardToCollect b;
  b.RewardToCollectId = JsonHelper::GetInt(bag, "rewardToCollectId", 0);
  b.BagLevel = JsonHelper::GetInt(bag, "bagLevel", 0);
  b.TotalBags = JsonHelper::GetInt(bag, "totalBags", 0);
  return b;
}

std::vector<objects::ObjBattleMultipliers> BattleStatus::FillMultipliers(const Node& multipliers) {
  std::vector<objects::ObjBattleMultipliers> list;
  for (const Node& e : ChallengeFiller::Elements(multipliers, "multipliers")) {
    objects::ObjBattleMultipliers m;
    m.Type = JsonHelper::GetStrings(e, "type", "");
    m.TimeToNext = JsonHelper::GetInt(e, "timeToNext", 0);
    m.Multiplier = JsonHelper::GetInt(e, "multiplier", 0);
    list.push_back(std::move(m));
  }
  return list;
}

// Shared by the running battle's status and the possible rewards, so a change to the block's keys
// affects both.
std::optional<objects::ObjBattleRewards> BattleStatus::FillBattleRewarsdata(const Node& rewards) {
  if (!rewards) return std::nullopt;
  objects::ObjBattleRewards r;
  r.Level = JsonHelper::GetInt(rewards, "level", 0);
  r.Alarms = FillRewardAlarm(ChallengeFiller::Direct(rewards, "alarms"));
  r.Coins = FillRewardBounds(ChallengeFiller::Direct(rewards, "coins"));
  r.Gems = FillRewardBounds(ChallengeFiller::Direct(rewards, "gems"));
  r.Intensifiers = FillRewardBounds(ChallengeFiller::Direct(rewards, "intensifiers"));
  r.Player = FillRewardPlayers(ChallengeFiller::Direct(rewards, "player"));
  return r;
}

objects::ObjBattleRewardBounds BattleStatus::FillRewardBounds(const Node& bounds) {
  objects::ObjBattleRewardBounds b;
  b.Min = JsonHelper::GetInt(bounds, "min", 0);
  b.Max = JsonHelper::GetInt(bounds, "max", 0);
  return b;
}

objects::ObjBattleRewardAlarmProbability BattleStatus::FillRewardAlarm(const Node& alarms) {
  objects::ObjBattleRewardAlarmProbability a;
  a.Alarm1 = JsonHelper::GetFloat(alarms, "alarm1", 0);
  a.Alarm2 = JsonHelper::GetFloat(alarms, "alarm2", 0);
  a.Alarm3 = JsonHelper::GetFloat(alarms, "alarm3", 0);
  a.Alarm4 = JsonHelper::GetFloat(alarms, "alarm4", 0);
  return a;
}

objects::ObjBattleRewardPlayerStarsProbability BattleStatus::FillRewardPlayers(const Node& player) {
  objects::ObjBattleRewardPlayerStarsProbability p;
  // Lists the fields in star order so that the loop can pair index i with the key "stars" plus i +
  // 1: index 0 fills Stars1 from "stars1" and index 6 fills Stars7 from "stars7".
  float* stars[] = {&p.Stars1, &p.Stars2, &p.Stars3, &p.Stars4, &p.Stars5, &p.Stars6, &p.Stars7};
  for (int i = 0; i < 7; ++i)
    *stars[i] = JsonHelper::GetFloat(player, "stars" + std::to_string(i + 1), 0);
  return p;
}

void BattleUserRewards::GetPosibleUserRewards(Callback callback) {
  _callback = callback;
  auto loader = ServerDataRepository::Make<ServerConexion::ServerDataBattleUserPossibleRewards>();
  // Works like GetStatus: the lambda keeps its own callback and parses the slot again when the
  // loader reports success.
  loader->SetActionOnOk([callback = std::move(callback)] {
    auto rewards = GetObjBattleStatus();
    if (callback) callback(rewards);
  });
  loader->GetFromServer(false);
}

// Despite sharing its name with the method of BattleStatus, this reads another slot,
// BattleUserPossibleRewards, and returns another type.
objects::ObjBattleUserPossibleRewards BattleUserRewards::GetObjBattleStatus() {
  const Node& config = core::App::BattleUserPossibleRewards;
  objects::ObjBattleUserPossibleRewards r;
  r.PlayersOfTheWeekLevelToWin = JsonHelper::GetInt(config, "playersOfTheWeekLevelToWin", 0);
  // The block has the same layout as in the status but sits under "currentBattleRewards" instead
  // of "battleRewards".
  r.BattleRewards =
      BattleStatus::FillBattleRewarsdata(ChallengeFiller::Direct(config, "currentBattleRewards"));
  r.PlayersOfTheWeek = GetPlayersOfTheWeek(JsonHelper::GetData(config, "playersOfTheWeek"));
  return r;
}

std::vector<objects::ObjBattlePlayerOfTheWeek> BattleUserRewards::GetPlayersOfTheWeek(
    const Node& players) {
  std::vector<objects::ObjBattlePlayerOfTheWeek> list;
  for (const Node& e : ChallengeFiller::Elements(players, "playersOfTheWeek")) {
    objects::ObjBattlePlayerOfTheWeek p;
    p.Position = JsonHelper::GetInt(e, "position", 0);
    // The player's own data is nested under "playerInfo", beside the position, and goes through
    // the common player filler.
    p.ObjPlayer = players::PlayerFilled::FillPlayerData(JsonHelper::GetData(e, "playerInfo"));
    list.push_back(std::move(p));
  }
  return list;
}

// Reading and delivery are split. The lambda given to Post parses the answer and returns a second
// function that carries the result, so a parsing error arises before any of the caller's code has
// run.
void BattleRewardCollect::Collect(
    const ServerConexion::request::posts::ObjPostCollectBattleReward& body, Callback callback,
    std::function<void()> failed) {
  _callback = callback;
  ServerConexion::ReadingCall::Post(
      configs::Urls::BattleUserRewardCollect(), body.GetWwwForm(),
      [callback = std::move(callback)](const Node& answer) -> std::function<void()> {
        auto won = FillBattleRewardsWon(JsonHelper::Require(answer, "result"));
        // The callback is copied because captures of a non-mutable lambda are const; the parsed
        // result is local and can be moved.
        return [callback, won = std::move(won)] {
          if (callback) callback(won);
        };
      },
      std::move(failed));
}

// Two keys differ from their fields: the alarm prize comes from "alarmTime" and the single player
// from "players".
objects::ObjBattleRewardsWon BattleRewardCollect::FillBattleRewardsWon(const Node& result) {
  objects::ObjBattleRewardsWon w;
  w.Coins = FillBattleRewards(JsonHelper::GetData(result, "coins"));
  w.Gems = FillBattleRewards(JsonHelper::GetData(result, "gems"));
  w.Intensifiers = FillBattleRewards(JsonHelper::GetData(result, "intensifiers"));
  w.Alarms = FillBattleRewards(JsonHelper::GetData(result, "alarmTime"));
  w.Player = FillBattleRewardsPlayer(JsonHelper::GetData(result, "players"));
  return w;
}

std::optional<objects::ObjProductWon> BattleRewardCollect::FillBattleRewards(const Node& product) {
  // An empty optional means this kind of prize was not in the bag, as opposed to a prize with
  // quantity 0.
  if (!product) return std::nullopt;
  objects::ObjProductWon p;
  p.Quantity = JsonHelper::GetInt(product, "quantity", 0);
  p.Product = JsonHelper::GetStrings(product, "product", "");
  return p;
}

std::optional<objects::ObjPlayerWon> BattleRewardCollect::FillBattleRewardsPlayer(
    const Node& player) {
  if (!player) return std::nullopt;
  objects::ObjPlayerWon p;
  // The server reuses the product layout for players: {"quantity": 512, "product": "4"} gives
  // PlayerId 512 and Stars "4".
  p.PlayerId = JsonHelper::GetInt(player, "quantity", 0);
  p.Stars = JsonHelper::GetStrings(player, "product", "");
  return p;
}

std::vector<objects::ObjBattleHistory> BattleHistory::GetHistory() {
  return FillList(core::App::BattleHistory);
}

// Keeps the order of the slot's list and leaves Winner and Results empty for the revenge screen.
std::vector<objects::ObjBattleHistory> BattleHistory::FillList(const Node& history) {
  std::vector<objects::ObjBattleHistory> list;
  for (const Node& e : ChallengeFiller::Elements(history, "battle history")) {
    objects::ObjBattleHistory h;
    h.ChallengesSimulationsBattleId = JsonHelper::GetInt(e, "challengesSimulationsBattleId", 0);
    h.ChallengerUsersTeamsId = JsonHelper::GetInt(e, "challengerUsersTeamsId", 0);
    h.ChallengerTeamName = JsonHelper::GetStrings(e, "challengerTeamName", "");
    h.OpponentUsersTeamsId = JsonHelper::GetInt(e, "opponentUsersTeamsId", 0);
    h.GameSimulationsId = JsonHelper::GetInt(e, "gameSimulationsId", 0);
    h.WinnerUsersTeamsId = JsonHelper::GetInt(e, "winnerUsersTeamsId", 0);
    h.LocalScore = JsonHelper::GetInt(e, "localScore", 0);
    h.ChallengerScore = JsonHelper::GetInt(e, "challengerScore", 0);
    h.OpponentChallengedWithAlarm = JsonHelper::GetBool(e, "opponentChallengedWithAlarm", false);
    // A missing date reads as the server's empty date rather than failing the whole list.
    h.Date = core::utilities::DateHelper::ParseServerDateTime(
        JsonHelper::GetStrings(e, "date", "0000-00-00 00:00:00"));
    h.HasChallengerAlarmActivated = JsonHelper::GetBool(e, "hasChallengerAlarmActivated", false);
    list.push_back(std::move(h));
  }
  return list;
}

void BattleRepository::GetStatus(BattleStatus::Callback callback) {
  BattleStatus::Instance().GetStatus(std::move(callback));
}

void BattleRepository::GetBattleUserRewards(BattleUserRewards::Callback callback) {
  BattleUserRewards::Instance().GetPosibleUserRewards(std::move(callback));
}

void BattleRepository::CollectBattleReward(
    const ServerConexion::request::posts::ObjPostCollectBattleReward& body,
    BattleRewardCollect::Callback callback, std::function<void()> failed) {
  BattleRewardCollect::Instance().Collect(body, std::move(callback), std::move(failed));
}

// Adds up every line, negative ones included, whatever its Type or Done flag: 10, -3 and 5 give
// 12. No lines give 0, and the total itself can be negative.
std::int32_t BattleRepository::CalcBattlePoints(
    const std::vector<challenges::objects::ObjReward>& lines) {
  std::int32_t points = 0;
  for (const auto& line : lines) points += line.Points;
  return points;
}

std::int32_t BattleRepository::GetBattleMultiplier() {
  // The status slot has no repository check of its own (its fetch is always fresh).
  if (!core::App::BattleStatus) SlotReloaders::Reload("BattleStatus");
  // The loop's reference to Multipliers keeps the temporary status alive until the loop ends. The
  // status is parsed again on each call, so callers in a tight loop should keep the result.
  for (const auto& m : BattleStatus::GetObjBattleStatus().Multipliers) {
    // The first match wins and is returned as sent, even if it is 0.
    if (m.Type == MultiplierChallenged) return m.Multiplier;
  }
  // With no matching entry the factor is neutral, so multiplying by it leaves the points
  // unchanged.
  return 1;
}

// Only lines of type "COINS" count, and their Done flag is not looked at: COINS 100, GEMS 5 and
// COINS 50 give 150.
std::int32_t BattleRepository::GetRewardCoins(
    const std::vector<challenges::objects::ObjReward>& lines) {
  std::int32_t coins = 0;
  for (const auto& line : lines) {
    if (line.Type == "COINS") coins += line.Reward;
  }
  return coins;
}

std::vector<objects::ObjBattleHistory> BattleRepository::GetBattleHistory() {
  return BattleHistory::Instance().GetHistory();
}

// Counts battles, not challengers: a manager who appears twice without an alarm adds two. With
// five battles, two of them against clubs whose alarm is on, the result is 3. Who won plays no
// part.
std::int32_t BattleRepository::GetRevengesAvailable() {
  // Fetched once and kept, so the size and the count below come from the same list.
  const auto history = GetBattleHistory();
  std::int32_t protectedCount = 0;
  for (const auto& h : history) protectedCount += h.HasChallengerAlarmActivated ? 1 : 0;
  return static_cast<std::int32_t>(history.size()) - protectedCount;
}

}  // namespace repositories::battles
