/*
 * Reads a club's scalar members from its JSON node into a fresh record, each with a default.
 */
#include "team/objects/obj_team_info.h"

#include "app_core/utilities/json_helper.h"

namespace repositories::team::objects {

ObjTeamInfo ObjTeamInfo::Fill(const engine::json::Node& team) {
  using core::utilities::JsonHelper;
  ObjTeamInfo info;
  info.UsersId = JsonHelper::GetInt(team, "usersId", 0);
  info.TeamId = JsonHelper::GetInt(team, "teamId", 0);
  info.TeamName = JsonHelper::GetStrings(team, "teamName", "");
  info.Category = JsonHelper::GetInt(team, "category", 0);
  info.Division = JsonHelper::GetInt(team, "division", 0);
  info.UserGeneralLevel = JsonHelper::GetFloat(team, "userGeneralLevel", 0);
  info.TeamRatingAvg = JsonHelper::GetInt(team, "teamRatingAvg", 0);
  // The order, line-up and roster members still hold their initial values here, so Roster is none.
  return info;
}

}  // namespace repositories::team::objects
