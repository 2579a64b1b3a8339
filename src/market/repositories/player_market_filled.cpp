/*
 * Converts the "result" part of market answers into market records, keeping no state of its own. A
 * list is first checked for its shape, then read element by element, so a broken element costs
 * only itself while a broken list raises to the caller. Listings nest two further reads, the
 * player through PlayerFilled and the bids through FillOffersObject. The readers of single results
 * build one record directly.
 */
#include "market/repositories/player_market_filled.h"

#include <string>
#include <utility>

#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "app_core/utilities/var_helper.h"
#include "team/repositories/player_filled.h"
#include "team/repositories/player_requests.h"

namespace repositories::playersMarket {
namespace {

using core::utilities::JsonHelper;
using engine::json::Node;

// Absent or null: no elements; anything but a list is a broken answer.
const engine::json::Value::Array* ListOf(const Node& list, const char* what) {
  // A null pointer means the list is absent, while [] gives a pointer to an empty array; both lead
  // to no elements. An object or a text in its place raises.
  if (!list) return nullptr;
  if (!list->IsArray())
    throw core::exceptions::InvalidConversionException(std::string(what) + " is not a list");
  // Borrowed from the node, so it must not be used after the node is gone.
  return &list->Elements();
}

}  // namespace

std::int32_t PlayerMarketFilled::ReadCoins(const Node& value) {
  // The null test has to come first, since AsText needs a node. Null and plain numbers fall
  // through to the truncating read, which gives 0 for null.
  if (value && value->IsText())
    return core::utilities::VarHelper::ToIntFormatNumber(value->AsText());
  return JsonHelper::GetIntTruncated(value, 0);
}

// A listing that cannot be read is left out; the others are shown.
std::vector<objects::ObjPlayersMarket> PlayerMarketFilled::GetObjectsList(const Node& list) {
  // Called for its exception alone; the returned elements are not used. It makes a non-list fail
  // the whole read instead of being treated as a matter of single elements.
  ListOf(list, "market list");
  return JsonHelper::ReadElements<objects::ObjPlayersMarket>(list, "market list", "transfer_id",
                                                             &FillObject);
}

objects::ObjPlayersMarket PlayerMarketFilled::FillObject(const Node& entry) {
  if (!entry || !entry->IsObject())
    throw core::exceptions::InvalidConversionException("a market listing is not an object");
  objects::ObjPlayersMarket m;
  m.Coins = ReadCoins(JsonHelper::GetData(entry, "coins"));
  m.TransferId = JsonHelper::GetIntTruncated(entry, "transfer_id", 0);
  m.TransferType = JsonHelper::GetStrings(entry, "transfer_type", "");
  // A player that cannot be read raises here and takes the whole listing with it; GetObjectsList
  // then goes on with the next one.
  m.ObjPlayer = players::PlayerFilled::FillPlayerData(JsonHelper::GetData(entry, "player"));
  // The server's key for the gem price is "ingots" in a listing, but "priceGems" in a similar
  // transaction.
  m.Gems = JsonHelper::GetIntTruncated(entry, "ingots", 0);
  m.RemainingTime = JsonHelper::GetIntTruncated(entry, "remainingTime", 0);
  m.TeamId = JsonHelper::GetIntTruncated(entry, "team_id", 0);
  m.TeamName = JsonHelper::GetStrings(entry, "team_name", "");
  m.PlayerMaxLevel = JsonHelper::GetIntTruncated(entry, "playerMaxLevel", 0);
  m.NumOffers = JsonHelper::GetIntTruncated(entry, "numOffers", 0);
  m.IsUserOfferActive = JsonHelper::GetBool(entry, "isUserOfferActive", false);
  m.IsUserOfferSelected = JsonHelper::GetBool(entry, "isUserOfferSelected", false);
  m.IsPlayerAlreadySold = JsonHelper::GetBool(entry, "isPlayerAlreadySold", false);
  m.IsUserSelling = JsonHelper::GetBool(entry, "isUserSelling", false);
  m.IsUserBulling = JsonHelper::GetBool(entry, "isUserBulling", false);
  // A single unreadable bid is dropped inside this call, but "offers" that is not a list raises
  // and loses the listing.
  m.Offers = FillOffersObject(JsonHelper::GetData(entry, "offers"));
  return m;
}

std::vector<objects::ObjPlayersMarketOffer> PlayerMarketFilled::FillOffersObject(
    const Node& offers) {
  ListOf(offers, "offers");
  return JsonHelper::ReadElements<objects::ObjPlayersMarketOffer>(
      offers, "market bids", "id", [](const Node& o) {
        // Raising here leaves out this bid only, so the listing keeps its others.
        if (!o || !o->IsObject())
          throw core::exceptions::InvalidConversionException("a bid is not an object");
        objects::ObjPlayersMarketOffer offer;
        offer.OfferId = JsonHelper::GetIntTruncated(o, "id", 0);
        offer.PlayersTransferListId = JsonHelper::GetIntTruncated(o, "players_transfer_list_id", 0);
        offer.UsersId = JsonHelper::GetIntTruncated(o, "users_id", 0);
        offer.UsersTeamsId = JsonHelper::GetIntTruncated(o, "users_teams_id", 0);
        offer.Offer = JsonHelper::GetIntTruncated(o, "offer", 0);
        offer.BuyNow = JsonHelper::GetIntTruncated(o, "buy_now", 0);
        offer.OfferStatus = JsonHelper::GetStrings(o, "offer_status", "");
        offer.TeamName = JsonHelper::GetStrings(o, "teamName", "");
        return offer;
      });
}

objects::ObjPlayerInfoToTransfer PlayerMarketFilled::FillInfoToTransfer(const Node& result) {
  objects::ObjPlayerInfoToTransfer info;
  info.CoinsValue = JsonHelper::GetInt(result, "coinsValue", 0);
  if (const auto* elements =
          ListOf(JsonHelper::GetData(result, "similarTransactions"), "similarTransactions")) {
    // A plain loop, unlike the listings and bids: an exception from one entry leaves this method
    // and fails the whole answer, because no ReadElements stands between them.
    for (const Node& s : *elements) {
      objects::ObjSimilarPlayers similar;
      similar.PlayersId = JsonHelper::GetInt(s, "playersId", 0);
      similar.PlayerName = JsonHelper::GetStrings(s, "playerName", "");
      similar.Gems = JsonHelper::GetInt(s, "priceGems", 0);
      similar.Coins = JsonHelper::GetInt(s, "priceCoins", 0);
      info.SimilarPlayers.push_back(std::move(similar));
    }
  }
  return info;
}

objects::ObjNoLevelGemsCost PlayerMarketFilled::FillNoLevelGemsCost(const Node& result) {
  objects::ObjNoLevelGemsCost cost;
  cost.GemsTaxesCost = JsonHelper::GetInt(result, "gemsToPay", 0);
  cost.PlayerId = JsonHelper::GetInt(result, "playerId", 0);
  return cost;
}

objects::ObjAgencyPlayerInfo PlayerMarketFilled::FillAgencyPlayerInfo(const Node& result) {
  objects::ObjAgencyPlayerInfo info;
  // The player is read before the career, and an unreadable player raises, so the caller gets both
  // parts or no record.
  info.ObjPlayer = players::PlayerFilled::FillPlayerData(JsonHelper::GetData(result, "player"));
  info.ObjPlayerCareer =
      players::PlayerCareerFilled::FillData(JsonHelper::GetData(result, "career"));
  return info;
}

}  // namespace repositories::playersMarket
