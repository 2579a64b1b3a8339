#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/json.h"
#include "team/objects/obj_player.h"

namespace repositories::players {

// The reader of player objects (the roster, box scores, market lists, single players). Values
// follow JsonHelper's rules; a read fails with a game exception when the object is absent, a
// 3-point statistic is missing under both its spellings, or "positions" is missing or null.
// "team", "selling" and "conditions" are optional: a missing one gives none.
class PlayerFilled {
 public:
  using Node = engine::json::Node;
  using ObjPlayer = objects::ObjPlayer;
  using ObjSelling = playersMarket::objects::ObjSelling;
  using ObjPlayerConditions = playersMarket::objects::ObjPlayerConditions;
  using ObjCondition = playersMarket::objects::ObjCondition;

  static ObjPlayer FillPlayerData(const Node& player);
  // Any object carrying the statistics keys (a game's or a season's figures too).
  static objects::ObjPlayerStats GetPlayerStatsObj(const Node& object);
  static std::optional<objects::ObjPlayerOwner> GetTeamInfo(const Node& player);
  static std::optional<objects::ObjPlayerPositions> GetPlayerPositions(const Node& player);
  static objects::ObjPlayerAbilities GetPlayerAbilitiesObj(const Node& player);
  // With Positions still empty.
  static objects::ObjPlayercCharacteristics GetPlayerCharacteristics(const Node& player);
  // None when "selling" is missing; a record of defaults when it is null.
  static std::optional<ObjSelling> AdapterSelling(const Node& player);
  static ObjSelling GetPlayerSellingInfo(const Node& selling);
  // None when "conditions" or one of its three members is missing.
  static std::optional<ObjPlayerConditions> GetPlayerConditions(const Node& player);
  static std::optional<ObjPlayerConditions> GetConditions(const Node& conditions);
  static ObjCondition GetCondition(const Node& condition);
  // The first key as a number, else the second; raises when neither can be read.
  static float GetStatWithAlternative(const Node& object, std::string_view key,
                                      std::string_view otherKey);

  // The translated texts of the positions, last to first, joined by "/" ([0, 1] gives
  // "SG/PG"); an empty set gives the empty text.
  static std::string PlayerPosition(const objects::ObjPlayerPositions& positions);
  // One step of it: `position` goes in front, with "/" when `text` already holds one.
  static void AddPositionToString(std::string& text, std::string_view position);

  // For "es" feet'inches" in whole centimetres ("-" without an apostrophe), else as sent.
  static std::string ToHeightFormat(std::string_view height);
  // For "es" whole kilograms, else the pounds followed by "lbs".
  static std::string ToWeightFormat(std::string_view weight);
};

}  // namespace repositories::players
