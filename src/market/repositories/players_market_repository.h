#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "app_core/repository_base.h"
#include "market/objects/obj_market_config.h"
#include "market/objects/obj_players_market.h"
#include "market/objects/obj_selling.h"
#include "market/server/posts.h"
#include "server/request/obj_error.h"
#include "team/objects/obj_player.h"

// The players market's data: the rating scale and its figures, the sale-state tests, and every
// market call. Each call is sent afresh (never answered from the response cache) with the
// default failure handling on; its answer is read before anything is delivered, so a broken
// answer is a failure (code 0) and reaches only the failure handling. The callbacks belong to
// their own call: two calls in flight each reach their own caller.
namespace repositories::playersMarket {

namespace posts = ServerConexion::request::posts;
using MarketList = std::vector<objects::ObjPlayersMarket>;
using MarketListOk = std::function<void(const MarketList&)>;
using NoArgKo = std::function<void()>;
using SellingOk = std::function<void(const objects::ObjSelling&)>;
using ErrorKo = std::function<void(const ServerConexion::request::ObjError&)>;

class PlayersMarketRepository : public RepositoryBase<PlayersMarketRepository> {
 public:
  static constexpr std::string_view TypeAuction = "sale";
  static constexpr std::string_view TypeBuyNow = "top";

  // POST "/v1/user/agencyPlayers": the listings of the body's kind.
  static void GetPlayers(const posts::ObjPostPlayersAgency& body, MarketListOk callBackOk,
                         NoArgKo callBackKo = {});
  // POST "/v1/user/similarPlayersBought".
  static void GetSimilarPlayers(const posts::ObjPostSimilarPlayers& body,
                                std::function<void(const objects::ObjPlayerInfoToTransfer&)> ok);

  // Read afresh from App::MarketConfiguration, filled once at start-up and never reloaded;
  // missing members read 0.
  static objects::ObjMarketConfig GetMarketConfig();
  // General / StarValue, truncated; 0 (logged once) when the star value is 0.
  static std::int32_t GetPlayersMarketStars(const players::objects::ObjPlayer& player);
  // ability x 100 / ((MaxRating + offset) / 14), integer divisions, the inner one first; 0
  // (logged once) when the scale is too small to divide by.
  static std::int32_t GetPlayersMarketAbilityPercent(std::int32_t ability, std::int32_t offset);
  // (MaxRating / 14) x percent / 100, integer divisions in that order.
  static std::int32_t GetAbilityFromPercent(std::int32_t percent);
  // The same with a configuration already read.
  static std::int32_t GetAbilityFromPercent(std::int32_t percent,
                                            const objects::ObjMarketConfig& config);
  // A superstar sold for gems: the listing kind is "top" in any letter case.
  static bool IsTopPlayer(const objects::ObjPlayersMarket& entry);
};

class PlayersMarketAuctionRepository : public RepositoryBase<PlayersMarketAuctionRepository> {
 public:
  static constexpr std::string_view Sale = "SALE";
  static constexpr std::string_view Top = "TOP";
  static constexpr std::string_view Fa = "FA";

  // POST "/v1/user/makeOffer"; `callBackKo` gets the error after the default handling (which
  // leaves 150006, the agency fee, to the caller). An accepted bid or buy answered with an empty
  // list or object is an empty sale state (NamesNoSale); a "result" of any other kind that is
  // not an object is a failure.
  static void SendOffer(const posts::ObjPostPlayerOffer& body, SellingOk callBackOk,
                        ErrorKo callBackKo = {});
  // POST "/v1/user/noLevelGemsOffer": the bid with the agency fee paid in gems.
  static void PayTaxesAndMakeOffer(const posts::ObjPostPlayerOffer& body, SellingOk callBackOk);
  // POST "/v1/user/noLevelGemsCost".
  static void GetTaxes(const posts::ObjPostNoLevelToBuyPlayer& body,
                       std::function<void(const objects::ObjNoLevelGemsCost&)> callBackOk);
  // POST "/v1/user/playersFaSearch".
  static void Search(const posts::ObjPostSearchPlayersFaMarket& body, MarketListOk callBackOk);
  // POST "/v1/user/sellPlayer"; the roster is patched before `callBackOk` runs.
  static void SellPlayerAuction(const posts::ObjPostSellPlayer& body,
                                std::function<void()> callBackOk);
  static void GetSimilarPlayers(const posts::ObjPostSimilarPlayers& body,
                                std::function<void(const objects::ObjPlayerInfoToTransfer&)> ok);

  // On sale now: seconds left.
  static bool IsPlayerBeenSelling(const objects::ObjSelling& selling);
  static bool HasOffers(const objects::ObjSelling& selling);
  // The best bid, else the asking price.
  static std::int32_t GetActiveSellingPrice(const objects::ObjSelling& selling);
  // The best bid is my club's.
  static bool IsMineActiveBid(const objects::ObjSelling& selling);
  // An answer that names no listing (read from an empty "result"): the caller asks again.
  static bool NamesNoSale(const objects::ObjSelling& selling);
};

class PlayersMarketPaidRepository : public RepositoryBase<PlayersMarketPaidRepository> {
 public:
  // Sold for gems: the list type is exactly "TOP".
  static bool IsPaidPlayer(const objects::ObjSelling& selling);
};

// The call singletons behind the facades.
namespace repositories {
class PlayersMarketAuction : public RepositoryBase<PlayersMarketAuction> {
 public:
  void GetPlayers(const posts::ObjPostPlayersAgency& body, MarketListOk callBackOk,
                  NoArgKo callBackKo = {});
};
}  // namespace repositories

class PlayersMarketActiveOfferRepository
    : public RepositoryBase<PlayersMarketActiveOfferRepository> {
 public:
  // GET "/v1/user/buyingPlayers": the listings my club has bid on.
  void GetActiveOffers(MarketListOk callBackOk);
};

class PlayersMarketAuctionSearch : public RepositoryBase<PlayersMarketAuctionSearch> {
 public:
  // The list is the answer's "result" -> "transferListSALE".
  void Send(const posts::ObjPostSearchPlayersFaMarket& body, MarketListOk callBackOk);
};

class AgencyPlayerInfo : public RepositoryBase<AgencyPlayerInfo> {
 public:
  // POST "/v1/user/agencyPlayerInfo".
  void Get(const posts::ObjPostPlayersAgencyInfo& body,
           std::function<void(const objects::ObjAgencyPlayerInfo&)> callBackOk,
           NoArgKo callBackKo = {});
};

class MakeOffer : public RepositoryBase<MakeOffer> {
 public:
  void Send(const posts::ObjPostPlayerOffer& body, SellingOk callBackOk, ErrorKo callBackKo = {});
  void PayTaxesAndMakeOffer(const posts::ObjPostPlayerOffer& body, SellingOk callBackOk);
};

class NoLevelToBuyPlayer : public RepositoryBase<NoLevelToBuyPlayer> {
 public:
  void GetTaxes(const posts::ObjPostNoLevelToBuyPlayer& body,
                std::function<void(const objects::ObjNoLevelGemsCost&)> callBackOk);
};

class SellPlayer : public RepositoryBase<SellPlayer> {
 public:
  // Every roster element with the answer's "players_id" gets the answer as its "selling", then
  // the callback runs (also when no element matched).
  void Send(const posts::ObjPostSellPlayer& body, std::function<void()> callBackOk);
  // The roster patch itself: returns how many elements it replaced.
  static int PatchRoster(const engine::json::Node& result);
};

class PlayersMarketConfig : public RepositoryBase<PlayersMarketConfig> {
 public:
  objects::ObjMarketConfig Get();
};

}  // namespace repositories::playersMarket
