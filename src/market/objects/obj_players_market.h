#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app_core/obj_base.h"
#include "team/objects/obj_player.h"
#include "team/objects/obj_player_career.h"

namespace repositories::playersMarket::objects {

// One bid on a listing; "ACTIVE" marks the one that leads.
class ObjPlayersMarketOffer : public core::ObjBase {
 public:
  std::int32_t OfferId = 0;
  std::int32_t PlayersTransferListId = 0;
  std::int32_t UsersId = 0;
  std::int32_t UsersTeamsId = 0;
  std::int32_t Offer = 0;
  std::int32_t BuyNow = 0;
  std::string OfferStatus;
  std::string TeamName;
  OBJ_FIELDS(core::ObjBase, OfferId, PlayersTransferListId, UsersId, UsersTeamsId, Offer, BuyNow,
             OfferStatus, TeamName)
};

// One entry of a market list.
class ObjPlayersMarket : public core::ObjBase {
 public:
  std::int32_t Coins = 0;
  std::int32_t TransferId = 0;
  std::string TransferType;
  players::objects::ObjPlayer ObjPlayer;
  std::int32_t Gems = 0;
  std::int32_t RemainingTime = 0;
  std::int32_t TeamId = 0;
  std::string TeamName;
  std::int32_t PlayerMaxLevel = 0;
  std::int32_t NumOffers = 0;
  bool IsUserOfferActive = false;
  bool IsUserOfferSelected = false;
  bool IsPlayerAlreadySold = false;
  bool IsUserSelling = false;
  bool IsUserBulling = false;
  std::vector<ObjPlayersMarketOffer> Offers;
  OBJ_FIELDS(core::ObjBase, Coins, TransferId, TransferType, ObjPlayer, Gems, RemainingTime, TeamId,
             TeamName, PlayerMaxLevel, NumOffers, IsUserOfferActive, IsUserOfferSelected,
             IsPlayerAlreadySold, IsUserSelling, IsUserBulling, Offers)
};

// A recent sale of a comparable player.
class ObjSimilarPlayers : public core::ObjBase {
 public:
  std::int32_t PlayersId = 0;
  std::string PlayerName;
  std::int32_t Gems = 0;
  std::int32_t Coins = 0;
  OBJ_FIELDS(core::ObjBase, PlayersId, PlayerName, Gems, Coins)
};

// What an own player would sell for.
class ObjPlayerInfoToTransfer : public core::ObjBase {
 public:
  std::int32_t CoinsValue = 0;
  std::vector<ObjSimilarPlayers> SimilarPlayers;
  OBJ_FIELDS(core::ObjBase, CoinsValue, SimilarPlayers)
};

// The gem fee for bidding above the agency's level.
class ObjNoLevelGemsCost : public core::ObjBase {
 public:
  std::int32_t GemsTaxesCost = 0;
  std::int32_t PlayerId = 0;
  OBJ_FIELDS(core::ObjBase, GemsTaxesCost, PlayerId)
};

// A listed player with the career.
class ObjAgencyPlayerInfo : public core::ObjBase {
 public:
  players::objects::ObjPlayer ObjPlayer;
  players::objects::ObjPlayerCareer ObjPlayerCareer;
  OBJ_FIELDS(core::ObjBase, ObjPlayer, ObjPlayerCareer)
};

}  // namespace repositories::playersMarket::objects
