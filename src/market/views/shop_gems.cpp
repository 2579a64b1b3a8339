/*
 * Builds the gem and coin pack tiles of a shop screen, then starts the offer block. ScrollGems
 * does this in a routine: it waits a frame, joins both kinds of pack into one list, replaces the
 * content's children and fills each tile by its product type. ShopGems sets up the purchase
 * service when the screen is enabled, so that store prices can be known by the time the tiles ask
 * for them. The loading count ties the parts together: StartView adds two steps, and UpdateTiles
 * completes the one for the packs, or both when it cannot build anything.
 */
#include "market/views/shop_gems.h"

#include <exception>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/menu.h"
#include "app_core/utilities/json_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/platform/culture.h"
#include "market/actions/shop_buy_buttons.h"
#include "market/repositories/my_iap_manager.h"
#include "market/repositories/store_repositories.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/footer.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"

namespace Views::shop {
namespace {

using ::core::links::Translate;
using repositories::shop::ObjShopItem;

void Write(engine::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

// Upper case of the translated text, for the sticker.
std::string Upper(const std::string& text) {
  // Goes through the culture because upper case depends on the language: Turkish "i" becomes a
  // dotted capital.
  return engine::platform::Culture::Current().ToUpper(text);
}

// A repository that throws counts as having no packs, so a failure in one source still leaves the
// other's tiles on the screen. The argument serves only the log message.
template <class Repository>
std::vector<ObjShopItem> Items(const char* what) {
  try {
    return Repository::Instance().GetAllItems();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("shop: the ") + what + " do not read: " + e.what());
    return {};
  }
}

}  // namespace

void ScrollGems::Start() {
  StartView();
}

void ScrollGems::StartView() {
  // The routine is started before the steps are added, which works because UpdateTiles completes
  // none before its first wait. Without that wait, a step could be completed before it was
  // counted.
  StartRoutine(UpdateTiles());
  ::core::Loading::AddSteps(2);  // the packs, then the offers
}

engine::Routine ScrollGems::UpdateTiles() {
  co_await engine::NextFrame{};
  Views::shop::ObjViewScrollShopGems* view = ObjViewScrollShopGems.Get();
  engine::Object* content = view != nullptr ? view->Content.Get() : nullptr;
  if (content == nullptr || !view->ShopItemPrefab) {
    // The offers are not started on this path either, so their step is completed here together
    // with the packs' step.
    engine::LogError("shop: no tile template or no content");
    ::core::Loading::AddStepCompleted();
    ::core::Loading::AddStepCompleted();
    co_return;
  }
  std::vector<ObjShopItem> items = Items<repositories::shop::StoreGemsRepository>("gem packs");
  // The loop keeps the returned vector alive until it ends, so its elements can be moved out. Coin
  // packs are appended, which puts their tiles after the gem packs.
  for (ObjShopItem& coins : Items<repositories::shop::StoreCoinsRepository>("coin packs"))
    items.push_back(std::move(coins));
  // Empties the content completely, so nothing permanent may be placed under it. Counting down
  // keeps the remaining indices valid.
  for (int i = content->ChildCount() - 1; i >= 0; --i) engine::Destroy(content->GetChild(i));
  for (const ObjShopItem& item : items) {
    engine::Object* made = engine::Templates::Instantiate(view->ShopItemPrefab, content);
    if (made == nullptr) continue;
    if (auto* tile = made->GetBehaviour<ObjViewShopPrefab>()) FillTile(*tile, item);
  }
  ::core::Loading::AddStepCompleted();
  auto* offers = GetObject().GetOrAddBehaviour<Offers>();
  // Offers may have just been added in code with no elements assigned, so it gets them before its
  // routine starts.
  offers->ObjViewShopOffersPrefabs = view->OffersPrefabs;
  offers->StartRoutine(offers->ShowShopOffers());
}

void ScrollGems::FillTile(ObjViewShopPrefab& tile, const ObjShopItem& item) {
  using ::core::utilities::VarHelper;
  const std::int32_t quantity = ::core::utilities::Parse::IntParseFast(item.GemsNumText);
  Write(tile.QuantityText.Get(), VarHelper::ToFormatNumber(quantity));
  Write(tile.TypeText.Get(), Translate(item.ProductType));
  if (engine::Image* picture = tile.Picture.Get()) {
    const auto& pictures = item.ProductType == "coins" ? ObjViewScrollShopGems->CoinPictures
                                                       : ObjViewScrollShopGems->PackPictures;
    // A negative position becomes a huge unsigned number and fails the range test too: -1 with six
    // pictures sets nothing, and the template's picture stays.
    const auto index = static_cast<std::size_t>(configs::Images::ShopItemPosition(quantity));
    if (index < pictures.size()) picture->SetSprite(pictures[index]);
  }
  // The number serves the coin purchase and the sticker test; the gem purchase and the price
  // lookup use the id as text.
  const std::int32_t productId = ::core::utilities::Parse::IntParseFast(item.ProductId);
  if (engine::Object* host = tile.ButtonContainer.Get()) {
    // A coin pack costs gems, so the store is not asked: the button itself shows the amount beside
    // a gem icon, and the separate price label is cleared. Load gets false here because the amount
    // is ready text, while "buy" below is a key.
    if (item.ProductType == "coins") {
      Write(tile.AmountText.Get(), "");
      auto* button = host->GetOrAddBehaviour<::core::buttons::CustomButtonIcon>();
      button->SetIcon(configs::Images::Sprites::ButtonsSprites3, configs::Images::Sprites::GemIcon);
      button->Load(item.Amount, configs::Colors::GreenBtn, false);
      button->SetAction<Actions::shop::ButtonBuyCoins>()->ProductId = productId;
    } else {
      // An empty price decides three things at once: the label reads "priceUnavailable", the
      // button is gray and the purchase action is disabled.
      const std::string price =
          repositories::shop::StoreGemsRepository::GetStorePrice(item.ProductId);
      Write(tile.AmountText.Get(), price.empty() ? Translate("priceUnavailable") : price);
      auto* button = host->GetOrAddBehaviour<::core::buttons::CustomButton>();
      button->Load("buy", price.empty() ? configs::Colors::GrayBtn : configs::Colors::GreenBtn,
                   true);
      auto* buy = button->SetAction<Actions::shop::ButtonBuyGems>();
      buy->ProductId = item.ProductId;
      buy->EnableLoading = true;
      // A pack the store cannot price (not set up, or not known to it) cannot be bought.
      buy->SetEnabled(!price.empty());
    }
  }
  // The sticker is only ever switched on here. That is enough because UpdateTiles makes every tile
  // anew, so the others keep the template's state.
  if (productId == configs::Shop::MostPopularProductId) {
    if (engine::Object* sticker = tile.Sticker.Get()) sticker->SetActive(true);
    Write(tile.StickerText.Get(), Upper(Translate("mostPopular")));
  }
}

void ShopGems::OnCreate() {
  MenuTabPrimary = configs::Menu::ShopPrimary();
  MenuPrimarySelected = 1;
}

void ShopGems::OnEnableView() {
  // A service that could not be set up at start is tried again; the tiles are made a frame
  // later, so a set-up that answers at once prices them. A set-up hands the pending purchases
  // off itself; a service already set up is asked for them.
  try {
    // Read before Initialize, which can change the answer: asked afterwards, a set-up that
    // finished at once would look like an earlier one, and its pending purchases would be handed
    // off twice.
    const bool setUp = repositories::shop::MyIapManager::IsSetUp();
    repositories::shop::MyIapManager().Initialize();
    if (setUp) repositories::shop::MyIapManager::HandOffPending();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("shop: the purchase service is not set up: ") + e.what());
  }
  // Stands outside the try block, so the offer is marked as read even when the purchase service
  // fails to set up.
  if (auto* footer = dynamic_cast<::core::Footer*>(::core::links::CurrentFooter()))
    footer->MarkOfferAsRead();
}

}  // namespace Views::shop

ENGINE_REGISTER_BEHAVIOUR(Views::shop::ObjViewShopPrefab, "Views.shop.ObjViewShopPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ObjViewScrollShopGems, "Views.shop.ObjViewScrollShopGems")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ScrollGems, "Views.shop.ScrollGems")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ShopGems, "Views.shop.ShopGems")
