#pragma once

#include <cstdint>
#include <vector>

#include "engine/json/json.h"
#include "market/objects/obj_players_market.h"

namespace repositories::playersMarket {

// The reader of market lists. Missing or null members read 0, "" or false; "player" goes
// through the player reader, so a listing without a readable player raises (a broken answer).
class PlayerMarketFilled {
 public:
  using Node = engine::json::Node;

  // Absent or null: an empty list; otherwise one entry per element, in order.
  static std::vector<objects::ObjPlayersMarket> GetObjectsList(const Node& list);
  static objects::ObjPlayersMarket FillObject(const Node& entry);
  // Absent or null: an empty list.
  static std::vector<objects::ObjPlayersMarketOffer> FillOffersObject(const Node& offers);
  // A price sent as a number or as a number text ("12.500,00 " and "1,250" alike); a text that
  // is no number reads 0.
  static std::int32_t ReadCoins(const Node& value);

  static objects::ObjPlayerInfoToTransfer FillInfoToTransfer(const Node& result);
  static objects::ObjNoLevelGemsCost FillNoLevelGemsCost(const Node& result);
  static objects::ObjAgencyPlayerInfo FillAgencyPlayerInfo(const Node& result);
};

}  // namespace repositories::playersMarket
