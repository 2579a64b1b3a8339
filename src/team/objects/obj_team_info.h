#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/obj_base.h"
#include "app_core/scene_agent_base.h"
#include "engine/json/json.h"
#include "game_order/objects/obj_game_order.h"
#include "team/objects/obj_player.h"

namespace repositories::team::objects {

// One club as the server describes it, built by TeamInfoFiller::FillData.
class ObjTeamInfo : public core::ObjBase {
 public:
  std::int32_t UsersId = 0;
  std::int32_t TeamId = 0;
  std::string TeamName;
  std::int32_t Category = 0;
  std::int32_t Division = 0;
  float UserGeneralLevel = 0;
  std::int32_t TeamRatingAvg = 0;
  gameOrder::objects::ObjGameOrder ObjGameOrder;
  gameOrder::objects::ObjLineUpAvgStats LineUpAvgStats;
  gameOrder::objects::ObjLineUpGeneralStats GeneralStats;
  // None when the description's "roster" is null.
  std::optional<std::vector<players::objects::ObjPlayer>> Roster;
  OBJ_FIELDS(core::ObjBase, UsersId, TeamId, TeamName, Category, Division, UserGeneralLevel,
             TeamRatingAvg, ObjGameOrder, LineUpAvgStats, GeneralStats, Roster)

  // The scalar members only: a missing or null member reads as 0 or the empty text; a value of
  // the wrong kind raises.
  static ObjTeamInfo Fill(const engine::json::Node& team);
};

// One transfer of the club.
class ObjTeamHistoryPlayer : public core::ObjBase {
 public:
  players::objects::ObjPlayer ObjPlayer;
  std::int32_t TransferId = 0;
  std::int32_t Rating = 0;
  std::string Price;
  std::string Type;
  std::string TransferDate;
  OBJ_FIELDS(core::ObjBase, ObjPlayer, TransferId, Rating, Price, Type, TransferDate)
};

// The statistic keys the team comparisons show; nothing reads them yet.
class ObjTeamComparisonConfig : public core::SceneAgentBase {
 public:
  static constexpr std::array<std::string_view, 12> TeamComparisons{
      "ppp", "fgper", "3pper", "ftper", "ast", "reb", "ofreb", "defreb", "stl", "blk", "tov", "pf"};
};

}  // namespace repositories::team::objects
