#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "market/objects/obj_store.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/view_base.h"

// The running gem offers as cards, chosen by the offer's code: in a block above the gem shop's
// packs and in the offer pop-ups of the start-up queue. A card's button buys the offer's product
// for real money.
namespace Views::shop {

// The card of each offer code; any other code has none.
struct OfferCardKind {
  std::string_view Code, TitleKey, PopUpTemplate;
};
const OfferCardKind* OfferCardOf(std::string_view code);
// The offers, read afresh; none (logged) when the list cannot be read at all.
std::vector<repositories::shop::ObjOffer> ReadOffers();

// A card's elements; the extras of the cards that have them below.
class ObjViewOfferDay : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> PopUpDay;
  engine::Handle<engine::Object> Card;
  engine::Handle<engine::Label> CardTitle;
  engine::Handle<engine::Label> OnlyTodayText;
  engine::Handle<engine::Label> GemsText;
  engine::Handle<engine::Label> DiscountValue;
  engine::Handle<engine::Label> DiscountText;
  engine::Handle<engine::Label> FreeText;
  engine::Handle<engine::Label> FreebiesTitle;
  engine::Handle<Views::core::RemainingTime> Countdown;
  engine::Handle<engine::Object> BuyButtonContainer;
  engine::Handle<engine::Label> OriginalPriceText;
  engine::Handle<engine::Label> CurrentPriceText;
  ENGINE_FIELDS(PopUpDay, Card, CardTitle, OnlyTodayText, GemsText, DiscountValue, DiscountText,
                FreeText, FreebiesTitle, Countdown, BuyButtonContainer, OriginalPriceText,
                CurrentPriceText)
};

class ObjView3Freebies : public ObjViewOfferDay {
 public:
  engine::Handle<engine::Label> Freebie1Text, Freebie1Type, Freebie2Text, Freebie2Type,
      Freebie3Text, Freebie3Type;
  ENGINE_FIELDS_WITH_BASE(ObjViewOfferDay, Freebie1Text, Freebie1Type, Freebie2Text, Freebie2Type,
                          Freebie3Text, Freebie3Type)
};

class ObjView7Freebies : public ObjViewOfferDay {
 public:
  engine::Handle<engine::Label> Freebie1Text, Freebie2Text, Freebie3Text, Freebie4Text,
      Freebie5Text, Freebie6Text, Freebie7Text, DescriptionText;
  ENGINE_FIELDS_WITH_BASE(ObjViewOfferDay, Freebie1Text, Freebie2Text, Freebie3Text, Freebie4Text,
                          Freebie5Text, Freebie6Text, Freebie7Text, DescriptionText)
};

// A card. Its countdown's end runs CallbackTimeEnd once.
class OfferPrefabBase : public ::core::PrefabBase {
 public:
  engine::Handle<::core::ShowPopUp> ShowPopUp;
  engine::Handle<Views::shop::ObjViewOfferDay> ObjViewOfferDay;
  ENGINE_FIELDS(ObjViewOfferDay)

  virtual void SetLanguages(const repositories::shop::ObjOffer& offer);
  virtual void Load(const repositories::shop::ObjOffer& offer) = 0;
  virtual void CallbackTimeEnd(engine::Object* countdown) = 0;

  void SetRemainingTime(const repositories::shop::ObjOffer& offer);
  void SetButton(const repositories::shop::ObjOffer& offer);
  static void SetTexts(engine::Label* text, std::string_view key);
  // The card title's key of an offer code; empty for a code without a card.
  static std::string_view TitleKey(std::string_view code);

 protected:
  void OnCreate() override;
  // The common steps of Load once the holder is the card's: texts, countdown, button.
  void Fill(const repositories::shop::ObjOffer& offer);
  // A shop card: the current screen again, forced, which asks for the offers again.
  void ReloadScreen();

 private:
  bool _ended = false;
};

// The shop's cards.
class Day0Prefab : public OfferPrefabBase {
 public:
  void Load(const repositories::shop::ObjOffer& offer) override;
  void SetLanguages(const repositories::shop::ObjOffer& offer) override;
  void CallbackTimeEnd(engine::Object*) override { ReloadScreen(); }
};
class Day1Prefab : public OfferPrefabBase {
 public:
  void Load(const repositories::shop::ObjOffer& offer) override { Fill(offer); }
  void CallbackTimeEnd(engine::Object*) override { ReloadScreen(); }
};
class Day2Prefab : public OfferPrefabBase {
 public:
  void Load(const repositories::shop::ObjOffer& offer) override;
  void SetLanguages(const repositories::shop::ObjOffer& offer) override;
  void CallbackTimeEnd(engine::Object*) override { ReloadScreen(); }
};
class Day3Prefab : public OfferPrefabBase {
 public:
  void Load(const repositories::shop::ObjOffer& offer) override;
  void SetLanguages(const repositories::shop::ObjOffer& offer) override;
  void CallbackTimeEnd(engine::Object*) override { ReloadScreen(); }
};
class RecurrentPrefab : public OfferPrefabBase {
 public:
  void Load(const repositories::shop::ObjOffer& offer) override { Fill(offer); }
  void CallbackTimeEnd(engine::Object*) override { ReloadScreen(); }
};

// The pop-up's cards: the same, closing their pop-up when the countdown ends.
template <class Card>
class OfferPopUpCard : public Card {
 public:
  void CallbackTimeEnd(engine::Object*) override {
    if (::core::ShowPopUp* popUp = this->ShowPopUp.Get()) engine::Destroy(popUp);
  }
};
class Day0PopUpPrefab : public OfferPopUpCard<Day0Prefab> {};
class Day1PopUpPrefab : public OfferPopUpCard<Day1Prefab> {};
class Day2PopUpPrefab : public OfferPopUpCard<Day2Prefab> {};
class Day3PopUpPrefab : public OfferPopUpCard<Day3Prefab> {};
class RecurrentOfferPopUpPrefab : public OfferPopUpCard<RecurrentPrefab> {};

// The offer block's content and its five shop templates.
class ObjViewShopOffersPrefabs : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> Content;
  engine::TemplateRef ShopOfferDay0Prefab, ShopOfferDay1Prefab, ShopOfferDay2Prefab,
      ShopOfferDay3Prefab, ShopOfferRecurrencePrefab;
  ENGINE_FIELDS(Content, ShopOfferDay0Prefab, ShopOfferDay1Prefab, ShopOfferDay2Prefab,
                ShopOfferDay3Prefab, ShopOfferRecurrencePrefab)
};

// The shop's offer block: its routine completes one loading step once its cards are made, or
// the offers could not be read.
class Offers : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::shop::ObjViewShopOffersPrefabs> ObjViewShopOffersPrefabs;

  engine::Routine ShowShopOffers();
  void LoadFromServer();
  void CreateShopOffers(const std::vector<repositories::shop::ObjOffer>& offers);
  OfferPrefabBase* GetPrefab(const repositories::shop::ObjOffer& offer);
};

}  // namespace Views::shop
