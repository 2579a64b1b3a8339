#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "app_core/obj_base.h"
#include "app_core/repository_base.h"
#include "market/objects/obj_selling.h"

namespace repositories::conditionItems::objects {

// The club's stock of one kind of condition item.
class ObjCondition : public core::ObjBase {
 public:
  std::int32_t TotalItems = 0;
  OBJ_FIELDS(core::ObjBase, TotalItems)
};

// Items of each kind to spend on one player.
class ObjConditionsToHire : public core::ObjBase {
 public:
  std::int32_t PlayersId = 0;
  std::int32_t Injuries = 0;
  std::int32_t Morales = 0;
  std::int32_t Rests = 0;
  OBJ_FIELDS(core::ObjBase, PlayersId, Injuries, Morales, Rests)
};

}  // namespace repositories::conditionItems::objects

namespace repositories::conditionItems {

using PlayerConditions = playersMarket::objects::ObjPlayerConditions;
// The player's new conditions; none when the answer does not read as conditions.
using ApplyOk = std::function<void(const std::optional<PlayerConditions>&)>;
using ApplyKo = std::function<void()>;

// The stocks of morale, rest and injury items (App::ConditionItems), and the items the roster's
// players need (App::Roster, read afresh on every call).
class ConditionItemsRepository : public RepositoryBase<ConditionItemsRepository> {
 public:
  static constexpr std::string_view TypeRests = "rests";
  static constexpr std::string_view TypeMorales = "morales";
  static constexpr std::string_view TypeInjuries = "injuries";

  ConditionItemsRepository() { DependsOn({"ConditionItems"}); }

  objects::ObjCondition GetMorale();
  objects::ObjCondition GetRests();
  objects::ObjCondition GetInjuries();

  // Items still needed by one roster player; 0 for a player not in the roster.
  std::int32_t GetInjuriesNeededForPlayer(std::int32_t playerId);
  std::int32_t GetMoralesNeededForPlayer(std::int32_t playerId);
  std::int32_t GetRestsNeededForPlayer(std::int32_t playerId);
  // Sums over the roster players in the list (each once; ids outside the roster ignored).
  std::int32_t GetInjuriesNeededForPlayers(const std::vector<std::int32_t>& playersIds);
  std::int32_t GetMoralesNeededForPlayers(const std::vector<std::int32_t>& playersIds);
  std::int32_t GetRestsNeededForPlayers(const std::vector<std::int32_t>& playersIds);
  std::int32_t GetInjuriedPlayersCount(const std::vector<std::int32_t>& playersIds);
  // Mean quantity, truncated; 0 when no listed player is in the roster.
  std::int32_t GetMoralesPlayersStatus(const std::vector<std::int32_t>& playersIds);
  std::int32_t GetRestsPlayersStatus(const std::vector<std::int32_t>& playersIds);

  // POST "/v1/user/applyConditionsToPlayer"; the default failure handling runs before `onKo`.
  void ApplyItemsToPlayer(const objects::ObjConditionsToHire& items, ApplyOk onOk, ApplyKo onKo);

  // Until the roster is next loaded.
  void SetLocallyPlayerRestAsPerfect(std::int32_t playersId);
  void SetLocallyPlayerInjuriesAsPerfect(std::int32_t playersId);
  void SetLocallyPlayerMoralesAsPerfect(std::int32_t playersId);
};

}  // namespace repositories::conditionItems
