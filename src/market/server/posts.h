/*
 * Plain carriers for the form data of the market, shop and reward requests: a caller fills the
 * values, and GetWwwForm turns the body into the form that is posted. Each value is declared next
 * to a string member, ending in Field or Array, that holds its form key. HOOPREIGN_POST_FIELDS
 * takes the base and then key and value in pairs, so a new member has to be added there too, key
 * first. Key spelling varies between bodies ("players_id", "playersId") and belongs to the
 * server's interface, so it must not be unified.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/request/posts/obj_post_base.h"

// The market's, the shop's and the rewards' request bodies, with their form keys in the order they
// are sent.
namespace repositories::ServerConexion::request::posts {

// The task group to activate.
struct ObjPostActivateTasksGroup : ObjPostBase {
  std::string GroupField = "group";
  // Filled by ActivateGroup from the group's Code, not from its title.
  std::string Group;
  HOOPREIGN_POST_FIELDS(ObjPostBase, GroupField, Group)
};

// A coin pack, paid with gems.
struct ObjPostBuyCoins : ObjPostBase {
  std::string ProductIdField = "productId";
  // A number here, while ObjPostBuyGems sends text under the same "productId" key; the two are not
  // interchangeable.
  std::int32_t ProductId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, ProductIdField, ProductId)
};

// One completed in-app purchase, handed to the server.
struct ObjPostBuyGems : ObjPostBase {
  std::string ProductIdField = "productId";
  std::string ProductId;
  std::string OrderIdField = "orderId";
  std::string OrderId;
  std::string TypeField = "type";
  std::string Type;
  std::string PackageNameField = "packageName";
  std::string PackageName;
  std::string PurchaseTimeField = "purchaseTime";
  // Time and state are kept as text, so they pass through without a numeric conversion or its
  // range limits.
  std::string PurchaseTime;
  std::string PurchaseStateField = "purchaseState";
  std::string PurchaseState;
  std::string PurchaseTokenField = "purchaseToken";
  // The one value here that is not a plain string; keep the SecretText type when passing it on.
  core::SecretText PurchaseToken;
  std::string MarketField = "market";
  std::string Market;
  HOOPREIGN_POST_FIELDS(ObjPostBase, ProductIdField, ProductId, OrderIdField, OrderId, TypeField,
                        Type, PackageNameField, PackageName, PurchaseTimeField, PurchaseTime,
                        PurchaseStateField, PurchaseState, PurchaseTokenField, PurchaseToken,
                        MarketField, Market)
};

// Has the same shape and "code" key as the morale and rests bodies. Being a separate type, it
// cannot be passed to another shop's buy method by mistake.
struct ObjPostBuyInjuries : ObjPostBase {
  std::string CodeField = "code";
  std::string Code;
  HOOPREIGN_POST_FIELDS(ObjPostBase, CodeField, Code)
};

// Taken by BuyMorale; the code names the item, and no amount is sent.
struct ObjPostBuyMorale : ObjPostBase {
  std::string CodeField = "code";
  std::string Code;
  HOOPREIGN_POST_FIELDS(ObjPostBase, CodeField, Code)
};

// Taken by BuyRests, again one code per request.
struct ObjPostBuyRests : ObjPostBase {
  std::string CodeField = "code";
  std::string Code;
  HOOPREIGN_POST_FIELDS(ObjPostBase, CodeField, Code)
};

struct ObjPostCollectReward : ObjPostBase {
  std::string UsersRewardsIdField = "usersRewardsId";
  std::int32_t UsersRewardsId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, UsersRewardsIdField, UsersRewardsId)
};

struct ObjPostDiscardTask : ObjPostBase {
  std::string UsersTasksIdField = "usersTasksId";
  // The task's UsersTasksId, which identifies the user's own entry, not the task's Code.
  std::int32_t UsersTasksId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, UsersTasksIdField, UsersTasksId)
};

struct ObjPostNoLevelToBuyPlayer : ObjPostBase {
  std::string PlayersIdField = "players_id";
  std::int32_t PlayersId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, PlayersIdField, PlayersId)
};

// buyNow is 1 or 0.
struct ObjPostPlayerOffer : ObjPostBase {
  std::string TransferIdField = "transfer_id";
  std::int32_t TransferId = 0;
  std::string OfferField = "offer";
  std::int32_t Offer = 0;
  std::string BuyNowField = "buyNow";
  // An integer rather than a bool, so the form carries 1 or 0 and not a word.
  std::int32_t BuyNow = 0;
  std::string PlayersIdField = "players_id";
  std::int32_t PlayersId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TransferIdField, TransferId, OfferField, Offer, BuyNowField,
                        BuyNow, PlayersIdField, PlayersId)
};

// Which market list.
struct ObjPostPlayersAgency : ObjPostBase {
  std::string TypeField = "type";
  std::string Type;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TypeField, Type)
};

struct ObjPostPlayersAgencyInfo : ObjPostBase {
  // Written "transferId" here but "transfer_id" in ObjPostPlayerOffer.
  std::string TransferIdField = "transferId";
  std::int32_t TransferId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TransferIdField, TransferId)
};

// Collects the daily visit reward; carries no data.
struct ObjPostRecurrency : ObjPostBase {
  // The body has no data, yet it still lists one key and value pair.
  std::string NoneField = "none";
  std::string None;
  HOOPREIGN_POST_FIELDS(ObjPostBase, NoneField, None)
};

// One orderBy element with "order" and "sort".
struct ObjPostSearchPlayersFaMarket : ObjPostBase {
  std::string IsCField = "is_c";
  // The numeric filters are optional so that an unset one differs from 0: IsC holding 0 is a
  // chosen value, an empty IsC is no choice.
  std::optional<std::int32_t> IsC;
  std::string IsPfField = "is_pf";
  std::optional<std::int32_t> IsPf;
  std::string IsSfField = "is_sf";
  std::optional<std::int32_t> IsSf;
  std::string IsSgField = "is_sg";
  std::optional<std::int32_t> IsSg;
  std::string IsPgField = "is_pg";
  std::optional<std::int32_t> IsPg;
  std::string InsideField = "inside";
  std::optional<std::int32_t> Inside;
  std::string OutsideField = "outside";
  std::optional<std::int32_t> Outside;
  std::string GeneralRatingField = "general_rating";
  std::optional<std::int32_t> GeneralRating;
  std::string RatingMaxField = "ratingMax";
  std::optional<std::int32_t> RatingMax;
  std::string RatingMinField = "ratingMin";
  std::optional<std::int32_t> RatingMin;
  std::string RatingOperationField = "rating_operation";
  // Text, so unlike the numeric filters its unset state is the empty string.
  std::string RatingOperation;
  std::string AgeMaxField = "ageMax";
  std::optional<std::int32_t> AgeMax;
  std::string AgeMinField = "ageMin";
  std::optional<std::int32_t> AgeMin;
  std::string MaxPriceField = "maxPrice";
  std::optional<std::int32_t> MaxPrice;
  std::string OrderByArray = "orderBy";
  // The only list among these bodies; its elements are ObjPostList objects, and its key member
  // ends in Array instead of Field.
  std::vector<ObjPostList> OrderBy;
  HOOPREIGN_POST_FIELDS(ObjPostBase, IsCField, IsC, IsPfField, IsPf, IsSfField, IsSf, IsSgField,
                        IsSg, IsPgField, IsPg, InsideField, Inside, OutsideField, Outside,
                        GeneralRatingField, GeneralRating, RatingMaxField, RatingMax,
                        RatingMinField, RatingMin, RatingOperationField, RatingOperation,
                        AgeMaxField, AgeMax, AgeMinField, AgeMin, MaxPriceField, MaxPrice,
                        OrderByArray, OrderBy)
};

struct ObjPostSellPlayer : ObjPostBase {
  std::string PlayersIdField = "players_id";
  std::int32_t PlayersId = 0;
  std::string PriceField = "price";
  std::int32_t Price = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, PlayersIdField, PlayersId, PriceField, Price)
};

struct ObjPostSimilarPlayers : ObjPostBase {
  // "playersId" here, against "players_id" in the sell and offer bodies.
  std::string PlayersIdField = "playersId";
  std::int32_t PlayersId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, PlayersIdField, PlayersId)
};

// Same field as ObjPostDiscardTask, but posted to the task-done address: the type a caller picks
// decides whether the task is finished or discarded.
struct ObjPostTasksDone : ObjPostBase {
  std::string UsersTasksIdField = "usersTasksId";
  std::int32_t UsersTasksId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, UsersTasksIdField, UsersTasksId)
};

struct ObjPostVideoReward : ObjPostBase {
  std::string TypeField = "type";
  // Copied from the tapped button's Type before the advert starts, then held by EmberAds until the
  // report is sent.
  std::string Type;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TypeField, Type)
};

}  // namespace repositories::ServerConexion::request::posts
