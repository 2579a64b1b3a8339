#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app_core/obj_base.h"
#include "market/objects/obj_selling.h"
#include "training/objects/obj_training_players.h"

// The player record: one player object of the server, its own club's or another's. Sub-records
// whose member the answer lacks ("team", "positions", "selling", "conditions") are none.
namespace repositories::players::objects {

struct ObjPlayerOwner : core::ObjBase {
  std::int32_t TeamId = 0;
  std::string TeamName;
  OBJ_FIELDS(core::ObjBase, TeamId, TeamName)
};

// Natural positions in the order sent: 0 point guard ... 4 centre.
struct ObjPlayerPositions : core::ObjBase {
  std::vector<std::int32_t> Positions;
  OBJ_FIELDS(core::ObjBase, Positions)
};

struct ObjPlayerAbilities : core::ObjBase {
  std::int32_t PlayersId = 0;
  std::int32_t Inside = 0;
  std::int32_t Outside = 0;
  std::int32_t Handle = 0;
  std::int32_t Defense = 0;
  std::int32_t Rebound = 0;
  std::int32_t Potential = 0;
  std::int32_t Stamina = 0;
  // The overall rating every other rating starts from.
  std::int32_t General = 0;
  OBJ_FIELDS(core::ObjBase, PlayersId, Inside, Outside, Handle, Defense, Rebound, Potential,
             Stamina, General)
};

struct ObjPlayercCharacteristics : core::ObjBase {
  std::int32_t PlayersId = 0;
  std::string Name;
  // Display texts.
  std::string Positions;
  std::int32_t Age = 0;
  std::string Height;
  std::string Weight;
  // Appearance codes of the player figure.
  std::string Skin;
  std::string Tshirt;
  std::int32_t Beard = 0;
  std::int32_t Mouth = 0;
  std::int32_t Eyes = 0;
  std::int32_t Hair = 0;
  // Personality scales, 0 to 9.
  std::int32_t Loyalty = 0;
  std::int32_t Honesty = 0;
  std::int32_t TeamSpirit = 0;
  std::int32_t Agreeability = 0;
  OBJ_FIELDS(core::ObjBase, PlayersId, Name, Positions, Age, Height, Weight, Skin, Tshirt, Beard,
             Mouth, Eyes, Hair, Loyalty, Honesty, TeamSpirit, Agreeability)
};

struct ObjPlayerStats : core::ObjBase {
  std::int32_t PlayersId = 0;
  float Mins = 0;
  // Always holds a value once read (0 when the answer lacks it).
  std::optional<float> PlusMinus;
  float Ppp = 0;
  float Fga = 0;
  float Fgm = 0;
  float Fgper = 0;
  float Fg3Pm = 0;
  float Fg3Pa = 0;
  float Fg3Pper = 0;
  float Ftm = 0;
  float Fta = 0;
  float Ftper = 0;
  float Ofreb = 0;
  float Defreb = 0;
  float Reb = 0;
  float Ast = 0;
  float Stl = 0;
  float Blk = 0;
  float Tov = 0;
  float Pf = 0;
  std::int32_t Fatigue = 0;
  // Not sent in the player object.
  std::int32_t Fitness = 0;
  OBJ_FIELDS(core::ObjBase, PlayersId, Mins, PlusMinus, Ppp, Fga, Fgm, Fgper, Fg3Pm, Fg3Pa, Fg3Pper,
             Ftm, Fta, Ftper, Ofreb, Defreb, Reb, Ast, Stl, Blk, Tov, Pf, Fatigue, Fitness)
};

class ObjPlayer : public core::ObjBase {
 public:
  std::int32_t PlayersId = 0;
  std::optional<ObjPlayerOwner> PlayerOwner;
  ObjPlayerStats PlayerStats;
  std::optional<ObjPlayerPositions> PlayerPositions;
  ObjPlayercCharacteristics PlayerCharacteristics;
  ObjPlayerAbilities PlayerAbilities;
  gym::objects::ObjTrainingPlayers PlayerTrainings;
  std::optional<playersMarket::objects::ObjSelling> SellingInfo;
  std::optional<playersMarket::objects::ObjPlayerConditions> Condition;
  OBJ_FIELDS(core::ObjBase, PlayersId, PlayerOwner, PlayerStats, PlayerPositions,
             PlayerCharacteristics, PlayerAbilities, PlayerTrainings, SellingInfo, Condition)
};

}  // namespace repositories::players::objects
