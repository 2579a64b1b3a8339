/*
 * Records of a player's figures over time: a career joins single games, the current season and a
 * list of seasons, and a season row is a statistics record with two members added.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "app_core/obj_base.h"
#include "season/objects/obj_game_result.h"
#include "team/objects/obj_player.h"

namespace repositories::players::objects {

class ObjPlayerCareerStats : public ObjPlayerStats {
 public:
  std::int32_t SeasonNumber = 0;
  std::int32_t SeasonGames = 0;
  // The base named is ObjPlayerStats, the direct parent, not core::ObjBase as in the records
  // below.
  OBJ_FIELDS(ObjPlayerStats, SeasonNumber, SeasonGames)
};

// One of the latest games: its summary and the player's figures in it.
class ObjPlayerGamInfo : public core::ObjBase {
 public:
  regularSeason::objects::ObjGameSumary GameSumary;
  ObjPlayerStats PlayerStats;
  OBJ_FIELDS(core::ObjBase, GameSumary, PlayerStats)
};

class ObjPlayerCareer : public core::ObjBase {
 public:
  float PlayerEfficiencyRating = 0;
  std::vector<ObjPlayerGamInfo> GamesInfo;
  ObjPlayerCareerStats CurrentSeason;
  std::vector<ObjPlayerCareerStats> Career;
  OBJ_FIELDS(core::ObjBase, PlayerEfficiencyRating, GamesInfo, CurrentSeason, Career)
};

}  // namespace repositories::players::objects
