#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app_core/scene_agent_base.h"
#include "engine/scene/handle.h"
#include "market/objects/obj_players_market.h"
#include "market/objects/obj_selling.h"
#include "server/request/obj_error.h"
#include "team/views/player_card.h"
#include "ui_kit/action_base.h"
#include "ui_kit/countdown_refetch.h"

// The parts of the player card's offers tab for a player on sale: an auction with its bids, a
// superstar sold for gems, or the notice for a player not on sale; and the bid behind its buttons
// with the detour through the agency fee.
namespace Views::playerCard::tabs::playerOffers {

using repositories::playersMarket::objects::ObjSelling;
using Views::playerCard::ObjPlayer;
using Views::playerCard::ObjViewPlayerCardOffers;

// A whole number, or 0 when the text is not one.
std::int32_t WholeNumber(std::string_view text);
// The bid field's text, or empty without a field.
std::string BidFieldText(ObjViewPlayerCardOffers& view);

class LoadSellingInfo : public ::core::SceneAgentBase {
 public:
  void Load(ObjViewPlayerCardOffers& view, const ObjSelling& selling);
  // The auction ended: the listing is fetched again and the offers block redrawn, paced against
  // a listing the server keeps at its end (core::CountdownRefetch).
  void CallbackTimeEnd();

 private:
  void FetchListing();

  engine::Handle<ObjViewPlayerCardOffers> _view;
  ObjSelling _selling;
  ::core::CountdownRefetch _refetch;
};

class LoadPlayerCardNoOffers : public ::core::SceneAgentBase {
 public:
  void Load(ObjViewPlayerCardOffers& view, const ObjSelling& selling);
};

class LoadPlayerWithOffers : public ::core::SceneAgentBase {
 public:
  void Load(ObjViewPlayerCardOffers& view, const ObjSelling& selling);
  // The best bid raised by 10 per cent below 500001, by 5 per cent from there, truncated.
  static std::int32_t NextBid(std::int32_t bestBid);
};

class LoadPlayerInMyTeam : public ::core::SceneAgentBase {
 public:
  void Load(ObjViewPlayerCardOffers& view, std::int32_t playerId);
};

class LoadOfferIsYours : public ::core::SceneAgentBase {
 public:
  void Load(ObjViewPlayerCardOffers& view, const ObjSelling& selling);
};

class LoadPlayerNotIntTransferList : public ::core::SceneAgentBase {
 public:
  void Load(ObjViewPlayerCardOffers& view, const ObjPlayer& player);
  // The notice: for an own player the owner text first.
  static std::string NoticeText(const ObjPlayer& player);
};

class LoadGemsOrCoins : public ::core::SceneAgentBase {
 public:
  void Load(ObjViewPlayerCardOffers& view, const ObjPlayer& player);
  // The superstar's sale ended: the listing is fetched again and the card opened anew, paced as
  // the auction's (the pacing outlives the card it opens anew).
  void CallbackTimeEnd();

 private:
  void FetchListing();

  std::optional<ObjPlayer> _player;
};

}  // namespace Views::playerCard::tabs::playerOffers

namespace Actions::playerCard {

// A bid, or the direct buy of a superstar ("TOP"), from the offers tab.
class MakeOffer : public core::ActionBase {
 public:
  static inline std::shared_ptr<Views::playerCard::ObjPlayer> ObjPlayer;
  static inline engine::Handle<Views::playerCard::ObjViewPlayerCardOffers> ObjViewPlayerCardOffers;

  void MakeOfferAction();
  // A successful bid: the answer's sale state replaces the player's and the tab is redrawn.
  static void ReloadView(const repositories::playersMarket::objects::ObjSelling& selling,
                         bool directBuy);
  // A refused bid: 150006 asks for the agency fee, anything else ends here.
  void PayTaxes(const repositories::ServerConexion::request::ObjError& error);
  void ShowPopUpPayTaxes(const repositories::playersMarket::objects::ObjNoLevelGemsCost& cost);

 protected:
  void OnClickAction() override { MakeOfferAction(); }
};

// The fee pop-up's gem button: the same bid, with the agency fee paid.
class ConfirmPayTaxes : public core::ActionBase {
 public:
  std::shared_ptr<Views::playerCard::ObjPlayer> ObjPlayer;
  engine::Handle<Views::playerCard::ObjViewPlayerCardOffers> ObjViewPlayerCardOffers;

 protected:
  void OnClickAction() override;
};

}  // namespace Actions::playerCard
