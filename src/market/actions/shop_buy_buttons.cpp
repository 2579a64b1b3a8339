/*
 * Carries out the shop's gem and coin purchases and sets up a stand-alone pack button. A gem tap
 * goes through MyIapManager and ends in ConsumedOk or Failed; a coin tap goes through
 * StoreCoinsRepository and ends in RequestOk or a plain unlock. Both lock the button before the
 * request and reach it from the callbacks only through a handle, since it may be gone by then.
 * After a success, the header's economy is refreshed when the pop-up opens, not when the answer
 * arrives.
 */
#include "market/actions/shop_buy_buttons.h"

#include <utility>

#include "app_core/configs/colors.h"
#include "engine/behaviour/registry.h"
#include "market/repositories/store_repositories.h"
#include "market/server/loaders.h"
#include "server/loaders/server_data_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/pop_ups_info.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace Actions::shop {
namespace {

using repositories::shop::MyIapManager;
using BuyFailure = MyIapManager::BuyFailure;

// An information pop-up on the current screen (or, with none, a root of its own).
void OpenInfo(std::string_view key, std::function<void()> onOpen = {}) {
  engine::Object* host = core::SceneHelper::GetCurrentSceneView();
  if (host == nullptr) host = engine::Object::Create("ShopInfo");
  // The behaviour is reused if the host already has one, so repeated messages on a screen do not
  // pile up launchers.
  host->GetOrAddBehaviour<core::ShowPopUpInfo>()->Open(key, std::move(onOpen));
}

void UpdateEconomy() {
  if (auto* header = dynamic_cast<core::Header*>(core::links::CurrentHeader()))
    header->UpdateEconomy();
}

}  // namespace

void ButtonBuyGems::OnClickAction() {
  if (_locked) return;
  _locked = true;
  core::PopUpLauncherQueue::DisablePopUpsForTime();
  engine::Handle<ButtonBuyGems> self(this);
  // Shared by both outcomes, because a path that skipped it would leave the button locked for
  // good. Does nothing when the button no longer exists.
  auto unlock = [self] {
    if (ButtonBuyGems* button = self.Get()) button->_locked = false;
  };
  auto manager = std::make_shared<MyIapManager>();
  manager->BuyConsumable(
      ProductId,
      [unlock] {
        unlock();
        // Static, as is Failed, so the buyer is told the outcome even if the button was destroyed
        // meanwhile.
        ConsumedOk();
      },
      [unlock, loading = EnableLoading](BuyFailure reason) {
        // The loading flag was copied at the tap, so the right choice about the overlay can be
        // made without the button.
        unlock();
        Failed(reason, loading);
      });
  manager->RestorePurchases();
}

void ButtonBuyGems::ConsumedOk() {
  core::Loading::AddStepCompleted();
  OpenInfo("ingotsAdded", &ButtonBuyGems::CallOnOpen);
}

void ButtonBuyGems::CallOnOpen() {
  MyIapManager::RefreshEconomy();
  // A bought offer ends: the list is asked for again, no one waits for it.
  using namespace repositories::ServerConexion;
  ServerDataRepository::Make<ServerDataStoreGemsOffersRepository>()->GetFromServer(false);
}

void ButtonBuyGems::Failed(BuyFailure reason, bool openedLoading) {
  // Only a step that the tap opened is completed. A ShopButton turns EnableLoading off, so its
  // failed purchases pass false and skip this.
  if (openedLoading) core::Loading::AddStepCompleted();
  // Every listed reason returns and there is no default, which lets the compiler warn when a new
  // reason is added without a case.
  switch (reason) {
    case BuyFailure::Cancelled:
    case BuyFailure::HandOffFailed:  // the purchase manager has said it is kept
      return;
    case BuyFailure::Failed:
      OpenInfo("purchaseFailed");
      return;
    case BuyFailure::NotSetUp:
    case BuyFailure::UnknownProduct:
      OpenInfo("purchaseUnavailable");
      return;
  }
}

void ButtonBuyCoins::OnClickAction() {
  if (_locked) return;
  _locked = true;
  repositories::ServerConexion::request::posts::ObjPostBuyCoins body;
  body.ProductId = ProductId;
  engine::Handle<ButtonBuyCoins> self(this);
  repositories::shop::StoreCoinsRepository::Instance().BuyItem(
      body,
      [self] {
        if (ButtonBuyCoins* button = self.Get()) button->RequestOk();
      },
      [self] {
        // A failed coin purchase only unlocks the button for another try; no message is opened
        // from here.
        if (ButtonBuyCoins* button = self.Get()) button->_locked = false;
      });
}

void ButtonBuyCoins::RequestOk() {
  // Unlocked before the pop-up opens, so the button can be used again whatever happens to the
  // pop-up.
  _locked = false;
  GetObject().GetOrAddBehaviour<core::ShowPopUpInfo>()->Open("coinsAdded", &UpdateEconomy);
}

}  // namespace Actions::shop

namespace Views::shop {

void ShopButton::OnCreate() {
  ::core::PrefabBase::OnCreate();
  engine::Object* holder = ButtonContainer.Get();
  // Without a container there is nowhere to put the buy button, and the rest of the view still
  // works as a display.
  if (holder == nullptr) return;
  auto* button = holder->GetOrAddBehaviour<::core::buttons::CustomButton>();
  button->Load("buy", configs::Colors::GreenBtn, true);
  auto* buy = button->SetAction<Actions::shop::ButtonBuyGems>();
  // Failed reads this flag as it was at the tap, so it has to be set before the button can be
  // pressed.
  buy->EnableLoading = false;
}

// Like the setters below, does nothing when its handle is unset, so a layout may leave out parts
// it does not show.
void ShopButton::SetButtonImage(const engine::Sprite* texture) {
  if (engine::Image* image = ButtonImage.Get()) image->SetSprite(texture);
}

void ShopButton::ShowPopularSticker(bool show) {
  if (engine::Object* sticker = Sticker.Get()) sticker->SetActive(show);
}

void ShopButton::SetItemAmount(const std::string& text) {
  if (engine::Label* label = GemsAmount.Get()) label->SetText(text);
}

void ShopButton::SetItemType(const std::string& text) {
  if (engine::Label* label = GemsType.Get()) label->SetText(text);
}

void ShopButton::SetPrice(const std::string& text) {
  if (engine::Label* label = Price.Get()) label->SetText(text);
}

}  // namespace Views::shop

ENGINE_REGISTER_BEHAVIOUR(Actions::shop::ButtonBuyGems, "Actions.shop.ButtonBuyGems")
ENGINE_REGISTER_BEHAVIOUR(Actions::shop::ButtonBuyCoins, "Actions.shop.ButtonBuyCoins")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ShopButton, "Views.shop.ShopButton")
