#pragma once

#include <string>
#include <vector>

#include "app_core/obj_base.h"
#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/action_base.h"
#include "ui_kit/view_base.h"

// The shop's items tab (scene "shop": four tiles leading to the intensifiers and the three
// condition-item shops) and its videos tab (scene "shopVideos": a free gem a day and free
// condition items, each for a rewarded video).
namespace Views::shop {

// One tile of the items tab: text keys and the picture's name.
class ObjShopItemPrefab : public ::core::ObjBase {
 public:
  std::string Title;
  std::string ItemDescription;
  std::string ImgName;
  OBJ_FIELDS(::core::ObjBase, Title, ItemDescription, ImgName)
};

class ObjViewShopItemPrefab : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> TypeText;
  engine::Handle<engine::Label> DescriptionText;
  engine::Handle<engine::Image> Picture;
  ENGINE_FIELDS(TypeText, DescriptionText, Picture)
};

// The tile template, the grid and the tab's pictures ("sheet#name", found by name).
class ObjViewScrollShop : public ::core::ObjViewBase {
 public:
  engine::TemplateRef ShopItemPrefab;
  engine::Handle<engine::Object> Grid;
  std::vector<std::string> Pictures;
  ENGINE_FIELDS(ShopItemPrefab, Grid, Pictures)
};

class Shop : public ::core::ViewBase {
 public:
  engine::Handle<Views::shop::ObjViewScrollShop> ObjViewScrollShop;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewScrollShop)

  static ObjShopItemPrefab Intensifiers();
  static ObjShopItemPrefab Moral();
  static ObjShopItemPrefab Rest();
  static ObjShopItemPrefab Treatments();
  void ShowIntensifiers();
  void ShowMoral();
  void ShowRest();
  void ShowTreatments();
  // A filled tile under the grid; none without a template or grid.
  engine::Object* SetSection(const ObjShopItemPrefab& item);
  engine::Object* InstantiateShopPrefab();

 protected:
  void OnCreate() override;
  // The grid is emptied first: a screen shown again gets four tiles, not eight.
  void OnEnableView() override;
};

class ObjViewVideoConditionPrefab : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> Title;
  engine::Handle<engine::Label> Description;
  engine::Handle<engine::Image> Pill;
  engine::Handle<engine::Label> ConditionType;
  engine::Handle<engine::Object> ButtonContainer;
  ENGINE_FIELDS(Title, Description, Pill, ConditionType, ButtonContainer)
};

class ObjViewShopVideos : public ::core::ObjViewBase {
 public:
  engine::Handle<Views::shop::ObjViewVideoConditionPrefab> Gems, Morale, Rests, Injuries;
  ENGINE_FIELDS(Gems, Morale, Rests, Injuries)
};

// The four video rows.
class ScrollVideo : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::shop::ObjViewShopVideos> ObjViewShopVideos;
  ENGINE_FIELDS(ObjViewShopVideos)

  // Draws the rows from the video state, redraws the header and completes one loading step.
  void UpdateItems();

 protected:
  // Each showing draws the rows afresh: a gem taken elsewhere is not offered again.
  void OnEnable() override;
};

class ShopVideos : public ::core::ViewBase {
 protected:
  void OnCreate() override;
};

}  // namespace Views::shop

namespace Actions::shop {

// A button that does nothing when clicked.
class ShowNotifications : public ::core::ActionBase {
 protected:
  void OnClickAction() override {}
};

}  // namespace Actions::shop
