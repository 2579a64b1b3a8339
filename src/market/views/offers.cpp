/*
 * Turns the store's gem offers into filled card objects, along two paths that share the card
 * classes. In the shop, a routine asks the server, re-reads the repository, makes a card per
 * running offer inside the block's content and reports one loading step. At start-up, a queued
 * launcher asks the same way but opens each card in a stacked pop-up of its own. On both paths a
 * card is instantiated from a template, then Load checks its holder where the card needs extra
 * labels and fills texts, countdown and buy button through Fill. Anything a card needs from
 * outside, such as its pop-up, must be set before Load.
 */
#include "market/views/offers.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/utilities/json_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/ui/layout.h"
#include "market/actions/shop_buy_buttons.h"
#include "market/repositories/offers_repository.h"
#include "market/server/loaders.h"
#include "market/views/show_offers_pop_up.h"
#include "server/loaders/server_data_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/scrolls/scroll_helpers.h"
#include "ui_kit/ui_links.h"

namespace Views::shop {
namespace {

using ::core::links::Translate;
using repositories::shop::ObjOffer;
using repositories::shop::OffersRepository;

// Templates may leave a label out, so a null one is skipped here and callers need no check of
// their own. The text is written as given; SetTexts is the counterpart that takes a translation
// key.
void Write(engine::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

// A price the store could not give reads "unavailable".
std::string PriceText(const std::string& price) {
  return price.empty() ? Translate("priceUnavailable") : price;
}

// The card of an object just made from a card template; the object goes when it has none.
OfferPrefabBase* CardOf(engine::Object* made) {
  if (made == nullptr) return nullptr;
  auto* card = made->GetBehaviour<OfferPrefabBase>();
  if (card == nullptr) {
    engine::LogError("offers: a card template without its card");
    // Removed at once rather than later, so an object without a card is not still among the
    // content's children when the next card is placed.
    engine::DestroyImmediate(made);
  }
  return card;
}

}  // namespace

namespace {
// Each row gives an offer code, the translation key of its title and its pop-up template. The
// title key serves both the card and its pop-up. Several codes may share a value: both recurrent
// codes use one title and one template. The shop's templates are not listed here but chosen in
// Offers::GetPrefab, so a new code has to be added in both places.
constexpr OfferCardKind kCards[] = {
    {"day0", "initialPack", "PopUpContentOfferDay0"},
    {"day1", "uniqueOffer", "PopUpContentOfferDay1"},
    {"day2", "beginnerPack", "PopUpContentOfferDay2"},
    {"day3", "intensifiersPack", "PopUpContentOfferDay3"},
    {"recurrentBought", "uniqueOffer", "PopUpContentOfferRecurrent"},
    {"recurrentNotBought", "uniqueOffer", "PopUpContentOfferRecurrent"},
};
}  // namespace

// The result points into the constant table, so it stays valid and must not be freed. The match is
// exact and case-sensitive; an unknown or empty code gives null, which callers take as "no card".
const OfferCardKind* OfferCardOf(std::string_view code) {
  for (const OfferCardKind& k : kCards) {
    if (k.Code == code) return &k;
  }
  return nullptr;
}

// A failed read looks like an empty list to the callers: the shop then makes no cards yet still
// completes its loading step, and the pop-up launcher removes itself.
std::vector<ObjOffer> ReadOffers() {
  try {
    return OffersRepository::Instance().GetAll();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("offers: the list does not read: ") + e.what());
    return {};
  }
}

std::string_view OfferPrefabBase::TitleKey(std::string_view code) {
  const OfferCardKind* kind = OfferCardOf(code);
  return kind != nullptr ? kind->TitleKey : std::string_view();
}

void OfferPrefabBase::SetTexts(engine::Label* text, std::string_view key) {
  if (text != nullptr) text->SetText(Translate(key));
}

// Writes the texts common to the cards. Overrides call this first and then add their own extras,
// so they may also overwrite what is written here. Gems arrives as text and is parsed before it is
// formatted, while a DiscountPercent of 40 is simply shown as "40%".
void OfferPrefabBase::SetLanguages(const ObjOffer& offer) {
  // The type is written in full because the member of the same name hides the class inside this
  // scope.
  Views::shop::ObjViewOfferDay* view = ObjViewOfferDay.Get();
  if (view == nullptr) return;
  SetTexts(view->OnlyTodayText.Get(), "onlyToday");
  SetTexts(view->DiscountText.Get(), "discount");
  SetTexts(view->FreeText.Get(), "free");
  const std::int32_t gems = ::core::utilities::Parse::IntParseFast(offer.Gems);
  Write(view->GemsText.Get(),
        ::core::utilities::VarHelper::ToFormatNumber(gems) + " " + Translate("gems"));
  Write(view->DiscountValue.Get(), std::to_string(offer.DiscountPercent) + "%");
  Write(view->CurrentPriceText.Get(), PriceText(offer.CurrentPrice));
  Write(view->OriginalPriceText.Get(), PriceText(offer.OriginalPrice));
  // For a code without a table row the key is empty, and the title the template came with is kept.
  if (const std::string_view key = TitleKey(offer.Code); !key.empty())
    SetTexts(view->CardTitle.Get(), key);
}

void OfferPrefabBase::SetRemainingTime(const ObjOffer& offer) {
  Views::core::RemainingTime* countdown =
      ObjViewOfferDay ? ObjViewOfferDay->Countdown.Get() : nullptr;
  if (countdown == nullptr) return;
  countdown->SetRemainingTime(offer.RemainingTime);
  // The action is held by the widget and may run after the card is gone, so it keeps a handle and
  // looks the card up at each call instead of holding a bare pointer.
  engine::Handle<OfferPrefabBase> self(this);
  // The widget repeats its end action on every tick at zero; the card acts once.
  countdown->SetActionOnFinished([self](engine::Object* o) {
    OfferPrefabBase* card = self.Get();
    if (card == nullptr || card->_ended) return;
    // Set before the callback, which may reload the scene or destroy the pop-up, so a further tick
    // finds the card already ended. Nothing here resets it: loading the same card again does not
    // arm its end a second time.
    card->_ended = true;
    card->CallbackTimeEnd(o);
  });
}

void OfferPrefabBase::SetButton(const ObjOffer& offer) {
  engine::Object* host = ObjViewOfferDay ? ObjViewOfferDay->BuyButtonContainer.Get() : nullptr;
  if (host == nullptr) return;
  // Reuses a button already on the container, so a second Load restyles it instead of stacking
  // another one.
  auto* button = host->GetOrAddBehaviour<::core::buttons::CustomButton>();
  const bool priced = !offer.CurrentPrice.empty();
  button->Load("buy", priced ? configs::Colors::YellowBtn : configs::Colors::GrayBtn, true);
  button->SetTextColor(configs::Colors::BlueOffer);
  auto* buy = button->SetAction<Actions::shop::ButtonBuyGems>();
  buy->ProductId = offer.ProductId;
  // Read at this moment, so the card's ShowPopUp has to be set before Load. Shop cards leave it
  // empty.
  buy->ShowPopUp = ShowPopUp;
  buy->EnableLoading = false;
  // A product the store cannot price cannot be bought either.
  buy->SetEnabled(priced);
}

// SetLanguages is virtual, so the card's own version runs here and adds its extras. Without a
// holder nothing is filled, and no countdown is started.
void OfferPrefabBase::Fill(const ObjOffer& offer) {
  if (!ObjViewOfferDay) return;
  SetLanguages(offer);
  SetRemainingTime(offer);
  SetButton(offer);
}

void OfferPrefabBase::ReloadScreen() {
  ::core::SceneHelper::LoadScene(::core::SceneHelper::CurrentSceneName(), true);
}

void OfferPrefabBase::OnCreate() {
  ::core::PrefabBase::OnCreate();
  // The holder sits on the card's own object unless the template names another.
  if (!ObjViewOfferDay) ObjViewOfferDay = GetObject().GetBehaviour<Views::shop::ObjViewOfferDay>();
}

// The cast fails both for a missing holder and for one of another type. The card then stays as its
// template made it, with no countdown and no buy button set up.
void Day0Prefab::Load(const ObjOffer& offer) {
  if (dynamic_cast<ObjView3Freebies*>(ObjViewOfferDay.Get()) == nullptr) return;
  Fill(offer);
}

void Day0Prefab::SetLanguages(const ObjOffer& offer) {
  OfferPrefabBase::SetLanguages(offer);
  auto* view = dynamic_cast<ObjView3Freebies*>(ObjViewOfferDay.Get());
  if (view == nullptr) return;
  const auto& free = offer.FreeItems;
  Write(view->Freebie1Text.Get(), "1 " + Translate("player"));
  Write(view->Freebie2Text.Get(), "1 " + Translate("alarm"));
  Write(view->Freebie2Type.Get(), std::to_string(free.AlarmHours) + "h");
  // WarmUps is optional; without it the third extra reads as 0 instead of keeping the template's
  // sample text. An AlarmHours of 24 makes the second extra's type "24h".
  const int freeThrows = free.WarmUps ? free.WarmUps->FreeThrowSpecial : 0;
  Write(view->Freebie3Text.Get(), std::to_string(freeThrows) + " " + Translate("intensifiers"));
  Write(view->Freebie3Type.Get(), Translate("freeThrowSpecialTitle"));
}

void Day2Prefab::Load(const ObjOffer& offer) {
  if (dynamic_cast<ObjView3Freebies*>(ObjViewOfferDay.Get()) == nullptr) return;
  Fill(offer);
}

// The three alarms and their lengths are constants of this card: 24 hours, 7 days and 2 days, in
// the order of the labels. offer.FreeItems is not read, so a change in the offer's content needs a
// change here too.
void Day2Prefab::SetLanguages(const ObjOffer& offer) {
  OfferPrefabBase::SetLanguages(offer);
  auto* view = dynamic_cast<ObjView3Freebies*>(ObjViewOfferDay.Get());
  if (view == nullptr) return;
  const std::string alarm = "+1 " + Translate("alarm");
  Write(view->Freebie1Text.Get(), alarm);
  Write(view->Freebie2Text.Get(), alarm);
  Write(view->Freebie3Text.Get(), alarm);
  Write(view->Freebie1Type.Get(), "24 " + Translate("hours"));
  Write(view->Freebie2Type.Get(), "7 " + Translate("days"));
  Write(view->Freebie3Type.Get(), "2 " + Translate("days"));
  SetTexts(view->FreebiesTitle.Get(), "daysOfProtection");
}

void Day3Prefab::Load(const ObjOffer& offer) {
  if (dynamic_cast<ObjView7Freebies*>(ObjViewOfferDay.Get()) == nullptr) return;
  Fill(offer);
}

void Day3Prefab::SetLanguages(const ObjOffer& offer) {
  OfferPrefabBase::SetLanguages(offer);
  auto* view = dynamic_cast<ObjView7Freebies*>(ObjViewOfferDay.Get());
  if (view == nullptr) return;
  // An offer without warm-ups falls back to a default-made set, so the seven labels are still
  // written and the loop below needs no special case.
  const repositories::shop::ObjOfferWarmUps w =
      offer.FreeItems.WarmUps.value_or(repositories::shop::ObjOfferWarmUps{});
  // Pairs each label with its count; the order here decides which extra stands in which slot of
  // the template, so it must match the template's pictures. A count of 3 reads "x3".
  const std::pair<engine::Label*, int> extras[] = {
      {view->Freebie1Text.Get(), w.HandleSpecial},     {view->Freebie2Text.Get(), w.RebSpecial},
      {view->Freebie3Text.Get(), w.FreeThrowSpecial},  {view->Freebie4Text.Get(), w.BlocksSpecial},
      {view->Freebie5Text.Get(), w.FieldGoalsSpecial}, {view->Freebie6Text.Get(), w.StealsSpecial},
      {view->Freebie7Text.Get(), w.Field3PGoalSpecial}};
  for (auto [label, count] : extras) Write(label, "x" + std::to_string(count));
  SetTexts(view->FreebiesTitle.Get(), "intensifiersFreebieTitle");
  SetTexts(view->DescriptionText.Get(), "intensifiersFreebieDescription");
}

// Either answer must complete exactly one loading step: the failure action does it directly, the
// success action through the end of CreateShopOffers. Both actions are set before GetFromServer,
// so they are in place whenever the answer comes.
engine::Routine Offers::ShowShopOffers() {
  co_await engine::NextFrame{};
  using namespace repositories::ServerConexion;
  auto loader = ServerDataRepository::Make<ServerDataStoreGemsOffersRepository>();
  loader->SetActionOnOk(this, [this] { LoadFromServer(); });
  // No cards, but the gem shop's step is done all the same.
  loader->SetActionOnKo([] { ::core::Loading::AddStepCompleted(); });
  loader->GetFromServer(false);
}

void Offers::LoadFromServer() {
  CreateShopOffers(ReadOffers());
}

// Gives null when the block has no holder or content, the code is unknown, or the template is
// unset or carries no card. The codes exclude one another, so at most one of the tests below picks
// a source.
OfferPrefabBase* Offers::GetPrefab(const ObjOffer& offer) {
  Views::shop::ObjViewShopOffersPrefabs* view = ObjViewShopOffersPrefabs.Get();
  if (view == nullptr || view->Content.Get() == nullptr) return nullptr;
  const engine::TemplateRef* source = nullptr;
  if (offer.Code == "day0") source = &view->ShopOfferDay0Prefab;
  if (offer.Code == "day1") source = &view->ShopOfferDay1Prefab;
  if (offer.Code == "day2") source = &view->ShopOfferDay2Prefab;
  if (offer.Code == "day3") source = &view->ShopOfferDay3Prefab;
  if (offer.Code == "recurrentBought" || offer.Code == "recurrentNotBought")
    source = &view->ShopOfferRecurrencePrefab;
  if (source == nullptr || !*source) return nullptr;
  return CardOf(engine::Templates::Instantiate(*source, view->Content.Get()));
}

// The loading step is completed once after the loop, whatever the number of cards, so an empty
// list or skipped offers cannot hold the loading screen. Do not leave this method early without
// it.
void Offers::CreateShopOffers(const std::vector<ObjOffer>& offers) {
  for (const ObjOffer& offer : offers) {
    // A card with no time left would end at once and reload the screen, which asks for the offers
    // again; an ended offer still in the list would then repeat that without end.
    if (offer.RemainingTime <= 0) continue;
    OfferPrefabBase* card = GetPrefab(offer);
    if (card == nullptr) continue;
    card->Load(offer);
    // GetPrefab returned a card, so it has already found both the holder and its content.
    engine::Object* content = ObjViewShopOffersPrefabs->Content.Get();
    engine::Object& made = card->GetObject();
    if (auto* grid = content->GetBehaviour<engine::GridLayoutGroup>()) {
      ::core::InsertPrefabInScroll::FixGridTop(*grid, made);
    } else if (content->GetBehaviour<engine::VerticalLayoutGroup>() != nullptr) {
      // Each card goes to the front, so offers A then B end up as B, A, ahead of the children that
      // were there before.
      made.SetSiblingIndex(0);
    }
  }
  ::core::Loading::AddStepCompleted();
}

}  // namespace Views::shop

namespace Views::home {
namespace {

// The value itself is not used: its initialiser runs with the program's static initialisation and
// puts this launcher in the queue's list. The queue later calls the factory with an object to hold
// the behaviour.
const bool kListed = [] {
  ::core::PopUpLauncherQueue::AddLauncher(
      {std::string(ShowOffersPopUp::FullName), [](engine::Object& o) -> ::core::PopUpLauncherBase* {
         return o.AddBehaviour<ShowOffersPopUp>();
       }});
  return true;
}();

}  // namespace

void ShowOffersPopUp::Load() {
  if (_popUpShownThisSeason) return;
  using namespace repositories::ServerConexion;
  auto loader = ServerDataRepository::Make<ServerDataStoreGemsOffersRepository>();
  loader->SetActionOnOk(this, [this] { LoadFromServer(); });
  loader->GetFromServer(false);
}

// Prices are judged for the list as a whole: with the prices "", "4.99" and "", all three offers
// are kept and two of them get a grey button. An empty list also counts as having no price, so
// both cases leave through the same exit below.
void ShowOffersPopUp::LoadFromServer() {
  std::vector<repositories::shop::ObjOffer> offers = Views::shop::ReadOffers();
  // With no price at all (the purchase service down) nothing could be bought: no pop-up, and a
  // later run of the queue tries again. Otherwise every card opens; one without a price reads
  // "unavailable", its buy button off.
  if (std::none_of(offers.begin(), offers.end(),
                   [](const repositories::shop::ObjOffer& o) { return !o.CurrentPrice.empty(); }))
    offers.clear();
  if (offers.empty()) {
    DestroyCreatePopUp();
    return;
  }
  CreateShopOffers(offers);
  ::core::PopUpLauncherQueue::DisablePopUpsForTime();
  // Set only after the cards have been handled; the early exit above leaves it unset, so Load can
  // ask the server again.
  _popUpShownThisSeason = true;
}

// Takes the template from the offer table rather than from a holder, and also leaves the title key
// in _title for the caller.
Views::shop::OfferPrefabBase* ShowOffersPopUp::GetPrefab(
    const repositories::shop::ObjOffer& offer) {
  const Views::shop::OfferCardKind* kind = Views::shop::OfferCardOf(offer.Code);
  if (kind == nullptr) return nullptr;
  engine::TemplateRef source = ::core::links::RegistryTemplate(kind->PopUpTemplate);
  if (!source) {
    engine::LogError("offers: no pop-up template " + std::string(kind->PopUpTemplate));
    return nullptr;
  }
  // Made without a parent, as there is no shop content here; CreateShopOffers hands the object to
  // its pop-up.
  engine::Object* made = engine::Templates::Instantiate(source, nullptr);
  auto* card = made != nullptr ? made->GetBehaviour<Views::shop::OfferPrefabBase>() : nullptr;
  if (card == nullptr) {
    engine::LogError("offers: " + source->Path() + " has no card");
    if (made != nullptr) engine::DestroyImmediate(made);
    return nullptr;
  }
  // The next successful call overwrites this, so CreateShopOffers must use it before it asks for
  // another card.
  _title = std::string(kind->TitleKey);
  return card;
}

void ShowOffersPopUp::CreateShopOffers(const std::vector<repositories::shop::ObjOffer>& offers) {
  for (const repositories::shop::ObjOffer& offer : offers) {
    Views::shop::OfferPrefabBase* card = GetPrefab(offer);
    if (card == nullptr) continue;
    // Each pop-up its own owner: its buy button, its countdown and its close end it alone.
    ::core::ShowPopUp* opener = AddStackedShowPopUp();
    // Has to come before Load: SetButton passes this handle to the buy action, and the card's
    // countdown end destroys the pop-up it names.
    card->ShowPopUp = opener;
    card->Load(offer);
    opener->RenamePopUpTitle(_title);
    opener->SetPopUpScheme(::core::links::RegistryTemplate("GeneralPopUpOffer"));
    // Opened last, once the card is filled and the title and scheme are set.
    opener->OpenStacked(&card->GetObject());
  }
}

}  // namespace Views::home

// Only concrete classes are registered. OfferPrefabBase is abstract, so it is left out; templates
// carry one of its derived cards, and GetBehaviour finds that card through the base type.
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ObjViewOfferDay, "Views.shop.ObjViewOfferDay")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ObjView3Freebies, "Views.shop.ObjView3Freebies")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ObjView7Freebies, "Views.shop.ObjView7Freebies")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::Day0Prefab, "Views.shop.Day0Prefab")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::Day1Prefab, "Views.shop.Day1Prefab")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::Day2Prefab, "Views.shop.Day2Prefab")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::Day3Prefab, "Views.shop.Day3Prefab")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::RecurrentPrefab, "Views.shop.RecurrentPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::Day0PopUpPrefab, "Views.shop.Day0PopUpPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::Day1PopUpPrefab, "Views.shop.Day1PopUpPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::Day2PopUpPrefab, "Views.shop.Day2PopUpPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::Day3PopUpPrefab, "Views.shop.Day3PopUpPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::RecurrentOfferPopUpPrefab,
                          "Views.shop.RecurrentOfferPopUpPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ObjViewShopOffersPrefabs,
                          "Views.shop.ObjViewShopOffersPrefabs")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::Offers, "Views.shop.Offers")
ENGINE_REGISTER_BEHAVIOUR(Views::home::ShowOffersPopUp, "Views.home.ShowOffersPopUp")
