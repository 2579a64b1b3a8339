#pragma once

#include <cstdint>
#include <string>

#include "server/request/posts/obj_post_base.h"

// The season's request bodies, with their form keys in the order they are sent.
namespace repositories::ServerConexion::request::posts {

struct ObjPostGameBoxScore : ObjPostBase {
  std::string GameSimulationIdField = "game_simulations_id";
  std::int32_t GameSimulationId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, GameSimulationIdField, GameSimulationId)
};

struct ObjPostGameSumary : ObjPostBase {
  std::string GameSimulationIdField = "game_simulations_id";
  std::int32_t GameSimulationId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, GameSimulationIdField, GameSimulationId)
};

struct ObjPostSchedulerDate : ObjPostBase {
  std::string DateToGetMatchesField = "date";
  std::string DateToGetMatches;
  HOOPREIGN_POST_FIELDS(ObjPostBase, DateToGetMatchesField, DateToGetMatches)
};

// "ppp", "ast", "reb", "stl" or "blk".
struct ObjPostSeasonStats : ObjPostBase {
  std::string StatField = "stat";
  std::string Stat;
  HOOPREIGN_POST_FIELDS(ObjPostBase, StatField, Stat)
};

}  // namespace repositories::ServerConexion::request::posts
