#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "engine/ui/widgets.h"
#include "market/objects/obj_store.h"
#include "ui_kit/action_base.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/pop_ups_shop_gems.h"
#include "ui_kit/view_base.h"

// The three shops of condition-item packs (injury treatments, morale, rests) sold for gems. They
// are built the same way and differ only in what ConditionShop holds: their list, texts and
// server path.
namespace Views::shop {

enum class ConditionKind { Injuries, Morale, Rests };

// What differs between the three shops.
struct ConditionShop {
  ConditionKind Kind;
  std::string_view Title;      // title key
  std::string_view InfoText;   // information button's text key
  std::string_view InfoTitle;  // and its title key
  std::string_view Question;   // the confirmation's key
  std::string_view Success;    // the success message's key
};
const ConditionShop& ShopOf(ConditionKind kind);

// The packs of a shop, in server order.
std::vector<repositories::shop::ObjShopConditionPack> PacksOf(ConditionKind kind);

// The picture of a pack: pictures[code - 1]; none for a code outside the list (or at the pill's
// place).
std::string PackPicture(const std::vector<std::string>& pictures, std::int32_t code);
inline constexpr std::size_t PillPicture = 4;

// A pack's tile.
class ObjViewConditionPrefab : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Image> Background;
  engine::Handle<engine::Image> Pill;
  engine::Handle<engine::Label> UnitsText;
  engine::Handle<engine::Object> ButtonContainer;
  engine::Handle<engine::Object> InfoContainer;
  ENGINE_FIELDS(Background, Pill, UnitsText, ButtonContainer, InfoContainer)
};

// A shop's list: one frame after it starts, the old tiles go and one tile per pack is made. It
// adds no loading step and completes none.
class ScrollConditionPacks : public ::core::SceneAgentBase {
 public:
  engine::TemplateRef TilePrefab;
  engine::Handle<engine::ScrollView> ScrollView;
  engine::Handle<engine::Object> Content;
  std::vector<std::string> Pictures;
  ENGINE_FIELDS(TilePrefab, ScrollView, Content, Pictures)

  virtual ConditionKind Kind() const = 0;

 protected:
  void Start() override;

 private:
  engine::Routine Fill();
  void FillTile(ObjViewConditionPrefab& tile, const repositories::shop::ObjShopConditionPack& pack);
};

class ScrollInjuries : public ScrollConditionPacks {
 public:
  ConditionKind Kind() const override { return ConditionKind::Injuries; }
};
class ScrollMorale : public ScrollConditionPacks {
 public:
  ConditionKind Kind() const override { return ConditionKind::Morale; }
};
class ScrollRests : public ScrollConditionPacks {
 public:
  ConditionKind Kind() const override { return ConditionKind::Rests; }
};

// A shop screen: under the shop's menu with its items entry marked; the title from its key.
class ConditionShopView : public ::core::ViewBase {
 public:
  engine::Handle<engine::Label> TitleText;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, TitleText)

  virtual ConditionKind Kind() const = 0;

 protected:
  void OnCreate() override;
  void OnEnableView() override;
};

namespace injuries {
class Injuries : public ConditionShopView {
 public:
  ConditionKind Kind() const override { return ConditionKind::Injuries; }
};
}  // namespace injuries
namespace moral {
class Morale : public ConditionShopView {
 public:
  ConditionKind Kind() const override { return ConditionKind::Morale; }
};
}  // namespace moral
namespace rests {
class Rests : public ConditionShopView {
 public:
  ConditionKind Kind() const override { return ConditionKind::Rests; }
};
}  // namespace rests

}  // namespace Views::shop

namespace Actions::shop {

using Views::shop::ConditionKind;

// The confirmation's purchase button: buys the pack.
class ConfirmBuyConditionPack : public core::ActionBase {
 public:
  std::string Code;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, Code)

  virtual ConditionKind Kind() const = 0;
  // After a purchase: one step done, the success message on the current screen, the header
  // reloaded when it opens.
  static void RequestOk(ConditionKind kind);

 protected:
  void OnClickAction() override;
};

// A tile's gem button: asks for confirmation.
class ButtonBuyConditionPack : public core::ActionBase {
 public:
  std::string Code;
  std::int32_t Amount = 0;
  std::string PaymentType;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, Code, Amount, PaymentType)

  virtual ConditionKind Kind() const = 0;

 protected:
  void OnClickAction() override;
  // Opens the confirmation with this shop's confirm action on its button.
  virtual ConfirmBuyConditionPack* AddConfirm(std::string_view question, std::int32_t gems) = 0;
};

#define HOOPREIGN_CONDITION_SHOP_ACTIONS(Pack, KindValue)                                        \
  class ConfirmBuy##Pack : public ConfirmBuyConditionPack {                                      \
   public:                                                                                       \
    ConditionKind Kind() const override { return KindValue; }                                    \
  };                                                                                             \
  class ButtonBuy##Pack : public ButtonBuyConditionPack {                                        \
   public:                                                                                       \
    ConditionKind Kind() const override { return KindValue; }                                    \
                                                                                                 \
   protected:                                                                                    \
    ConfirmBuyConditionPack* AddConfirm(std::string_view question, std::int32_t gems) override { \
      return core::OpenPurchaseConfirmation<ConfirmBuy##Pack>(GetObject(), question, gems);      \
    }                                                                                            \
  };

HOOPREIGN_CONDITION_SHOP_ACTIONS(Injuries, ConditionKind::Injuries)
HOOPREIGN_CONDITION_SHOP_ACTIONS(Morale, ConditionKind::Morale)
HOOPREIGN_CONDITION_SHOP_ACTIONS(Rests, ConditionKind::Rests)
#undef HOOPREIGN_CONDITION_SHOP_ACTIONS

}  // namespace Actions::shop
