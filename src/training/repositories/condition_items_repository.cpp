/*
 * Reads the club's stock of condition items from App::ConditionItems and works out from
 * App::Roster how many items players still need and how high their mean quantities stand. List
 * queries gather conditions through ConditionsOf, while single-player queries stop at the first
 * match in NeededByFirst; a pointer to member picks the kind, so one helper serves several public
 * methods. ApplyItemsToPlayer posts the spending and passes the answer's conditions on, without
 * touching either slot. The SetLocally methods write straight into the roster tree, so later
 * queries work on the changed nodes.
 */
#include "training/repositories/condition_items_repository.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "team/repositories/player_filled.h"
#include "team/repositories/team_repository.h"
#include "training/server/posts.h"

namespace repositories::conditionItems {
namespace {

using core::utilities::JsonHelper;
using engine::json::Node;
using Kind = playersMarket::objects::ObjCondition PlayerConditions::*;

// The kind text is the key inside App::ConditionItems, and SetPerfect uses the same texts as keys
// under a player's "conditions". A stock without "totalItems" counts as 0.
objects::ObjCondition FillCondition(std::string_view kind) {
  objects::ObjCondition condition;
  condition.TotalItems =
      JsonHelper::GetInt(JsonHelper::GetData(core::App::ConditionItems, kind), "totalItems", 0);
  return condition;
}

// Tests membership only, so an id repeated in the list makes no difference to the callers.
bool Listed(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The conditions of the roster players in the list, in roster order.
std::vector<PlayerConditions> ConditionsOf(const std::vector<std::int32_t>& ids) {
  team::Roster::Instance();  // loads the roster when it is missing
  std::vector<PlayerConditions> out;
  const Node& roster = core::App::Roster;
  // A roster that is still missing after the load, or is not a list, gives an empty result; sums,
  // counts and means built on it then come out as 0.
  if (!roster || !roster->IsArray()) return out;
  for (const Node& player : roster->Elements()) {
    // The roster drives the loop, not the list: with roster 7, 8, 9 and ids {7, 7, 9} the result
    // has two entries. An entry without "players_id" reads as id 0 and matches only if the list
    // holds 0.
    if (!Listed(ids, JsonHelper::GetInt(player, "players_id", 0))) continue;
    // A player whose conditions come back as none is skipped, so he adds nothing to a sum and does
    // not enlarge the divisor of a mean.
    if (auto conditions = players::PlayerFilled::GetPlayerConditions(player))
      out.push_back(*conditions);
  }
  return out;
}

std::int32_t Needed(const std::vector<std::int32_t>& ids, Kind kind) {
  std::int32_t sum = 0;
  // The parentheses are needed because .* binds more loosely than the member access after it. Two
  // listed players needing 2 and 3 items give 5.
  for (const auto& c : ConditionsOf(ids)) sum += (c.*kind).StrikeItemsToComplete;
  return sum;
}

// The first roster player of that id; 0 for an id outside the roster (or unreadable).
std::int32_t NeededByFirst(std::int32_t id, Kind kind) {
  team::Roster::Instance();  // loads the roster when it is missing
  const Node& roster = core::App::Roster;
  if (!roster || !roster->IsArray()) return 0;
  for (const Node& player : roster->Elements()) {
    if (JsonHelper::GetInt(player, "players_id", 0) != id) continue;
    const auto conditions = players::PlayerFilled::GetPlayerConditions(player);
    // The search ends at the first matching id even when its conditions do not read; a later entry
    // with the same id is not tried, whereas ConditionsOf would add both.
    return conditions ? ((*conditions).*kind).StrikeItemsToComplete : 0;
  }
  return 0;
}

std::int32_t MeanQuantity(const std::vector<std::int32_t>& ids, Kind kind) {
  const auto conditions = ConditionsOf(ids);
  // Without this test the division would be 0.0 / 0.0, and converting the resulting NaN to an
  // integer is undefined.
  if (conditions.empty()) return 0;
  double sum = 0;
  for (const auto& c : conditions) sum += (c.*kind).Quantity;
  // Summing in double and casting at the end drops the fraction once: quantities 70, 75 and 75
  // make 220 / 3 = 73.33, returned as 73.
  return static_cast<std::int32_t>(sum / static_cast<double>(conditions.size()));
}

// Unlike the reading helpers, this does not ask for the roster to be loaded; with no roster there
// is nothing to mark and it returns quietly.
void SetPerfect(std::int32_t playersId, std::string_view kind, std::int64_t quantity) {
  const Node& roster = core::App::Roster;
  if (!roster || !roster->IsArray()) return;
  try {
    for (const Node& player : roster->Elements()) {
      if (JsonHelper::GetInt(player, "players_id", 0) != playersId) continue;
      // The node is a handle into the roster tree, so the Set calls below change App::Roster
      // itself. A missing member raises, which ends the whole loop; entries marked before it keep
      // their new values.
      const Node condition = JsonHelper::Require(JsonHelper::Require(player, "conditions"), kind);
      condition->Set("quantity", engine::json::NewInt(quantity));
      condition->Set("strikeItemsToComplete", engine::json::NewInt(0));
    }
  } catch (const std::exception& e) {
    engine::LogError(std::string("error: player condition not marked: ") + e.what());
  }
}

}  // namespace

objects::ObjCondition ConditionItemsRepository::GetMorale() {
  return FillCondition(TypeMorales);
}
objects::ObjCondition ConditionItemsRepository::GetRests() {
  return FillCondition(TypeRests);
}
objects::ObjCondition ConditionItemsRepository::GetInjuries() {
  return FillCondition(TypeInjuries);
}

std::int32_t ConditionItemsRepository::GetInjuriesNeededForPlayer(std::int32_t playerId) {
  return NeededByFirst(playerId, &PlayerConditions::Injuries);
}
std::int32_t ConditionItemsRepository::GetMoralesNeededForPlayer(std::int32_t playerId) {
  return NeededByFirst(playerId, &PlayerConditions::Morales);
}
std::int32_t ConditionItemsRepository::GetRestsNeededForPlayer(std::int32_t playerId) {
  return NeededByFirst(playerId, &PlayerConditions::Rests);
}
std::int32_t ConditionItemsRepository::GetInjuriesNeededForPlayers(
    const std::vector<std::int32_t>& playersIds) {
  return Needed(playersIds, &PlayerConditions::Injuries);
}
std::int32_t ConditionItemsRepository::GetMoralesNeededForPlayers(
    const std::vector<std::int32_t>& playersIds) {
  return Needed(playersIds, &PlayerConditions::Morales);
}
std::int32_t ConditionItemsRepository::GetRestsNeededForPlayers(
    const std::vector<std::int32_t>& playersIds) {
  return Needed(playersIds, &PlayerConditions::Rests);
}

std::int32_t ConditionItemsRepository::GetInjuriedPlayersCount(
    const std::vector<std::int32_t>& playersIds) {
  std::int32_t count = 0;
  // Adds 1 for each player with a need above zero, so it counts players and not items: needs of 0,
  // 2 and 5 give 2, where GetInjuriesNeededForPlayers gives 7.
  for (const auto& c : ConditionsOf(playersIds)) count += c.Injuries.StrikeItemsToComplete > 0;
  return count;
}

std::int32_t ConditionItemsRepository::GetMoralesPlayersStatus(
    const std::vector<std::int32_t>& playersIds) {
  return MeanQuantity(playersIds, &PlayerConditions::Morales);
}
std::int32_t ConditionItemsRepository::GetRestsPlayersStatus(
    const std::vector<std::int32_t>& playersIds) {
  return MeanQuantity(playersIds, &PlayerConditions::Rests);
}

void ConditionItemsRepository::ApplyItemsToPlayer(const objects::ObjConditionsToHire& items,
                                                  ApplyOk onOk, ApplyKo onKo) {
  ServerConexion::request::posts::ObjPostApplyConditionToPlayer body;
  body.PlayersId = items.PlayersId;
  body.NumMorales = items.Morales;
  body.NumRests = items.Rests;
  body.NumInjuries = items.Injuries;
  auto call = ServerConexion::ServerDataRepository::Make<ServerConexion::CustomServerData>();
  call->SetUrlName(::configs::Urls::ApplyConditionsToPlayer());
  call->SetForm(body.GetWwwForm());
  // The handler owns the callback because it may run after this method has returned.
  call->SetRequestOk([onOk = std::move(onOk)](const Node& answer) {
    std::optional<PlayerConditions> conditions;
    // An answer that does not read is still a success of the request: the warning is logged and
    // onOk runs with an empty optional, so the receiver must test it. onKo is kept for a failed
    // request.
    try {
      conditions = players::PlayerFilled::GetConditions(JsonHelper::GetData(answer, "result"));
    } catch (const std::exception& e) {
      engine::LogWarning(std::string("applied conditions do not read: ") + e.what());
    }
    // Called outside the try block, so an exception from the callback itself is not mistaken for
    // an unreadable answer.
    if (onOk) onOk(conditions);
  });
  call->SetRequestKo([onKo = std::move(onKo)](const Node&, const ServerConexion::ObjError&) {
    if (onKo) onKo();
  });
  call->PostToServerGetJson(false);
}

void ConditionItemsRepository::SetLocallyPlayerRestAsPerfect(std::int32_t playersId) {
  SetPerfect(playersId, TypeRests, 100);
}
void ConditionItemsRepository::SetLocallyPlayerInjuriesAsPerfect(std::int32_t playersId) {
  // For injuries the perfect quantity is 0, where rest and morale use 100; the items still needed
  // become 0 for each of the three kinds.
  SetPerfect(playersId, TypeInjuries, 0);
}
void ConditionItemsRepository::SetLocallyPlayerMoralesAsPerfect(std::int32_t playersId) {
  SetPerfect(playersId, TypeMorales, 100);
}

}  // namespace repositories::conditionItems
