#pragma once

#include <vector>

#include "app_core/obj_base.h"
#include "season/repositories/scheduler_repository.h"
#include "team/objects/obj_team_info.h"

namespace repositories::challenges::objects {

// A match's configuration as the match-settings wizard reads it (the members the regular-season
// game-order button sets; the challenge feature adds the rest).
class ObjChallengeConfig : public core::ObjBase {
 public:
  std::vector<scheduler::objects::ObjDateGame> OpponentMatches;
  team::objects::ObjTeamInfo UserTeam;
  team::objects::ObjTeamInfo OpponentTeam;
  OBJ_FIELDS(core::ObjBase)
};

}  // namespace repositories::challenges::objects
