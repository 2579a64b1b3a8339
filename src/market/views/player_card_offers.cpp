/*
 * Fills the offers tab of the player card and carries a bid, a purchase or the agency fee from its
 * buttons to the server and back to the screen. The Load parts write one listing into the shared
 * view; the countdown parts ask for the listing again when its time runs out. A press goes through
 * OfferBody to the repository, and the answer comes back through RedrawWith, which replaces the
 * static PlayerCard::ObjPlayer before the card redraws. Answers arrive later, so callbacks hold
 * handles or look up the open card instead of keeping raw pointers. MakeOffer reads its player and
 * view from statics, which LoadGemsOrCoins sets for a superstar.
 */
#include "market/views/player_card_offers.h"

#include <charconv>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/configs/exceptions_codes.h"
#include "app_core/configs/images.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/scenes.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/ui/widgets.h"
#include "market/actions/button_go_shop_gems.h"
#include "market/actions/get_agency_player.h"
#include "market/repositories/economy_repository.h"
#include "market/repositories/players_market_repository.h"
#include "market/views/players_market.h"
#include "server/loaders/server_data_repository.h"
#include "team/repositories/player_repository.h"
#include "team/repositories/team_repository.h"
#include "team/server/loaders.h"
#include "team/views/label_text.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::playerCard::tabs::playerOffers {

using ::core::links::Translate;
using ::core::utilities::VarHelper;
using repositories::playersMarket::PlayersMarketAuctionRepository;
using Views::team::WriteLabel;
namespace posts = repositories::ServerConexion::request::posts;

namespace {

// The superstar's end opens a new card: its pacing lives beyond any one card.
::core::CountdownRefetch& SuperstarRefetch() {
  static ::core::CountdownRefetch refetch;
  return refetch;
}

// An empty handle is skipped silently, so a view without this widget still loads the rest of the
// tab.
void Show(engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* object = o.Get()) object->SetActive(on);
}
// A label is a behaviour, so the whole object that carries it is switched, with anything else
// attached to it.
void Show(engine::Handle<engine::Label>& o, bool on) {
  if (engine::Label* label = o.Get()) label->GetObject().SetActive(on);
}
// Switches the object above the given one, so whatever sits beside the container under the same
// parent disappears with it. An object without a parent is left alone.
void ShowParent(engine::Handle<engine::Object>& o, bool on) {
  engine::Object* object = o.Get();
  if (object != nullptr && object->Parent() != nullptr) object->Parent()->SetActive(on);
}
template <class T>
void ShowBlock(engine::Handle<T>& block, bool on) {
  if (T* b = block.Get()) b->GetObject().SetActive(on);
}

// Written as bare digits, not through ToFormatNumber, because the same field is read back by
// WholeNumber: a text such as "1,200" would stop at the comma and count as 0.
void WriteBidField(ObjViewPlayerCardOffers& view, std::int32_t value) {
  engine::Object* field = view.OfferPriceAmount.Get();
  if (auto* input = field != nullptr ? field->GetBehaviour<engine::InputField>() : nullptr)
    input->SetText(std::to_string(value));
}

// Null when either the object or its countdown behaviour is missing; callers then skip the time,
// the pacing and the end callback together.
Views::core::RemainingTimeMinified* Countdown(engine::Handle<engine::Object>& o) {
  engine::Object* object = o.Get();
  return object != nullptr ? object->GetBehaviour<Views::core::RemainingTimeMinified>() : nullptr;
}

void TranslateTab(ObjViewPlayerCardOffers& view) {
  ::core::links::TranslateLabels(view.GetObject());
}

}  // namespace

// The entire text has to be one number that fits 32 bits. "1500" gives 1500 and "-5" gives -5,
// while "", " 15", "12a" and "3000000000" give 0, so callers can't tell a typed 0 from unreadable
// text.
std::int32_t WholeNumber(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports success for "12a" after reading 12, so the end pointer is compared as well
  // to reject leftover characters.
  if (error != std::errc{} || end != text.data() + text.size()) return 0;
  return value;
}

std::string BidFieldText(ObjViewPlayerCardOffers& view) {
  engine::Object* field = view.OfferPriceAmount.Get();
  auto* input = field != nullptr ? field->GetBehaviour<engine::InputField>() : nullptr;
  return input != nullptr ? input->Text() : std::string();
}

// Writes the starting price into both labels. LoadPlayerWithOffers later puts the active bid into
// the yellow one, so this part has to run before it for the bid to stay visible.
void LoadSellingInfo::Load(ObjViewPlayerCardOffers& view, const ObjSelling& selling) {
  _view = &view;
  _selling = selling;
  const std::string price = VarHelper::ToFormatNumber(selling.InitialCoins);
  WriteLabel(view.StartingPriceAmountInTitle, price);
  WriteLabel(view.StartingPriceAmountYellow, price);
  if (auto* countdown = Countdown(view.RemainingTime)) {
    countdown->SetRemainingTime(selling.TransferSecsToEnd);
    // The pacing learns the seconds of this answer before the countdown can end and ask it for
    // another fetch.
    _refetch.Answered({selling.TransferSecsToEnd});
    // The countdown may outlive this part, so its callback holds a handle and does nothing once
    // the part is gone.
    engine::Handle<LoadSellingInfo> self(this);
    countdown->SetActionOnFinished([self](engine::Object*) {
      if (LoadSellingInfo* part = self.Get()) part->CallbackTimeEnd();
    });
    countdown->EnableActionOnFinish();
  }
}

// Doesn't fetch by itself: the fetch is handed to the pacing, which decides when it runs. The part
// may be destroyed in between, hence the second handle.
void LoadSellingInfo::CallbackTimeEnd() {
  engine::Handle<LoadSellingInfo> self(this);
  _refetch.Ended(*this, [self] {
    if (LoadSellingInfo* part = self.Get()) part->FetchListing();
  });
}

// Asks for the roster and the listing side by side. The single loading step belongs to the
// listing's answer, which completes it whether or not a card is still open.
void LoadSellingInfo::FetchListing() {
  ::core::Loading::Open(2);
  ::core::Loading::SetSteps(1);
  using namespace repositories::ServerConexion;
  ServerDataRepository::Make<ServerDataRosterRepository>()->GetFromServer(false);
  posts::ObjPostPlayersAgencyInfo body;
  body.TransferId = _selling.TransferId;
  repositories::playersMarket::AgencyPlayerInfo::Instance().Get(
      body, [](const repositories::playersMarket::objects::ObjAgencyPlayerInfo& info) {
        // The card is looked up when the answer comes, not when the request leaves, since it may
        // have been closed meanwhile. The static player is replaced first so that the redraw finds
        // the new sale state.
        if (PlayerCard* card = PlayerCard::Open()) {
          PlayerCard::ObjPlayer = std::make_shared<ObjPlayer>(info.ObjPlayer);
          card->LoadOffersBlock();
        }
        ::core::Loading::AddStepCompleted();
      });
}

// The counterpart of LoadPlayerWithOffers: both ask HasOffers and one of them returns at once, so
// both can be called for the same listing in either order.
void LoadPlayerCardNoOffers::Load(ObjViewPlayerCardOffers& view, const ObjSelling& selling) {
  if (PlayersMarketAuctionRepository::HasOffers(selling)) return;
  Show(view.BestOfferText, false);
  Show(view.OffererNameText, false);
  Show(view.NoOffersText, true);
  ShowParent(view.LastBidsTableContainer, false);
  // With no bid to beat, the field proposes the starting price itself: a listing at 20000 coins
  // puts "20000" in it.
  WriteBidField(view, selling.InitialCoins);
  TranslateTab(view);
}

std::int32_t LoadPlayerWithOffers::NextBid(std::int32_t bestBid) {
  // The rate changes between 500000 and 500001: 500000 gives 550000, while 500001 gives 525001.05
  // and so 525001. The cast drops the fraction, so 123456 becomes 135801, not 135802.
  const double factor = bestBid < 500001 ? 1.1 : 1.05;
  return static_cast<std::int32_t>(static_cast<double>(bestBid) * factor);
}

// Undoes the label switches of LoadPlayerCardNoOffers, so a redraw after the first bid swaps the
// "no offers" text for the best bid and its team.
void LoadPlayerWithOffers::Load(ObjViewPlayerCardOffers& view, const ObjSelling& selling) {
  if (!PlayersMarketAuctionRepository::HasOffers(selling)) return;
  Show(view.BestOfferText, true);
  Show(view.OffererNameText, true);
  Show(view.NoOffersText, false);
  WriteBidField(view, NextBid(selling.ActiveOffer));
  WriteLabel(view.OffererNameText, selling.TeamWithActiveOffer);
  // Replaces the starting price in the yellow label only; the amount in the title keeps the
  // starting price.
  WriteLabel(view.StartingPriceAmountYellow, VarHelper::ToFormatNumber(selling.ActiveOffer));
}

// Ownership is read from the local roster, not from the listing. This part and LoadOfferIsYours
// write the same information label and neither hides it, so if both apply, the later call decides
// the text.
void LoadPlayerInMyTeam::Load(ObjViewPlayerCardOffers& view, std::int32_t playerId) {
  if (!repositories::team::TeamRepository::Instance().IsInRoster(playerId)) return;
  Show(view.Information, true);
  WriteLabel(view.InformationContent, Translate("playerOwner"));
  TranslateTab(view);
}

void LoadOfferIsYours::Load(ObjViewPlayerCardOffers& view, const ObjSelling& selling) {
  if (!PlayersMarketAuctionRepository::IsMineActiveBid(selling)) return;
  Show(view.Information, true);
  WriteLabel(view.InformationContent, Translate("highestOffer"));
}

// Here ownership comes from the player's own owner data, compared with the user's team id. Without
// an owner the plain notice is returned; for an own player the owner sentence and a blank line
// come before it.
std::string LoadPlayerNotIntTransferList::NoticeText(const ObjPlayer& player) {
  std::string text = Translate("PlayerNotTransferible") + ".";
  if (player.PlayerOwner &&
      player.PlayerOwner->TeamId == repositories::team::TeamRepository::Instance().GetTeamId())
    text = Translate("playerOwner") + "." + "  " + "\n\n" + text;
  return text;
}

// Switches the notice on and the superstar block off, the reverse of LoadGemsOrCoins, so a redraw
// that moves between the two states leaves nothing of the other on screen.
void LoadPlayerNotIntTransferList::Load(ObjViewPlayerCardOffers& view, const ObjPlayer& player) {
  ShowBlock(view.PlayerNotInTransferListBlock, true);
  ShowBlock(view.TopPlayerBlock, false);
  ShowParent(view.LastBidsTableContainer, false);
  ShowParent(view.OfferPriceBlock, false);
  if (auto* block = view.PlayerNotInTransferListBlock.Get())
    WriteLabel(block->Text, NoticeText(player));
}

void LoadGemsOrCoins::Load(ObjViewPlayerCardOffers& view, const ObjPlayer& player) {
  // Kept as a copy because the countdown's end needs the transfer id long after the caller's
  // reference may be gone.
  _player = player;
  // A player without sale data is drawn from a default ObjSelling, so the code below needs no
  // further checks for it.
  const ObjSelling selling = player.SellingInfo.value_or(ObjSelling{});
  ShowBlock(view.PlayerNotInTransferListBlock, false);
  ShowParent(view.LastBidsTableContainer, false);
  ShowParent(view.OfferPriceBlock, false);
  auto* top = view.TopPlayerBlock.Get();
  // The bid table and the bid field are hidden by now, so a view without this block still doesn't
  // offer a bid in coins.
  if (top == nullptr) return;
  top->GetObject().SetActive(true);
  WriteLabel(top->GemsAmount, VarHelper::ToFormatNumber(selling.InitialGems));
  if (auto* countdown = Countdown(top->EvolutionCharacteristic)) {
    countdown->SetRemainingTime(selling.TransferSecsToEnd);
    // Goes to the shared pacing, not to a member: the card opened by FetchListing reports here to
    // the same object that paced the card before it.
    SuperstarRefetch().Answered({selling.TransferSecsToEnd});
    engine::Handle<LoadGemsOrCoins> self(this);
    countdown->SetActionOnFinished([self](engine::Object*) {
      if (LoadGemsOrCoins* part = self.Get()) part->CallbackTimeEnd();
    });
    countdown->EnableActionOnFinish();
  }
  engine::Object* host = top->ButtonContainer.Get();
  if (host == nullptr) return;
  auto* button = host->GetOrAddBehaviour<::core::buttons::CustomButton>();
  button->Load("getPlayer", configs::Colors::GreenBtn, true);
  // Having exactly the price is enough: at 150 gems, a balance of 150 keeps the buy action and 149
  // leads to the gem shop. Sales of another type skip the balance check.
  const bool tooFewGems =
      selling.TransferListType == PlayersMarketAuctionRepository::Top &&
      repositories::economy::EconomyRepository::Instance().GetGems() < selling.InitialGems;
  if (tooFewGems) {
    // The button is reused between redraws, so the action of the other case may still be attached
    // from an earlier balance. Each branch removes it before setting its own.
    button->RemoveAction<Actions::playerCard::MakeOffer>();
    button->SetAction<Actions::shop::ButtonGoShopGems>();
    return;
  }
  button->RemoveAction<Actions::shop::ButtonGoShopGems>();
  auto* offer = button->SetAction<Actions::playerCard::MakeOffer>();
  // MakeOfferAction reads this flag when there is no player, to complete the loading step it would
  // otherwise leave open.
  offer->EnableLoading = true;
  // Statics shared by all MakeOffer buttons: the last card loaded decides what a press buys. The
  // player is a copy, so a later replacement of PlayerCard::ObjPlayer doesn't alter it.
  Actions::playerCard::MakeOffer::ObjPlayer = std::make_shared<ObjPlayer>(player);
  Actions::playerCard::MakeOffer::ObjViewPlayerCardOffers = &view;
}

void LoadGemsOrCoins::CallbackTimeEnd() {
  if (!_player) return;
  engine::Handle<LoadGemsOrCoins> self(this);
  // The pacing may run the fetch later, so the handle is checked again at that moment.
  SuperstarRefetch().Ended(*this, [self] {
    if (LoadGemsOrCoins* part = self.Get()) part->FetchListing();
  });
}

void LoadGemsOrCoins::FetchListing() {
  if (!_player) return;
  posts::ObjPostPlayersAgencyInfo body;
  body.TransferId = _player->SellingInfo ? _player->SellingInfo->TransferId : 0;
  // The callback captures nothing of this part, because closing the card below may take the part
  // with it.
  repositories::playersMarket::AgencyPlayerInfo::Instance().Get(
      body, [](const repositories::playersMarket::objects::ObjAgencyPlayerInfo& info) {
        // The new player and career are stored before the old card closes and the new scene is
        // built, so the card that opens starts from the fetched data.
        PlayerCard::ResetPlayerObj(
            std::make_shared<ObjPlayer>(info.ObjPlayer),
            std::make_shared<repositories::players::objects::ObjPlayerCareer>(
                info.ObjPlayerCareer));
        Actions::playerCard::ClosePlayerCard::Close();
        const std::string scene(configs::Scenes::PlayerCard);
        if (::core::SceneHelper::SetReferences(scene)) ::core::SceneHelper::InstantiateScene(scene);
      });
}

}  // namespace Views::playerCard::tabs::playerOffers

namespace Actions::playerCard {

using Views::playerCard::PlayerCard;
using Views::playerCard::tabs::playerOffers::BidFieldText;
using Views::playerCard::tabs::playerOffers::WholeNumber;
namespace posts = repositories::ServerConexion::request::posts;
namespace market = repositories::playersMarket;

namespace {

// A player without sale data counts as an ordinary bid, so callers may read SellingInfo without a
// check once this returns true.
bool IsDirectBuy(const Views::playerCard::ObjPlayer& player) {
  return player.SellingInfo &&
         player.SellingInfo->TransferListType == market::PlayersMarketAuctionRepository::Top;
}

// The own player's offers tab (general, stats, contracts, offers).
constexpr int kOwnOffersTab = 3;

// BuyNow and the amount are settled separately. A superstar at 150 gems sends 1 and 150 from the
// card's button, but 0 and 150 from the fee pop-up; an auction with "220000" in the field sends 0
// and 220000.
posts::ObjPostPlayerOffer OfferBody(const Views::playerCard::ObjPlayer& player,
                                    Views::playerCard::ObjViewPlayerCardOffers* view, bool buyNow) {
  posts::ObjPostPlayerOffer body;
  body.PlayersId = player.PlayersId;
  body.TransferId = player.SellingInfo ? player.SellingInfo->TransferId : 0;
  body.BuyNow = buyNow ? 1 : 0;
  // A superstar's bid field is hidden and holds nothing of this sale: on either road (the fee
  // road sends "buyNow" 0) the offer is the gem price the card shows.
  if (IsDirectBuy(player))
    body.Offer = player.SellingInfo->InitialGems;
  else
    body.Offer = view != nullptr ? WholeNumber(BidFieldText(*view)) : 0;
  return body;
}

// dynamic_cast turns a missing header, or one of another type, into null, and the update is
// skipped.
void RefreshHeader() {
  if (auto* header = dynamic_cast<core::Header*>(core::links::CurrentHeader()))
    header->UpdateHeader();
}

// While a card gives way to the same player's card opened anew: the new card reloads the list
// when it closes, the old one does not.
bool reopening = false;

// The market list under the card shows listings as they were before the bid or buy: it is
// asked for again when the card closes. Once per card.
void ReloadListBelowOnClose(PlayerCard& card) {
  static engine::Handle<PlayerCard> marked;
  // RedrawWith comes here after each accepted bid. Without this check three bids on one card would
  // leave three callbacks and reload the list three times on closing.
  if (marked.Get() == &card) return;
  marked = &card;
  card.OnClose([](core::ViewBase* below) {
    // Read when the card closes, not when the callback is registered, so a card marked long before
    // can still be silenced by ReopenAsOwn.
    if (reopening) return;
    if (auto* list = dynamic_cast<Views::playersMarket::PlayersMarketBase*>(below))
      list->ReloadList();
  });
}

// The bought player is the club's once the roster says so: the card opens again from his
// roster entry, with the own player's tabs and his new team. Only while the same card shows him.
void ReopenAsOwn(engine::Handle<PlayerCard> shown, std::int32_t playerId) {
  PlayerCard* card = shown.Get();
  // The roster answers later: by then the card may be closed, replaced by another, or showing a
  // different player. In each case the answer must not open anything.
  if (card == nullptr || PlayerCard::Open() != card || PlayerCard::PlayersId != playerId) return;
  // If the roster doesn't hold the player, the card stays as RedrawWith left it.
  if (!repositories::team::PlayerRepository::GetPlayerData(playerId)) return;
  std::optional<Views::playerCard::ObjPlayer> player =
      repositories::team::PlayerRepository::Instance().GetPlayer(playerId, false);
  if (!player) return;
  // Stored before the close, while the statics still belong to the open card; career and reload
  // setting carry over to the new one.
  PlayerCard::SetOpening(playerId, std::make_shared<Views::playerCard::ObjPlayer>(*player),
                         PlayerCard::ObjPlayerCareer, PlayerCard::ReloadPlayer);
  // Tabs count from 0, so 3 is the fourth one, and it has to be set before the scene is
  // instantiated.
  core::SceneHelper::CurrentTab = kOwnOffersTab;
  // Raised for the Close call alone, so the old card's close callback has to run inside that call
  // to be silenced.
  reopening = true;
  ClosePlayerCard::Close();
  reopening = false;
  const std::string scene(configs::Scenes::PlayerCard);
  if (core::SceneHelper::SetReferences(scene)) core::SceneHelper::InstantiateScene(scene);
  // The old card's callback was silenced, so the new card takes over the duty of reloading the
  // list when it closes.
  if (PlayerCard* fresh = PlayerCard::Open()) ReloadListBelowOnClose(*fresh);
}

// After a buy: team, roster and history again; the card follows the roster's answer.
void ReloadAfterBuy() {
  using namespace repositories::ServerConexion;
  ServerDataRepository::Make<ServerDataTeamRepository>()->GetFromServer(false);
  auto roster = ServerDataRepository::Make<ServerDataRosterRepository>();
  if (PlayerCard* card = PlayerCard::Open()) {
    // Card and player id are captured now, since the statics may name someone else when the roster
    // answers. The action is set before GetFromServer so that the answer can't miss it.
    roster->SetActionOnOk([shown = engine::Handle<PlayerCard>(card), id = PlayerCard::PlayersId] {
      ReopenAsOwn(shown, id);
    });
  }
  roster->GetFromServer(false);
  ServerDataRepository::Make<ServerDataTeamHistoryRepository>()->GetFromServer(false);
}

// An accepted bid whose answer names no sale state (an empty "result"): the listing is fetched
// again and the offers block redrawn from it.
void RefetchListing(std::int32_t transferId) {
  posts::ObjPostPlayersAgencyInfo body;
  body.TransferId = transferId;
  market::AgencyPlayerInfo::Instance().Get(
      body, [](const market::objects::ObjAgencyPlayerInfo& info) {
        // The user may have moved to another player while the request ran; the ids are compared so
        // that this listing never lands on a different card.
        if (PlayerCard* card = PlayerCard::Open();
            card != nullptr && PlayerCard::PlayersId == info.ObjPlayer.PlayersId) {
          PlayerCard::ObjPlayer = std::make_shared<Views::playerCard::ObjPlayer>(info.ObjPlayer);
          card->LoadOffersBlock();
        }
      });
}

// The sale state of the card's player becomes the answer's; the card redraws its offers tab.
void RedrawWith(const market::objects::ObjSelling& selling, bool bought) {
  // Registered ahead of every branch: the list below is outdated after a bid and after a buy
  // alike, also when the listing is fetched again and this function returns early.
  if (PlayerCard* card = PlayerCard::Open()) ReloadListBelowOnClose(*card);
  if (!bought && market::PlayersMarketAuctionRepository::NamesNoSale(selling) &&
      PlayerCard::ObjPlayer != nullptr && PlayerCard::ObjPlayer->SellingInfo) {
    RefetchListing(PlayerCard::ObjPlayer->SellingInfo->TransferId);
    // The header doesn't wait for the listing.
    RefreshHeader();
    return;
  }
  if (PlayerCard::ObjPlayer != nullptr) {
    // The old object may be shared with other holders of the pointer, so the changes go into a
    // copy and the pointer is swapped.
    auto player = std::make_shared<Views::playerCard::ObjPlayer>(*PlayerCard::ObjPlayer);
    if (bought) {
      // A player may come without an owner, so one is created before the user's team id is written
      // into it. The card can then show him as owned before the roster answers.
      if (!player->PlayerOwner) player->PlayerOwner.emplace();
      player->PlayerOwner->TeamId = repositories::team::TeamRepository::Instance().GetTeamId();
    }
    if (player->SellingInfo) {
      player->SellingInfo = selling;
      PlayerCard::ObjPlayer = std::move(player);
    } else {
      PlayerCard::ObjPlayer = nullptr;
    }
  }
  if (PlayerCard* card = PlayerCard::Open()) {
    card->GetPlayerInfoToLoadView();
    card->LoadTabOffers();
  }
  RefreshHeader();
}

}  // namespace

void MakeOffer::MakeOfferAction() {
  if (ObjPlayer == nullptr) {
    if (EnableLoading) core::Loading::AddStepCompleted();
    return;
  }
  // Settled before sending and passed on by value, because the static player may be another one
  // when the answer comes.
  const bool directBuy = IsDirectBuy(*ObjPlayer);
  const posts::ObjPostPlayerOffer body =
      OfferBody(*ObjPlayer, ObjViewPlayerCardOffers.Get(), directBuy);
  engine::Handle<MakeOffer> self(this);
  market::PlayersMarketAuctionRepository::SendOffer(
      body,
      [directBuy](const market::objects::ObjSelling& selling) { ReloadView(selling, directBuy); },
      [self](const repositories::ServerConexion::request::ObjError& error) {
        if (MakeOffer* action = self.Get()) action->PayTaxes(error);
      });
}

void MakeOffer::ReloadView(const market::objects::ObjSelling& selling, bool directBuy) {
  // Runs before RedrawWith so that the roster callback is tied to the card and player id of this
  // purchase; the redraw then shows the result without waiting for the roster.
  if (directBuy) ReloadAfterBuy();
  RedrawWith(selling, directBuy);
  core::Loading::AddStepCompleted();
}

void MakeOffer::PayTaxes(const repositories::ServerConexion::request::ObjError& error) {
  if (error.Code != configs::ExceptionsCodes::PayTaxes || ObjPlayer == nullptr) return;
  posts::ObjPostNoLevelToBuyPlayer body;
  body.PlayersId = ObjPlayer->PlayersId;
  engine::Handle<MakeOffer> self(this);
  market::PlayersMarketAuctionRepository::GetTaxes(
      body, [self](const market::objects::ObjNoLevelGemsCost& cost) {
        if (MakeOffer* action = self.Get()) action->ShowPopUpPayTaxes(cost);
      });
  // Completed once the fee request has been sent, not when it is answered; the pop-up opens
  // without a loading step of its own.
  core::Loading::AddStepCompleted();
}

void MakeOffer::ShowPopUpPayTaxes(const market::objects::ObjNoLevelGemsCost& cost) {
  // The pop-up behaviour sits on the button's own object and is reused when the fee is asked for
  // again.
  auto* popUp = GetObject().GetOrAddBehaviour<core::ShowPopUp>();
  popUp->RenamePopUpTitle("insufficientAgencyLevel");
  engine::Object* content = engine::Templates::Instantiate(
      core::links::RegistryTemplate(configs::Prefabs::NoLevelToBuyThisPlayer::Name), nullptr);
  if (content == nullptr) {
    engine::LogError("agency fee: no NoLevelToBuyThisPlayer template");
    return;
  }
  content->SetName(std::string(configs::Prefabs::NoLevelToBuyThisPlayer::Name));
  // Message and button are looked up by name and each may be missing; the pop-up then opens
  // without that piece.
  if (engine::Object* message = content->FindDeepChild("MessageText"))
    if (auto* label = message->GetBehaviour<engine::Label>())
      label->SetText(core::links::Translate("agencyLTPlayer"));
  if (engine::Object* button = content->FindDeepChild("Button")) {
    auto* custom = button->GetOrAddBehaviour<core::buttons::CustomButtonIcon>();
    custom->SetIcon(configs::Images::Sprites::ButtonsSprites3, configs::Images::Sprites::GemIcon);
    custom->Load(core::utilities::VarHelper::ToFormatNumber(cost.GemsTaxesCost),
                 configs::Colors::GreenBtn, false);
    auto* confirm = custom->SetAction<ConfirmPayTaxes>();
    confirm->ShowPopUp = popUp;
    // The confirm button gets its own player and view, so a card loaded while the pop-up is open
    // can change MakeOffer's statics without changing what the fee pays for.
    confirm->ObjPlayer = ObjPlayer;
    confirm->ObjViewPlayerCardOffers = ObjViewPlayerCardOffers;
  }
  popUp->Open(content);
}

// Builds the body afresh, so an auction's amount is whatever the bid field holds at this press.
// The direct-buy flag is false even for a superstar, whose amount still comes from the gem price.
void ConfirmPayTaxes::OnClickAction() {
  if (ObjPlayer == nullptr) return;
  const posts::ObjPostPlayerOffer body =
      OfferBody(*ObjPlayer, ObjViewPlayerCardOffers.Get(), false);
  // Kept apart from the body's BuyNow, which is 0 on this road, so that a superstar still gets the
  // reload that follows a purchase.
  const bool top = IsDirectBuy(*ObjPlayer);
  market::PlayersMarketAuctionRepository::PayTaxesAndMakeOffer(
      body, [top](const market::objects::ObjSelling& selling) {
        // A superstar bought through the fee is a direct buy like any other.
        if (top) ReloadAfterBuy();
        RedrawWith(selling, top);
      });
}

}  // namespace Actions::playerCard

// Each behaviour is registered under its qualified name with dots in place of the double colons.
// The strings are plain text, so renaming a class doesn't change them.
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::tabs::playerOffers::LoadSellingInfo,
                          "Views.playerCard.tabs.playerOffers.LoadSellingInfo")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::tabs::playerOffers::LoadPlayerCardNoOffers,
                          "Views.playerCard.tabs.playerOffers.LoadPlayerCardNoOffers")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::tabs::playerOffers::LoadPlayerWithOffers,
                          "Views.playerCard.tabs.playerOffers.LoadPlayerWithOffers")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::tabs::playerOffers::LoadPlayerInMyTeam,
                          "Views.playerCard.tabs.playerOffers.LoadPlayerInMyTeam")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::tabs::playerOffers::LoadOfferIsYours,
                          "Views.playerCard.tabs.playerOffers.LoadOfferIsYours")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::tabs::playerOffers::LoadPlayerNotIntTransferList,
                          "Views.playerCard.tabs.playerOffers.LoadPlayerNotIntTransferList")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::tabs::playerOffers::LoadGemsOrCoins,
                          "Views.playerCard.tabs.playerOffers.LoadGemsOrCoins")
ENGINE_REGISTER_BEHAVIOUR(Actions::playerCard::MakeOffer, "Actions.playerCard.MakeOffer")
ENGINE_REGISTER_BEHAVIOUR(Actions::playerCard::ConfirmPayTaxes,
                          "Actions.playerCard.ConfirmPayTaxes")
