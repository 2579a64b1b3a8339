#pragma once

#include <string>
#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "engine/ui/widgets.h"
#include "market/repositories/store_iapp_billing_repository.h"
#include "market/views/offers.h"
#include "ui_kit/view_base.h"

// The gem shop, the shop's first tab: the gem packs sold for real money, then the coin packs sold
// for gems, with the running offers above them.
namespace Views::shop {

// A pack's tile.
class ObjViewShopPrefab : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> AmountText;
  engine::Handle<engine::Label> TypeText;
  engine::Handle<engine::Label> QuantityText;
  engine::Handle<engine::Object> Sticker;
  engine::Handle<engine::Label> StickerText;
  engine::Handle<engine::Image> Picture;
  engine::Handle<engine::Object> ButtonContainer;
  ENGINE_FIELDS(AmountText, TypeText, QuantityText, Sticker, StickerText, Picture, ButtonContainer)
};

// The list's elements: the tile template, the content, the pack pictures (by the index of the
// quantity table; gem packs read the gem pictures, coin packs the coin pictures, so that a coin
// pack never shows gems) and the offer block.
class ObjViewScrollShopGems : public ::core::ObjViewBase {
 public:
  engine::TemplateRef ShopItemPrefab;
  engine::Handle<engine::Object> Content;
  std::vector<std::string> PackPictures;
  std::vector<std::string> CoinPictures;
  engine::Handle<Views::shop::ObjViewShopOffersPrefabs> OffersPrefabs;
  ENGINE_FIELDS(ShopItemPrefab, Content, PackPictures, CoinPictures, OffersPrefabs)
};

// The list: two loading steps, the packs' tiles one frame after the old ones go, then the offer
// block.
class ScrollGems : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::shop::ObjViewScrollShopGems> ObjViewScrollShopGems;
  ENGINE_FIELDS(ObjViewScrollShopGems)

  void StartView();
  // One frame later: the old tiles go, the gem packs' then the coin packs' tiles are made.
  engine::Routine UpdateTiles();
  void FillTile(ObjViewShopPrefab& tile, const repositories::shop::ObjShopItem& item);

 protected:
  void Start() override;
};

class ShopGems : public ::core::ViewBase {
 public:
  engine::Handle<Views::shop::ScrollGems> ScrollGems;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ScrollGems)

 protected:
  void OnCreate() override;
  void OnEnableView() override;
};

}  // namespace Views::shop

namespace configs {

struct Shop {
  // The pack that carries the "mostPopular" sticker, gem or coin pack alike.
  static constexpr int MostPopularProductId = 3;
};

}  // namespace configs
