/*
 * Draws the market's entry page and its player lists. A list screen clears its rows, requests the
 * listings and receives them in RequestOk, which builds the sort bar once, stores the answer in
 * _lastList and starts one routine per row; PlayerSale then fills each row. Sorting reorders
 * _lastList without a new request. Loading steps are counted by hand along the way, so each added
 * step needs its matching completion. The derived screens change the menu, the type or the source
 * of the list and share the rest.
 */
#include "market/views/players_market.h"

#include <unordered_set>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/configs/menu.h"
#include "app_core/configs/prefabs.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/date_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "market/actions/get_agency_player.h"
#include "market/repositories/players_market_repository.h"
#include "team/repositories/player_repository.h"
#include "team/views/label_text.h"
#include "team/views/player_data_prefab.h"
#include "team/views/roster.h"
#include "team/views/sort_players.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::playersMarket {

using core::links::Translate;
using core::utilities::ColorHelper;
using core::utilities::VarHelper;
using repositories::playersMarket::PlayersMarketActiveOfferRepository;
using repositories::playersMarket::PlayersMarketAuctionRepository;
using repositories::playersMarket::PlayersMarketRepository;
using Views::team::WriteLabel;

namespace {

void Tint(engine::Handle<engine::Label>& label, configs::Rgba8 colour) {
  if (auto* l = label.Get()) l->color = ColorHelper::ToColor(colour);
}

}  // namespace

// Each border and label is optional; just a missing view ends the method early. Auctions take the
// blue colour and direct buys the yellow one.
void PlayersMarket::OnEnableView() {
  auto* view = ObjViewPlayersMarket.Get();
  if (view == nullptr) return;
  if (auto* border = view->BorderAuction.Get()) border->Load(configs::Colors::BlueLocalTeam);
  Tint(view->TitleAuction, configs::Colors::BlueLocalTeam);
  WriteLabel(view->TitleAuction, Translate("auctions"));
  WriteLabel(view->DescriptionAuction, Translate("auctionsDescription"));
  if (auto* border = view->BorderDirectBuy.Get()) border->Load(configs::Colors::YellowAwayTeam);
  Tint(view->TitleDirectBuy, configs::Colors::YellowAwayTeam);
  WriteLabel(view->TitleDirectBuy, Translate("directBuy"));
  WriteLabel(view->DescriptionDirectBuy, Translate("directBuyDescription"));
}

// The order of the tests decides. A superstar stays one whatever the bid flags say. For a user who
// has bid and was outbid, 30 seconds left gives Outbid and 0 gives Traveling; while his bid still
// leads with time left, the row is Plain.
PlayerSale::Look PlayerSale::LookOf(const ObjPlayersMarket& entry) {
  if (PlayersMarketRepository::IsTopPlayer(entry)) return Look::Superstar;
  // The travelling text wins over the outbid one.
  if (entry.IsUserBulling && entry.RemainingTime <= 0) return Look::Traveling;
  if (entry.IsUserBulling && !entry.IsUserOfferActive) return Look::Outbid;
  return Look::Plain;
}

void PlayerSale::LoadPlayer(const ObjPlayersMarket& entry) {
  _entry = entry;
  // The click action is set before the view check, so a row without a view still gets the transfer
  // it opens.
  auto* go = GetObject().GetOrAddBehaviour<Actions::playersMarket::GetAgencyPlayer>();
  go->EnableLoading = true;
  go->TransferId = entry.TransferId;
  auto* view = ObjViewPlayerSalePrefab.Get();
  if (view == nullptr) return;
  const ObjPlayer& player = entry.ObjPlayer;
  const std::int32_t rating = repositories::team::PlayerRepository::GetPlayerGeneralRating(player);
  WriteLabel(view->PlayerName, player.PlayerCharacteristics.Name);
  WriteLabel(view->AgeValue, std::to_string(player.PlayerCharacteristics.Age));
  WriteLabel(view->CurrentPosition, player.PlayerCharacteristics.Positions);
  auto* tag = view->CurrentPositionLabel.Get();
  // The colour is picked only when there is at least one position to pick it from.
  if (tag != nullptr && player.PlayerPositions && !player.PlayerPositions->Positions.empty())
    tag->SelectColorByPlayerPositions(*player.PlayerPositions);
  WriteLabel(view->CurrentRating, std::to_string(rating));
  WriteLabel(view->TimeLeft, core::utilities::DateHelper::SecsToHumanText(entry.RemainingTime));
  Views::roster::LoadRosterPlayers::DrawFigure(view->PlayerContainer.Get(), player);
  if (auto* stars = view->ProgressStars2.Get()) stars->Load(rating, true);

  // Hidden first because only two cases show it again; otherwise a bubble left visible would stay
  // on a plain row.
  if (auto* bubble = view->Bubble.Get()) bubble->GetObject().SetActive(false);
  auto showBubble = [view](std::string_view key) {
    if (auto* bubble = view->Bubble.Get()) bubble->GetObject().SetActive(true);
    WriteLabel(view->BubbleText, Translate(key));
  };
  const Look look = LookOf(entry);
  // A listing without sale data is priced from a default ObjSelling instead of failing.
  const repositories::playersMarket::objects::ObjSelling selling =
      player.SellingInfo.value_or(repositories::playersMarket::objects::ObjSelling{});
  if (look == Look::Superstar) {
    WriteLabel(view->PriceAmount, VarHelper::ToFormatNumber(selling.InitialGems));
    Tint(view->PriceAmount, configs::Colors::GreenBtn);
    if (auto* bg = view->ContainerBackground.Get()) bg->SetSprite(view->BackgroundYellow);
    if (auto* icon = view->PriceIcon.Get()) icon->SetSprite(view->PriceIconGems);
    // Superstars are priced in gems and carry no bids, so the coin price and the bubbles below
    // must not overwrite what was just drawn.
    return;
  }
  WriteLabel(
      view->PriceAmount,
      VarHelper::ToFormatNumber(PlayersMarketAuctionRepository::GetActiveSellingPrice(selling)));
  // Tests the flags, not the look: an outbid player whose time is up has the look Traveling but
  // still gets the red background.
  if (entry.IsUserBulling && !entry.IsUserOfferActive) {
    if (auto* bg = view->ContainerBackground.Get()) bg->SetSprite(view->BackgroundRed);
    showBubble("overcomeOffer");
  }
  // Comes after the outbid bubble on purpose of order: when both apply, this text replaces the
  // other in the same label.
  if (look == Look::Traveling) showBubble("playerIsTraveling");
}

// Counts the list request before it is sent. ReloadList runs on a screen that already exists, so
// it sets its steps itself.
void PlayersMarketBase::OnCreate() {
  ::core::ViewBase::OnCreate();
  ::core::Loading::AddSteps(1);
}

// Runs on each enabling of the view, so coming back to the screen fetches the list anew instead of
// showing old rows.
void PlayersMarketBase::OnEnableView() {
  DestroyRows();
  LoadPlayers();
}

// Called by a player card that closes after a bid or a buy. It sets exactly the two steps that
// RequestOk completes.
void PlayersMarketBase::ReloadList() {
  ::core::Loading::Open(2);
  ::core::Loading::SetSteps(2);  // the answer completes two
  DestroyRows();
  LoadPlayers();
}

// A row may have been destroyed elsewhere, so each handle is checked; the list is then emptied so
// that no dead handles pile up.
void PlayersMarketBase::DestroyRows() {
  for (auto& row : PlayerList)
    if (engine::Object* o = row.Get()) engine::Destroy(o);
  PlayerList.clear();
}

void PlayersMarketBase::RemoveEmptyMarker() {
  // The marker is not a row, so clearing the rows leaves it: each new list removes it here.
  if (engine::Object* marker = _emptyMarker.Get()) engine::Destroy(marker);
  // Reset so that the next call doesn't reach for a marker already handed to Destroy.
  _emptyMarker = {};
}

void PlayersMarketBase::LoadPlayers() {
  // Has to come before the body is filled, as it is the derived screen that puts the value into
  // Type.
  SetType();
  repositories::ServerConexion::request::posts::ObjPostPlayersAgency body;
  body.Type = Type;
  // The screen may be closed before the answer arrives; the handle is then empty and the list is
  // dropped.
  engine::Handle<PlayersMarketBase> self(this);
  PlayersMarketRepository::GetPlayers(body, [self](const std::vector<ObjPlayersMarket>& list) {
    if (PlayersMarketBase* screen = self.Get()) screen->RequestOk(list);
  });
}

void PlayersMarketBase::RequestOk(const std::vector<ObjPlayersMarket>& list) {
  auto* view = ObjViewPlayersMarketPlayers.Get();
  if (engine::Object* content = view != nullptr ? view->ContentParent.Get() : nullptr)
    ::core::UiHelper::ResetScroll(*content);
  // Built with the first answer that finds a sort block, and never twice: a second bar would be
  // added to the same object. If the block is missing, the next answer tries again.
  if (!_sortBuilt && view != nullptr && view->SortBlock.Get() != nullptr) {
    _sortBuilt = true;
    Views::scrolls::ObjSortPlayersScroll data;
    data.SortMenuContainer = view->SortBlock;
    for (const auto& entry : list) data.PlayersList.push_back(entry.ObjPlayer);
    engine::Handle<PlayersMarketBase> self(this);
    // The bar works on players, not listings, so its result goes through SortPlayers, which finds
    // the listing for each.
    data.OnReceivedNewModels = [self](std::vector<ObjPlayer> players) {
      if (PlayersMarketBase* screen = self.Get()) screen->SortPlayers(players);
    };
    // The bar sorts the list shown now, not the first one it was built with.
    data.CurrentPlayers = [self]() {
      std::vector<ObjPlayer> players;
      if (PlayersMarketBase* screen = self.Get())
        for (const auto& entry : screen->_lastList) players.push_back(entry.ObjPlayer);
      return players;
    };
    data.SetFirstYellow = false;
    GetObject().AddBehaviour<Views::scrolls::SortPlayersScroll>()->Load(std::move(data));
  }
  // Kept in the order of the answer. Sorting starts from this copy and not from the drawn rows, so
  // repeated sorting loses no listing.
  _lastList = list;
  CreatePlayerSales(list);
  ::core::Loading::AddStepCompleted();
  ::core::Loading::AddStepCompleted();
}

// Gives the listings in the order of the players. With player ids 9, 7, 7 and listings 7, 9, 7 it
// takes indexes 1, 0 and 2. A player without a listing is skipped, and a listing whose player
// isn't named is left out.
std::vector<ObjPlayersMarket> PlayersMarketBase::InOrderOf(
    const std::vector<ObjPlayer>& players, const std::vector<ObjPlayersMarket>& list) {
  std::vector<ObjPlayersMarket> ordered;
  std::unordered_set<std::size_t> taken;
  for (const ObjPlayer& player : players) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Remembering the index, not the id, lets a player listed twice receive two different
      // listings instead of the first one twice.
      if (taken.count(i) != 0 || list[i].ObjPlayer.PlayersId != player.PlayersId) continue;
      taken.insert(i);
      ordered.push_back(list[i]);
      break;
    }
  }
  return ordered;
}

// Redraws from memory; an empty order ends in the empty message like an empty answer.
void PlayersMarketBase::SortPlayers(const std::vector<ObjPlayer>& players) {
  DestroyRows();
  CreatePlayerSales(InOrderOf(players, _lastList));
}

void PlayersMarketBase::ShowEmpty() {
  auto* view = ObjViewPlayersMarketPlayers.Get();
  engine::Object* content = view != nullptr ? view->ContentParent.Get() : nullptr;
  if (content == nullptr) return;
  ::core::UiHelper::ShowDefaultEmptyMessage(*content, "noPlayersInMarket");
  // The message is created by the helper, so it is found again by name to let RemoveEmptyMarker
  // destroy it later.
  _emptyMarker = content->FindDeepChild(configs::Prefabs::EmptyTables::Name);
}

void PlayersMarketBase::CreatePlayerSales(const std::vector<ObjPlayersMarket>& list) {
  // Comes before the empty check, so two empty answers in a row leave one marker, not two.
  RemoveEmptyMarker();
  if (list.empty()) {
    ShowEmpty();
    return;
  }
  ::core::Loading::AddSteps(static_cast<int>(list.size()));
  // One step was added per listing, and each routine completes one: 20 listings add 20 steps and
  // start 20 routines.
  for (const auto& entry : list) StartRoutine(CreateRow(entry));
}

// The listing is taken by value because the routine pauses before using it. By then the caller's
// list, such as the temporary one from SortPlayers, is gone and a reference would dangle.
engine::Routine PlayersMarketBase::CreateRow(ObjPlayersMarket entry) {
  co_await engine::NextFrame{};
  // Looked up after the pause, as the view may have changed during that frame.
  auto* view = ObjViewPlayersMarketPlayers.Get();
  engine::Object* content = view != nullptr ? view->ContentParent.Get() : nullptr;
  engine::Object* row =
      content != nullptr ? engine::Templates::Instantiate(view->PlayerSale, content) : nullptr;
  if (row != nullptr) {
    // Recorded before the row is filled so that DestroyRows can find it. The step below is
    // completed even when no row could be made, otherwise the loading count would never close.
    PlayerList.emplace_back(row);
    if (auto* sale = row->GetBehaviour<PlayerSale>()) sale->LoadPlayer(entry);
  }
  ::core::Loading::AddStepCompleted();
}

void PlayersMarketAuction::OnCreate() {
  // The menu and its selected entry are set before the base OnCreate so that they are in place
  // when it runs.
  MenuTabPrimary = configs::Menu::PlayersMarketAuctionPrimary();
  MenuPrimarySelected = 1;
  PlayersMarketBase::OnCreate();
}

void PlayersMarketAuction::SetType() {
  Type = std::string(PlayersMarketRepository::TypeAuction);
}

// Shares the auction menu and differs in the selected entry, 2 instead of 1.
void PlayersMarketActiveOffers::OnCreate() {
  MenuTabPrimary = configs::Menu::PlayersMarketAuctionPrimary();
  MenuPrimarySelected = 2;
  PlayersMarketBase::OnCreate();
}

void PlayersMarketActiveOffers::SetType() {
  Type = std::string(PlayersMarketRepository::TypeAuction);
}

// Asks the active offers repository, which takes no request body, so Type isn't sent here. The
// answer joins the common path in RequestOk, with the same sort bar, rows and loading steps.
void PlayersMarketActiveOffers::LoadPlayers() {
  SetType();
  engine::Handle<PlayersMarketBase> self(this);
  PlayersMarketActiveOfferRepository::Instance().GetActiveOffers(
      [self](const std::vector<ObjPlayersMarket>& list) {
        if (PlayersMarketBase* screen = self.Get()) screen->RequestOk(list);
      });
}

// Differs from the base in the type alone; request, sorting and rows are the shared ones.
void PlayersMarketBuyNow::SetType() {
  Type = std::string(PlayersMarketRepository::TypeBuyNow);
}

}  // namespace Views::playersMarket

// The view holders are registered beside the screens and the row, each under its qualified name
// with dots.
ENGINE_REGISTER_BEHAVIOUR(Views::playersMarket::ObjViewPlayersMarket,
                          "Views.playersMarket.ObjViewPlayersMarket")
ENGINE_REGISTER_BEHAVIOUR(Views::playersMarket::PlayersMarket, "Views.playersMarket.PlayersMarket")
ENGINE_REGISTER_BEHAVIOUR(Views::playersMarket::ObjViewPlayerSalePrefab,
                          "Views.playersMarket.ObjViewPlayerSalePrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::playersMarket::ObjViewPlayerTopSalePrefab,
                          "Views.playersMarket.ObjViewPlayerTopSalePrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::playersMarket::PlayerSale, "Views.playersMarket.PlayerSale")
ENGINE_REGISTER_BEHAVIOUR(Views::playersMarket::ObjViewPlayersMarketPlayers,
                          "Views.playersMarket.ObjViewPlayersMarketPlayers")
ENGINE_REGISTER_BEHAVIOUR(Views::playersMarket::PlayersMarketAuction,
                          "Views.playersMarket.PlayersMarketAuction")
ENGINE_REGISTER_BEHAVIOUR(Views::playersMarket::PlayersMarketActiveOffers,
                          "Views.playersMarket.PlayersMarketActiveOffers")
ENGINE_REGISTER_BEHAVIOUR(Views::playersMarket::PlayersMarketBuyNow,
                          "Views.playersMarket.PlayersMarketBuyNow")
