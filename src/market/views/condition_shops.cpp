/*
 * Runs the injuries, morale and rests shops through one set of code, with each subclass's Kind()
 * choosing the text keys, the repository and the purchase request. A list reads its packs and puts
 * on each tile a buy action that carries the pack's code and price. A click on it opens a
 * confirmation, and the code is copied to the confirming action, which sends it to the repository
 * of its kind. The success message is shown from the callback handed over with that request. The
 * registrations at the end tie the concrete classes to their string names.
 */
#include "market/views/condition_shops.h"

#include <exception>
#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/menu.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "market/repositories/store_repositories.h"
#include "market/server/posts.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/obj_view_alarm_content_pop_up.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/pop_ups_info.h"
#include "ui_kit/pop_ups_shop_gems.h"
#include "ui_kit/reload_data.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::shop {
namespace {

using repositories::shop::ObjShopConditionPack;

// Turns a repository's own pack type into the common one, element by element and in the same
// order, so the tile code handles a single type. T must be convertible to ObjShopConditionPack.
template <class T>
std::vector<ObjShopConditionPack> AsPacks(const std::vector<T>& packs) {
  return std::vector<ObjShopConditionPack>(packs.begin(), packs.end());
}

}  // namespace

// The rows are function statics, built on first use and kept until the program ends, so a caller
// may hold on to the returned reference. Rests is returned after the switch, which gives every
// path a result.
const ConditionShop& ShopOf(ConditionKind kind) {
  static const ConditionShop injuries{ConditionKind::Injuries, "treatments",
                                      "treatmentsInfoText",    "treatmentsInfoTitle",
                                      "treatmentsBuy",         "buyTreatmentsOk"};
  static const ConditionShop morale{ConditionKind::Morale, "morale",    "moraleInfoText",
                                    "moraleInfoTitle",     "moraleBuy", "buyMoraleOk"};
  static const ConditionShop rests{ConditionKind::Rests, "rests",    "restsInfoText",
                                   "restsInfoTitle",     "restsBuy", "buyRestsOk"};
  switch (kind) {
    case ConditionKind::Injuries:
      return injuries;
    case ConditionKind::Morale:
      return morale;
    case ConditionKind::Rests:
      break;
  }
  return rests;
}

// Returns a new vector, so the caller's list does not change when the repository does.
std::vector<ObjShopConditionPack> PacksOf(ConditionKind kind) {
  using namespace repositories::shop;
  switch (kind) {
    case ConditionKind::Injuries:
      return AsPacks(StoreInjuriesRepository::Instance().GetAll());
    case ConditionKind::Morale:
      return AsPacks(StoreMoraleRepository::Instance().GetAll());
    case ConditionKind::Rests:
      break;
  }
  return AsPacks(StoreRestsRepository::Instance().GetAll());
}

// Codes count from 1: code 1 gives pictures[0]. With six pictures, code 5 lands on index 4, the
// pill's place, and gives "", code 6 gives pictures[5], and code 7 gives "". The range tests come
// first, so code - 1 is not negative when it is cast to an unsigned index.
std::string PackPicture(const std::vector<std::string>& pictures, std::int32_t code) {
  if (code < 1 || code > static_cast<std::int32_t>(pictures.size()) ||
      static_cast<std::size_t>(code - 1) == PillPicture)
    return "";
  return pictures[static_cast<std::size_t>(code - 1)];
}

void ScrollConditionPacks::Start() {
  StartRoutine(Fill());
}

engine::Routine ScrollConditionPacks::Fill() {
  co_await engine::NextFrame{};
  // Both fields are read after the wait, so their values in the later frame count. Returning here
  // leaves the old tiles in place.
  engine::Object* content = Content.Get();
  if (content == nullptr || !TilePrefab) {
    engine::LogError("condition shop: no tile template or no content");
    co_return;
  }
  // Stays empty when reading throws; the old tiles are then still removed and the list ends up
  // empty.
  std::vector<ObjShopConditionPack> packs;
  try {
    packs = PacksOf(Kind());
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("condition shop: packs not read: ") + e.what());
  }
  DestroyChildren(content);
  for (const ObjShopConditionPack& pack : packs) {
    engine::Object* made = engine::Templates::Instantiate(TilePrefab, content);
    if (made == nullptr) continue;
    if (auto* tile = made->GetBehaviour<ObjViewConditionPrefab>()) FillTile(*tile, pack);
  }
}

void ScrollConditionPacks::FillTile(ObjViewConditionPrefab& tile,
                                    const ObjShopConditionPack& pack) {
  const ConditionShop& shop = ShopOf(Kind());
  if (engine::Image* background = tile.Background.Get()) {
    const std::string picture = PackPicture(Pictures, pack.Code);
    // Set both ways, so a background that the template left hidden is shown again once there is a
    // picture.
    background->GetObject().SetActive(!picture.empty());
    if (!picture.empty()) background->SetSprite(picture);
  }
  // Each tile gets the same pill picture. The size test means at least five entries are needed
  // before index 4 is read.
  if (engine::Image* pill = tile.Pill.Get(); pill != nullptr && Pictures.size() > PillPicture)
    pill->SetSprite(Pictures[PillPicture]);
  engine::Object* holder = tile.ButtonContainer.Get();
  if (holder != nullptr) {
    auto* button = holder->GetOrAddBehaviour<::core::buttons::CustomButtonIcon>();
    button->SetIcon(configs::Images::Sprites::ButtonsSprites3, configs::Images::Sprites::GemIcon);
    button->Load(std::to_string(pack.Price), configs::Colors::GreenBtn, false);
    Actions::shop::ButtonBuyConditionPack* buy = nullptr;
    // SetAction takes the action's class as a template argument, so the kind has to be turned into
    // a type here. A new ConditionKind needs its own case, because buy is used right after the
    // switch.
    switch (Kind()) {
      case ConditionKind::Injuries:
        buy = button->SetAction<Actions::shop::ButtonBuyInjuries>();
        break;
      case ConditionKind::Morale:
        buy = button->SetAction<Actions::shop::ButtonBuyMorale>();
        break;
      case ConditionKind::Rests:
        buy = button->SetAction<Actions::shop::ButtonBuyRests>();
        break;
    }
    // The code travels as text from here to the request body, while Amount is the gem price that
    // the confirmation shows.
    buy->Code = std::to_string(pack.Code);
    buy->Amount = pack.Price;
    buy->PaymentType = pack.PriceType;
  }
  // The units text belongs to the holder of the button container's parent.
  ObjViewConditionPrefab* units = &tile;
  // Falls back to the tile itself when the container has no parent or the parent has no such
  // behaviour.
  if (holder != nullptr && holder->Parent() != nullptr)
    if (auto* own = holder->Parent()->GetBehaviour<ObjViewConditionPrefab>()) units = own;
  // Only exactly 1 takes the singular key; 0 and 5 both take "units".
  if (engine::Label* text = units->UnitsText.Get())
    text->SetText(std::to_string(pack.Items) + " " +
                  ::core::links::Translate(pack.Items == 1 ? "unit" : "units"));
  if (engine::Object* info = tile.InfoContainer.Get())
    info->GetOrAddBehaviour<::core::InfoButton>()->Load(shop.InfoText, shop.InfoTitle,
                                                        ::core::InfoButton::TypePopup);
}

void ConditionShopView::OnCreate() {
  // The base goes first, so nothing it does in OnCreate can overwrite the menu values set below.
  ViewBase::OnCreate();
  MenuTabPrimary = configs::Menu::ShopPrimary();
  MenuPrimarySelected = 2;
}

void ConditionShopView::OnEnableView() {
  if (engine::Label* title = TitleText.Get())
    title->SetText(::core::links::Translate(ShopOf(Kind()).Title));
}

}  // namespace Views::shop

namespace Actions::shop {

void ConfirmBuyConditionPack::RequestOk(ConditionKind kind) {
  core::ShowPurchaseDone(Views::shop::ShopOf(kind).Success);
}

void ConfirmBuyConditionPack::OnClickAction() {
  using namespace repositories::shop;
  namespace posts = repositories::ServerConexion::request::posts;
  const ConditionKind kind = Kind();
  // Captures the kind by value and not this, so the callback does not depend on the button still
  // existing when it runs.
  auto done = [kind] { RequestOk(kind); };
  // Each repository has its own body type, hence the separate branches. Only the code is filled
  // in; the price is not.
  switch (kind) {
    case ConditionKind::Injuries: {
      posts::ObjPostBuyInjuries body;
      body.Code = Code;
      StoreInjuriesRepository::Instance().BuyInjuries(body, done);
      break;
    }
    case ConditionKind::Morale: {
      posts::ObjPostBuyMorale body;
      body.Code = Code;
      StoreMoraleRepository::Instance().BuyMorale(body, done);
      break;
    }
    case ConditionKind::Rests: {
      posts::ObjPostBuyRests body;
      body.Code = Code;
      StoreRestsRepository::Instance().BuyRests(body, done);
      break;
    }
  }
}

// The confirming action exists only once the confirmation is opened, so the code is handed over
// afterwards. For a pack with code 3 and price 50, the question is opened with 50 and the
// confirming action receives "3". A null result means there is nothing to hand the code to.
void ButtonBuyConditionPack::OnClickAction() {
  if (ConfirmBuyConditionPack* confirm = AddConfirm(Views::shop::ShopOf(Kind()).Question, Amount))
    confirm->Code = Code;
}

}  // namespace Actions::shop

// The strings do not always follow the C++ namespaces: ScrollInjuries sits directly in Views::shop
// but is registered under Views.shop.injuries. The abstract bases are left out, as they cannot be
// instantiated.
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ObjViewConditionPrefab, "Views.shop.ObjViewConditionPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ScrollInjuries, "Views.shop.injuries.ScrollInjuries")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ScrollMorale, "Views.shop.moral.ScrollMorale")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ScrollRests, "Views.shop.rests.ScrollRests")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::injuries::Injuries, "Views.shop.injuries.Injuries")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::moral::Morale, "Views.shop.moral.Morale")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::rests::Rests, "Views.shop.rests.Rests")
ENGINE_REGISTER_BEHAVIOUR(Actions::shop::ButtonBuyInjuries, "Actions.shop.ButtonBuyInjuries")
ENGINE_REGISTER_BEHAVIOUR(Actions::shop::ButtonBuyMorale, "Actions.shop.ButtonBuyMorale")
ENGINE_REGISTER_BEHAVIOUR(Actions::shop::ButtonBuyRests, "Actions.shop.ButtonBuyRests")
ENGINE_REGISTER_BEHAVIOUR(Actions::shop::ConfirmBuyInjuries, "Actions.shop.ConfirmBuyInjuries")
ENGINE_REGISTER_BEHAVIOUR(Actions::shop::ConfirmBuyMorale, "Actions.shop.ConfirmBuyMorale")
ENGINE_REGISTER_BEHAVIOUR(Actions::shop::ConfirmBuyRests, "Actions.shop.ConfirmBuyRests")
