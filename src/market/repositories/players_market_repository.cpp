/*
 * Sends the transfer market's server calls and answers small questions about listings, sales and
 * ratings. The facade methods pass a request to the class that owns the call, which picks the
 * address, form and reader and goes through the shared Send. An answer is handled in two steps:
 * the reader converts "result" and may raise, then the closure it returned delivers the record.
 * Two App slots are involved: a completed sale is written into Roster, and the rating scale is
 * read from MarketConfiguration, which is reloaded when empty.
 */
#include "market/repositories/players_market_repository.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "market/repositories/player_market_filled.h"
#include "season/repositories/game_simulation_repository.h"
#include "server/configs/urls.h"
#include "team/repositories/player_filled.h"
#include "team/repositories/player_repository.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/progress/progress_bar.h"

namespace repositories::playersMarket {
namespace {

using core::utilities::JsonHelper;
using engine::json::Node;
using ReadCall = ::repositories::regularSeason::GameResultServerData;
using ServerConexion::request::ObjError;

// Sends one market call. `read` turns the answer's "result" into the delivery; anything it
// raises makes the call a failure (code 0). `failed` runs after the default failure handling.
void Send(std::string url, std::optional<engine::net::Form> form,
          std::function<std::function<void()>(const Node& result)> read,
          std::function<void(const ObjError&)> failed) {
  auto call = ServerConexion::ServerDataRepository::Make<ReadCall>();
  call->SetUrlName(std::move(url));
  const bool post = form.has_value();
  if (form) call->SetForm(std::move(*form));
  call->SetCallDefaultRequestKo(true);
  // An empty callback is not wrapped: the lambda around it would look set, and calling the empty
  // function inside would throw std::bad_function_call.
  if (failed)
    call->SetRequestKo([failed = std::move(failed)](const Node&, const ObjError& e) { failed(e); });
  // Readers see only the "result" member; when it is missing they get a null node and decide for
  // themselves whether that is an empty list or a failure.
  call->SetReader([read = std::move(read)](const Node& answer) {
    return read(JsonHelper::GetData(answer, "result"));
  });
  // The presence of a form alone picks the method: std::nullopt makes a GET, any form a POST.
  if (post) {
    call->PostToServerGetJson(false);
  } else {
    call->GetFromServer(false);
  }
}

// A reader that hands one record to the callback.
template <class Record>
std::function<std::function<void()>(const Node&)> Deliver(
    Record (*read)(const Node&), std::function<void(const Record&)> callback) {
  // The record is read at once, not inside the returned closure, so an exception still counts as a
  // failed call. Once the closure exists, only the hand-over is left, and an empty callback makes
  // that a no-op.
  return [read, callback = std::move(callback)](const Node& result) -> std::function<void()> {
    Record record = read(result);
    return [callback, record = std::move(record)] {
      if (callback) callback(record);
    };
  };
}

std::function<void(const ObjError&)> WithoutError(NoArgKo ko) {
  // An empty handler stays empty, so Send's own test can skip it.
  if (!ko) return {};
  return [ko = std::move(ko)](const ObjError&) { ko(); };
}

MarketList ReadList(const Node& result) {
  return PlayerMarketFilled::GetObjectsList(result);
}
MarketList ReadSearch(const Node& result) {
  // A search nests its list one level deeper than the other market lists. If "transferListSALE" is
  // absent the search delivers an empty list, not a failure.
  return PlayerMarketFilled::GetObjectsList(JsonHelper::GetData(result, "transferListSALE"));
}
objects::ObjSelling ReadSelling(const Node& result) {
  // The server's empty success ("result": []) is an empty sale state, as an empty object is.
  if (result && result->IsArray() && result->Elements().empty()) return {};
  // A null result or a list with entries fails the call, so the offer's failure callback runs
  // instead of the success one.
  if (!result || !result->IsObject())
    throw core::exceptions::MissingValueException("the listing's sale state is not an object");
  return players::PlayerFilled::GetPlayerSellingInfo(result);
}

// A zero scale shows nothing rather than dividing by it; said once per process.
void LogZeroScale(bool& said, const char* what) {
  // The flag belongs to the calling function, so each figure gets its own single warning and one
  // does not silence the other.
  if (said) return;
  said = true;
  engine::LogWarning(std::string("market configuration: ") + what + " is 0, figures read 0");
}

}  // namespace

// --- Facades ---------------------------------------------------------------------------------

void PlayersMarketRepository::GetPlayers(const posts::ObjPostPlayersAgency& body,
                                         MarketListOk callBackOk, NoArgKo callBackKo) {
  repositories::PlayersMarketAuction::Instance().GetPlayers(body, std::move(callBackOk),
                                                            std::move(callBackKo));
}

void PlayersMarketRepository::GetSimilarPlayers(
    const posts::ObjPostSimilarPlayers& body,
    std::function<void(const objects::ObjPlayerInfoToTransfer&)> ok) {
  // The empty last argument means there is no callback of its own on failure; the default handling
  // is all that runs.
  Send(::configs::Urls::SimilarPlayersBought(), body.GetWwwForm(),
       Deliver<objects::ObjPlayerInfoToTransfer>(&PlayerMarketFilled::FillInfoToTransfer,
                                                 std::move(ok)),
       {});
}

objects::ObjMarketConfig PlayersMarketRepository::GetMarketConfig() {
  return PlayersMarketConfig::Instance().Get();
}

std::int32_t PlayersMarketRepository::GetPlayersMarketStars(
    const players::objects::ObjPlayer& player) {
  team::PlayerRepository::Instance();  // its own check may reload the roster
  // Reading the configuration can block on a reload while its slot is empty.
  const std::int32_t starValue = GetMarketConfig().StarValue;
  if (starValue == 0) {
    static bool said = false;
    LogZeroScale(said, "the star value");
    return 0;
  }
  // Only whole stars count: a rating of 437 with a star value of 100 gives 4.
  return team::PlayerRepository::GetPlayerGeneralRating(player) / starValue;
}

std::int32_t PlayersMarketRepository::GetPlayersMarketAbilityPercent(std::int32_t ability,
                                                                     std::int32_t offset) {
  // Integer division makes the step 0 for any sum from -13 to 13, not just for 0, hence the test
  // on the step itself. With MaxRating 1400 and offset 280 the step is 120, and an ability of 60
  // gives 6000 / 120 = 50 percent.
  const std::int32_t step = (GetMarketConfig().MaxRating + offset) / 14;
  if (step == 0) {
    static bool said = false;
    LogZeroScale(said, "the rating scale over 14");
    return 0;
  }
  return ability * 100 / step;
}

std::int32_t PlayersMarketRepository::GetAbilityFromPercent(std::int32_t percent) {
  // Reads the configuration on each call; the overload taking a config lets a caller reuse one it
  // already holds.
  return GetAbilityFromPercent(percent, GetMarketConfig());
}

std::int32_t PlayersMarketRepository::GetAbilityFromPercent(
    std::int32_t percent, const objects::ObjMarketConfig& config) {
  // Evaluated left to right with truncation at both divisions: MaxRating 1000 and 50 percent give
  // 71, then 3550, then 35. The inverse with offset 0 turns 35 into 49, so a round trip need not
  // return the starting percent. No zero guard is needed, as the configuration is never the
  // divisor here.
  return config.MaxRating / 14 * percent / 100;
}

bool PlayersMarketRepository::IsTopPlayer(const objects::ObjPlayersMarket& entry) {
  // The type is text from the server, so its letter case is ignored.
  return engine::EqualsIgnoreCase(entry.TransferType, TypeBuyNow);
}

void PlayersMarketAuctionRepository::SendOffer(const posts::ObjPostPlayerOffer& body,
                                               SellingOk callBackOk, ErrorKo callBackKo) {
  MakeOffer::Instance().Send(body, std::move(callBackOk), std::move(callBackKo));
}

void PlayersMarketAuctionRepository::PayTaxesAndMakeOffer(const posts::ObjPostPlayerOffer& body,
                                                          SellingOk callBackOk) {
  MakeOffer::Instance().PayTaxesAndMakeOffer(body, std::move(callBackOk));
}

void PlayersMarketAuctionRepository::GetTaxes(
    const posts::ObjPostNoLevelToBuyPlayer& body,
    std::function<void(const objects::ObjNoLevelGemsCost&)> callBackOk) {
  NoLevelToBuyPlayer::Instance().GetTaxes(body, std::move(callBackOk));
}

void PlayersMarketAuctionRepository::Search(const posts::ObjPostSearchPlayersFaMarket& body,
                                            MarketListOk callBackOk) {
  PlayersMarketAuctionSearch::Instance().Send(body, std::move(callBackOk));
}

void PlayersMarketAuctionRepository::SellPlayerAuction(const posts::ObjPostSellPlayer& body,
                                                       std::function<void()> callBackOk) {
  SellPlayer::Instance().Send(body, std::move(callBackOk));
}

void PlayersMarketAuctionRepository::GetSimilarPlayers(
    const posts::ObjPostSimilarPlayers& body,
    std::function<void(const objects::ObjPlayerInfoToTransfer&)> ok) {
  PlayersMarketRepository::GetSimilarPlayers(body, std::move(ok));
}

bool PlayersMarketAuctionRepository::IsPlayerBeenSelling(const objects::ObjSelling& selling) {
  // Judged by the time left alone: a sale with 0 seconds remaining no longer counts, whatever bids
  // it holds.
  return selling.TransferSecsToEnd > 0;
}

bool PlayersMarketAuctionRepository::HasOffers(const objects::ObjSelling& selling) {
  return selling.ActiveOffer > 0;
}

std::int32_t PlayersMarketAuctionRepository::GetActiveSellingPrice(
    const objects::ObjSelling& selling) {
  // The standing bid replaces the starting price as soon as there is one: InitialCoins 500 gives
  // 500 with no bid and 650 once ActiveOffer is 650.
  return selling.ActiveOffer > 0 ? selling.ActiveOffer : selling.InitialCoins;
}

bool PlayersMarketAuctionRepository::IsMineActiveBid(const objects::ObjSelling& selling) {
  return selling.TeamIdWithActiveOffer == team::TeamRepository::Instance().GetTeamId();
}

bool PlayersMarketAuctionRepository::NamesNoSale(const objects::ObjSelling& selling) {
  return selling.TransferId == 0;
}

bool PlayersMarketPaidRepository::IsPaidPlayer(const objects::ObjSelling& selling) {
  return selling.TransferListType == PlayersMarketAuctionRepository::Top;
}

// --- Calls -----------------------------------------------------------------------------------

void repositories::PlayersMarketAuction::GetPlayers(const posts::ObjPostPlayersAgency& body,
                                                    MarketListOk callBackOk, NoArgKo callBackKo) {
  Send(::configs::Urls::AgencyPlayers(), body.GetWwwForm(),
       Deliver<MarketList>(&ReadList, std::move(callBackOk)), WithoutError(std::move(callBackKo)));
}

void PlayersMarketActiveOfferRepository::GetActiveOffers(MarketListOk callBackOk) {
  // Without a form this goes out as a GET, unlike the agency list, which posts its filters.
  Send(::configs::Urls::BuyingPlayers(), std::nullopt,
       Deliver<MarketList>(&ReadList, std::move(callBackOk)), {});
}

void PlayersMarketAuctionSearch::Send(const posts::ObjPostSearchPlayersFaMarket& body,
                                      MarketListOk callBackOk) {
  // The namespace is spelled out because the member function Send hides the free one inside this
  // class.
  playersMarket::Send(::configs::Urls::PlayersFaSearch(), body.GetWwwForm(),
                      Deliver<MarketList>(&ReadSearch, std::move(callBackOk)), {});
}

void AgencyPlayerInfo::Get(const posts::ObjPostPlayersAgencyInfo& body,
                           std::function<void(const objects::ObjAgencyPlayerInfo&)> callBackOk,
                           NoArgKo callBackKo) {
  Send(::configs::Urls::AgencyPlayerInfo(), body.GetWwwForm(),
       Deliver<objects::ObjAgencyPlayerInfo>(&PlayerMarketFilled::FillAgencyPlayerInfo,
                                             std::move(callBackOk)),
       WithoutError(std::move(callBackKo)));
}

void MakeOffer::Send(const posts::ObjPostPlayerOffer& body, SellingOk callBackOk,
                     ErrorKo callBackKo) {
  playersMarket::Send(::configs::Urls::MakeOffer(), body.GetWwwForm(),
                      Deliver<objects::ObjSelling>(&ReadSelling, std::move(callBackOk)),
                      std::move(callBackKo));
}

void MakeOffer::PayTaxesAndMakeOffer(const posts::ObjPostPlayerOffer& body, SellingOk callBackOk) {
  // Uses a different address from a plain offer but the same body and reader, so the caller gets
  // the same kind of sale state. It takes no failure callback.
  playersMarket::Send(::configs::Urls::NoLevelGemsOffer(), body.GetWwwForm(),
                      Deliver<objects::ObjSelling>(&ReadSelling, std::move(callBackOk)), {});
}

void NoLevelToBuyPlayer::GetTaxes(
    const posts::ObjPostNoLevelToBuyPlayer& body,
    std::function<void(const objects::ObjNoLevelGemsCost&)> callBackOk) {
  Send(::configs::Urls::NoLevelGemsCost(), body.GetWwwForm(),
       Deliver<objects::ObjNoLevelGemsCost>(&PlayerMarketFilled::FillNoLevelGemsCost,
                                            std::move(callBackOk)),
       {});
}

// Writes a sale answer into the loaded roster and returns how many players it changed. The id is
// required before the roster is looked at, so an answer without one raises even when there is no
// roster to patch.
int SellPlayer::PatchRoster(const Node& result) {
  if (!result || !result->IsObject())
    throw core::exceptions::MissingValueException("the sale answer is not an object");
  const std::int32_t id = JsonHelper::RequireInt(result, "players_id");
  const Node& roster = core::App::Roster;
  // With no roster loaded there is nothing to update, which is not an error.
  if (!roster || !roster->IsArray()) return 0;
  int patched = 0;
  for (const Node& player : roster->Elements()) {
    // Entries that are not objects are passed over. The loop does not stop at a match, so an id
    // that occurs twice is patched twice and returns 2.
    if (!player || !player->IsObject() || JsonHelper::GetInt(player, "players_id", 0) != id)
      continue;
    // Each match gets its own copy; sharing the answer's node would let a later change to one
    // player's sale state show up in the other holders.
    player->Set("selling", engine::json::DeepCopy(result));
    ++patched;
  }
  return patched;
}

void SellPlayer::Send(const posts::ObjPostSellPlayer& body, std::function<void()> callBackOk) {
  playersMarket::Send(
      ::configs::Urls::SellPlayer(), body.GetWwwForm(),
      [callBackOk = std::move(callBackOk)](const Node& result) -> std::function<void()> {
        // Checked before delivery, patched at delivery: a broken answer changes nothing.
        if (!result || !result->IsObject())
          throw core::exceptions::MissingValueException("the sale answer is not an object");
        // The value is discarded; the call is there to raise now, while the request can still be
        // reported as failed.
        JsonHelper::RequireInt(result, "players_id");
        return [callBackOk, result] {
          // The roster is patched before the callback so that a screen redrawn from it already
          // finds the new sale state. The count is ignored: a player missing from the roster does
          // not turn an accepted sale into a failure.
          PatchRoster(result);
          if (callBackOk) callBackOk();
        };
      },
      {});
}

objects::ObjMarketConfig PlayersMarketConfig::Get() {
  // Filled at start-up; an empty slot is fetched once, blocking, where a reload is registered.
  static const std::string_view slot = "MarketConfiguration";
  // Both conditions matter: a filled slot is not fetched again, and without a registered reloader
  // the read goes on with what the slot holds.
  if (!core::App::IsFilled(detail::RequireMember(slot)) && SlotReloaders::Has(slot))
    SlotReloaders::Reload(slot);
  // Taken after the possible reload so the fresh values are used. Missing members read 0, which
  // the star and percent methods catch before dividing.
  const Node& config = core::App::MarketConfiguration;
  objects::ObjMarketConfig record;
  record.MinRating = JsonHelper::GetInt(config, "minRating", 0);
  record.MaxRating = JsonHelper::GetInt(config, "maxRating", 0);
  record.StarValue = JsonHelper::GetInt(config, "starValue", 0);
  return record;
}

namespace {

// The stars of the kit read the scale through the market.
const bool kStarsScaleRegistered = [] {
  // Nothing reads the constant; its initializer exists to install this source during static
  // initialization. The source fetches the configuration each time it is asked, so the stars
  // follow a slot that is filled or replaced later.
  Views::ProgressStars2::ScaleSource = [] {
    const objects::ObjMarketConfig config = PlayersMarketRepository::GetMarketConfig();
    return Views::ProgressStars2::Scale{config.MinRating, config.MaxRating, config.StarValue};
  };
  return true;
}();

}  // namespace

}  // namespace repositories::playersMarket
