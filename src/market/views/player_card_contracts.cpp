/*
 * Fills the contracts tab through two parts with opposite conditions: each part's Load returns at
 * once unless the player's sale state is its own, so both can be called for the same player. The
 * part that runs keeps the player and view, switches the two blocks, sends the market request and
 * sets up the fire button. The answer comes back later and fills value and comparable sales
 * through the virtual LoadSimilarPlayers. The sell action sends the asked price, then refreshes
 * the card and whoever set ReloadPlayer, and completes one loading step.
 */
#include "market/views/player_card_contracts.h"

#include <array>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/ui/widgets.h"
#include "market/repositories/players_market_repository.h"
#include "market/views/player_card_offers.h"
#include "team/repositories/player_repository.h"
#include "team/views/label_text.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/remaining_time.h"

namespace Views::playerCard::tabs::PlayerContracts {

using ::core::utilities::VarHelper;
using repositories::playersMarket::PlayersMarketAuctionRepository;
using Views::team::WriteLabel;

namespace {

using Label = engine::Handle<engine::Label>;

// Both Load methods test this one condition, one of them negated, so exactly one part acts on a
// given player. A true result also guarantees that SellingInfo is present, which the on-sale part
// relies on.
bool OnSale(const Views::playerCard::ObjPlayer& player) {
  return player.SellingInfo &&
         PlayersMarketAuctionRepository::IsPlayerBeenSelling(*player.SellingInfo);
}

// Rows 1 to 3 in the server's order; a row past the count is hidden (its name's parent).
void FillRows(const std::array<Label*, 3>& names, const std::array<Label*, 3>& prices,
              engine::Handle<engine::Object>& none, const ObjPlayerInfoToTransfer& info) {
  // With two sales, rows 1 and 2 are shown and filled and row 3 is hidden; with five, only the
  // first three are used. With none, all three rows are hidden and the "none" notice is left as it
  // stands, since this function only ever hides it.
  const auto& sales = info.SimilarPlayers;
  for (std::size_t i = 0; i < 3; ++i) {
    engine::Label* name = names[i]->Get();
    engine::Object* row = name != nullptr ? name->GetObject().Parent() : nullptr;
    if (i >= sales.size()) {
      if (row != nullptr) row->SetActive(false);
      continue;
    }
    // Shown again explicitly, because an earlier answer with fewer sales may have hidden this row.
    if (row != nullptr) row->SetActive(true);
    WriteLabel(*names[i], sales[i].PlayerName);
    WriteLabel(*prices[i], VarHelper::ToFormatNumber(sales[i].Coins));
  }
  if (!sales.empty())
    if (engine::Object* o = none.Get()) o->SetActive(false);
}

// A block the view does not have is skipped, so callers can switch both blocks without checking
// either.
template <class Block>
void ShowBlock(engine::Handle<Block>& block, bool on) {
  if (Block* b = block.Get()) b->GetObject().SetActive(on);
}

}  // namespace

void LoadPlayerNotIntTransferList::SetUpFireButton(
    Views::playerCard::ObjViewPlayerCardContracts& view, const Views::playerCard::ObjPlayer& player,
    configs::Rgba8 colour) {
  // The id and name are static, shared by all fire buttons: the player loaded last is the one they
  // refer to. They are set even when the view has no container for the button.
  Actions::playerCard::ButtonFirePlayer::PlayerId = player.PlayersId;
  Actions::playerCard::ButtonFirePlayer::PlayerName = player.PlayerCharacteristics.Name;
  auto* fire = view.ObjViewContractsFirePlayer.Get();
  engine::Object* host = fire != nullptr ? fire->FireButtonContainer.Get() : nullptr;
  if (host == nullptr) return;
  // Both parts use the same container, so the button may already exist. Loading it again with the
  // part's colour turns it from red to grey, or back, without adding a second one.
  auto* button = host->GetOrAddBehaviour<::core::buttons::CustomButton>();
  button->Load("fire", colour, true);
  button->SetAction<Actions::playerCard::ButtonFirePlayer>();
}

// ObjPlayer must be set before this call; without a player the request goes out with id 0.
void LoadPlayerNotIntTransferList::AskMarketInformation() {
  repositories::ServerConexion::request::posts::ObjPostSimilarPlayers body;
  body.PlayersId = ObjPlayer ? ObjPlayer->PlayersId : 0;
  // The answer may come after the tab is gone, so the callback holds a handle and drops the answer
  // when it no longer resolves. Through the virtual call it reaches the block of the part that
  // asked.
  engine::Handle<LoadPlayerNotIntTransferList> self(this);
  PlayersMarketAuctionRepository::GetSimilarPlayers(body, [self](const ObjPlayerInfoToTransfer& i) {
    if (LoadPlayerNotIntTransferList* part = self.Get()) part->LoadSimilarPlayers(i);
  });
}

void LoadPlayerNotIntTransferList::Load(Views::playerCard::ObjViewPlayerCardContracts& view,
                                        const Views::playerCard::ObjPlayer& player) {
  if (OnSale(player)) return;
  // Player and view are stored before the request is sent: the request reads the player's id, and
  // the answer finds its labels through the view.
  ObjPlayer = player;
  ObjViewPlayerCardContracts = &view;
  ShowBlock(view.ObjViewContractsSellPlayer, true);
  ShowBlock(view.ObjViewContractsIsTransferList, false);
  AskMarketInformation();
  if (auto* sell = view.ObjViewContractsSellPlayer.Get()) {
    engine::Object* host = sell->SellButtonContainer.Get();
    // Made on the card's first load only; later loads keep it.
    if (host != nullptr && host->GetBehaviour<::core::buttons::CustomButton>() == nullptr) {
      auto* button = host->AddBehaviour<::core::buttons::CustomButton>();
      button->Load("sell", configs::Colors::GreenBtn, true);
      auto* action = button->SetAction<Actions::playerCard::ButtonSellPlayer>();
      action->EnableLoading = true;
      // The action gets its own copy of the player, so it does not depend on the caller's
      // reference, which may be gone by the time of the click.
      action->ObjPlayer = std::make_shared<Views::playerCard::ObjPlayer>(player);
      // Copied here, so the owner has to set ReloadPlayer before the first Load.
      action->ReloadPlayer = ReloadPlayer;
      action->ObjViewContractsSellPlayer = sell;
    }
  }
  SetUpFireButton(view, player, configs::Colors::Red);
}

// The value is written twice: formatted in the label, and as plain digits in the input field,
// because the sell action reads that field back as a number. The market value is thus the
// suggested price, and a later answer replaces whatever was typed.
void LoadPlayerNotIntTransferList::LoadSimilarPlayers(const ObjPlayerInfoToTransfer& info) {
  auto* view = ObjViewPlayerCardContracts.Get();
  auto* sell = view != nullptr ? view->ObjViewContractsSellPlayer.Get() : nullptr;
  if (sell == nullptr) return;
  WriteLabel(sell->PlayerValue, VarHelper::ToFormatNumber(info.CoinsValue));
  engine::Object* asked = sell->AskedPrice.Get();
  if (auto* input = asked != nullptr ? asked->GetBehaviour<engine::InputField>() : nullptr)
    input->SetText(std::to_string(info.CoinsValue));
  FillRows(
      {&sell->SellSimilarPlayerName1, &sell->SellSimilarPlayerName2, &sell->SellSimilarPlayerName3},
      {&sell->SellSimilarPlayerPrice1, &sell->SellSimilarPlayerPrice2,
       &sell->SellSimilarPlayerPrice3},
      sell->NoSimilarPlayers, info);
}

void LoadPlayerInTransferList::Load(Views::playerCard::ObjViewPlayerCardContracts& view,
                                    const Views::playerCard::ObjPlayer& player) {
  if (!OnSale(player)) return;
  ObjPlayer = player;
  ObjViewPlayerCardContracts = &view;
  ShowBlock(view.ObjViewContractsIsTransferList, true);
  if (auto* onSale = view.ObjViewContractsIsTransferList.Get()) {
    engine::Object* o = onSale->RemainingTime.Get();
    if (auto* countdown =
            o != nullptr ? o->GetBehaviour<Views::core::RemainingTimeMinified>() : nullptr) {
      // SellingInfo is dereferenced without a test because OnSale above has already required it.
      countdown->SetRemainingTime(player.SellingInfo->TransferSecsToEnd);
      // No action is attached to the end of the sale's time: at zero this part neither reloads the
      // card nor switches the blocks.
      countdown->SetActionOnFinished(nullptr);
    }
  }
  ShowBlock(view.ObjViewContractsSellPlayer, false);
  AskMarketInformation();
  // Grey marks the state only; SetUpFireButton attaches the same action as for the red button.
  SetUpFireButton(view, player, configs::Colors::GrayBtn);
}

// Same steps as for the sell block but on the on-sale block's labels, and with no asking price to
// suggest.
void LoadPlayerInTransferList::LoadSimilarPlayers(const ObjPlayerInfoToTransfer& info) {
  auto* view = ObjViewPlayerCardContracts.Get();
  auto* onSale = view != nullptr ? view->ObjViewContractsIsTransferList.Get() : nullptr;
  if (onSale == nullptr) return;
  WriteLabel(onSale->PlayerValue, VarHelper::ToFormatNumber(info.CoinsValue));
  FillRows({&onSale->SellSimilarPlayerName1, &onSale->SellSimilarPlayerName2,
            &onSale->SellSimilarPlayerName3},
           {&onSale->SellSimilarPlayerPrice1, &onSale->SellSimilarPlayerPrice2,
            &onSale->SellSimilarPlayerPrice3},
           onSale->NoSimilarPlayers, info);
}

}  // namespace Views::playerCard::tabs::PlayerContracts

namespace Actions::playerCard {

using Views::playerCard::PlayerCard;

// Without a player the id is 0, and without an input field the price is 0; the request is sent in
// either case.
void ButtonSellPlayer::OnClickAction() {
  repositories::ServerConexion::request::posts::ObjPostSellPlayer body;
  body.PlayersId = ObjPlayer != nullptr ? ObjPlayer->PlayersId : 0;
  auto* sell = ObjViewContractsSellPlayer.Get();
  engine::Object* asked = sell != nullptr ? sell->AskedPrice.Get() : nullptr;
  auto* input = asked != nullptr ? asked->GetBehaviour<engine::InputField>() : nullptr;
  body.Price =
      input != nullptr ? Views::playerCard::tabs::playerOffers::WholeNumber(input->Text()) : 0;
  // The button may be gone when the answer arrives. Then there is nothing to reload, but the
  // loading step must still be completed, so each path does it once: ReloadView at its end, or the
  // callback itself.
  engine::Handle<ButtonSellPlayer> self(this);
  repositories::playersMarket::PlayersMarketAuctionRepository::SellPlayerAuction(body, [self] {
    if (ButtonSellPlayer* action = self.Get()) {
      action->ReloadView();
      return;
    }
    core::Loading::AddStepCompleted();
  });
}

void ButtonSellPlayer::ReloadView() {
  if (PlayerCard* card = PlayerCard::Open()) {
    // This is the card's static player, not the action's own ObjPlayer, which is still needed
    // below. It is cleared before the card fetches again, so the sold player's old state is
    // dropped first.
    PlayerCard::ObjPlayer = nullptr;
    card->GetPlayerInfoToLoadView();
    card->LoadTabContracts();
  }
  // Independent of the card above: it runs even when no card is open, and only if an owner asked
  // to be told. A player the repository does not return is not reported.
  if (ReloadPlayer && ObjPlayer != nullptr) {
    auto fresh =
        repositories::team::PlayerRepository::Instance().GetPlayer(ObjPlayer->PlayersId, false);
    if (fresh) ReloadPlayer(std::make_shared<Views::playerCard::ObjPlayer>(*fresh));
  }
  core::Loading::AddStepCompleted();
}

}  // namespace Actions::playerCard

// The not-on-sale part is registered as well as the one derived from it, since it is a concrete
// behaviour with its own work and not just a base.
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::tabs::PlayerContracts::LoadPlayerNotIntTransferList,
                          "Views.playerCard.tabs.PlayerContracts.LoadPlayerNotIntTransferList")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::tabs::PlayerContracts::LoadPlayerInTransferList,
                          "Views.playerCard.tabs.PlayerContracts.LoadPlayerInTransferList")
ENGINE_REGISTER_BEHAVIOUR(Actions::playerCard::ButtonSellPlayer,
                          "Actions.playerCard.ButtonSellPlayer")
