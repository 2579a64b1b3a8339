#pragma once

#include <cstdint>
#include <string>

#include "app_core/obj_base.h"
#include "engine/json/json.h"

namespace repositories::team::objects {

// One club as the server describes it (the scalar members; the game order, line-up figures and
// roster come with the team feature's reader).
class ObjTeamInfo : public core::ObjBase {
 public:
  std::int32_t UsersId = 0;
  std::int32_t TeamId = 0;
  std::string TeamName;
  std::int32_t Category = 0;
  std::int32_t Division = 0;
  float UserGeneralLevel = 0;
  std::int32_t TeamRatingAvg = 0;
  OBJ_FIELDS(core::ObjBase, UsersId, TeamId, TeamName, Category, Division, UserGeneralLevel,
             TeamRatingAvg)

  // A missing or null member reads as 0 or the empty text; a value of the wrong kind raises.
  static ObjTeamInfo Fill(const engine::json::Node& team);
};

}  // namespace repositories::team::objects
