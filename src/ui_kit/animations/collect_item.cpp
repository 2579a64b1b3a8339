/*
 * Runs the collect animation from two sides that meet in one callback. Load hands the spots, the
 * template and the callbacks to the button's CollectItem and works out the counter's step; nothing
 * moves until the click. From then on a repeating timer drives everything: each tick calls back
 * into CountStep, which pops and raises the counter, and then launches one icon. The counter thus
 * follows the ticks, not the icons' arrival. Load must come before the click.
 */
#include "ui_kit/animations/collect_item.h"

#include <algorithm>

#include "app_core/configs/colors.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "ui_kit/animations/animations_helper.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/send_to_front.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace core {

namespace {
constexpr int kFlyingOrder = 1000;  // above the general pop-ups (999)
}

void CollectItem::OnClickAction() {
  // Disabled before the timer starts: another click would overwrite _ticks, the only id by which
  // the running timer can be cancelled.
  if (auto* button = GetBehaviour<engine::Button>()) button->interactable = false;
  if (auto* custom = GetBehaviour<buttons::CustomButton>())
    custom->SetColor(configs::Colors::GrayBtn);
  engine::Handle<CollectItem> self(this);
  _ticks = InvokeRepeating(
      [self] {
        if (auto* item = self.Get()) item->CollectItemAnimated();
      },
      0, TickSeconds);
  // The end routine starts along with the first ticks and does not wait for the last icon, so any
  // waiting has to be done inside the routine.
  if (CallBackEnd) StartRoutine(CallBackEnd());
}

// The callback runs before the count is checked, so it runs once more than there are icons: with
// ItemsToCreate at 7, ticks 1 to 7 launch an icon and tick 8 only calls back and stops the timer.
// With 0, a single tick calls back and no icon flies.
void CollectItem::CollectItemAnimated() {
  if (CallEveryAnimation) CallEveryAnimation();
  ++_warmUpsCounter;
  if (_warmUpsCounter > ItemsToCreate) {
    CancelInvoke(_ticks);
    return;
  }
  LaunchIcon();
}

void CollectItem::LaunchIcon() {
  engine::Object* spot = AppearSpot.Get();
  engine::Object* destiny = DestinySpot.Get();
  // A missing spot or template costs only the icon: the timer goes on and the counter still
  // counts.
  if (!ItemPrefab || spot == nullptr || destiny == nullptr) {
    engine::LogError("collect animation: no icon template, start or end spot");
    return;
  }
  engine::Object* icon = engine::Templates::Instantiate(ItemPrefab, spot);
  if (icon == nullptr) return;
  if (!PrefabImage.empty()) {
    auto images = icon->GetBehavioursInChildren<engine::Image>();
    if (!images.empty()) images.front()->SetSprite(PrefabImage);
  }
  // Zero is relative to the start spot, so this has to happen while the icon is still its child,
  // before the move to the screen.
  engine::RectTransform::Of(*icon).SetLocalPosition({0, 0, 0});
  engine::Object* screen = UiHelper::GetView();
  if (screen == nullptr) screen = links::ScreenCanvas();
  if (screen != nullptr) icon->SetParent(screen, true);
  auto* front = icon->AddBehaviour<Views::tutorial::SendToFront>();
  front->SortinOrder = kFlyingOrder;
  front->Send(nullptr);
  ObjMoveToTarget flight;
  flight.Element = icon->GetHandle();
  flight.ActionTarget = icon->GetHandle();
  flight.Target = DestinySpot;
  engine::Handle<engine::Object> handle = icon->GetHandle();
  // Holds a handle, not a pointer, since the icon may be gone before its flight ends. An icon
  // without ItemCollected is destroyed directly.
  flight.OnCompleteAction = [handle] {
    engine::Object* o = handle.Get();
    if (o == nullptr) return;
    if (auto* collected = o->GetBehaviour<ItemCollected>())
      collected->DestroyWarmUp();
    else
      engine::Destroy(o);
  };
  flight.EaseType = "easeInCubic";
  flight.Delay = 0;
  flight.ToTargetTime = FlightSeconds;
  AnimationsHelper::MoveToTarget(flight);
}

// A pop lasts 0.75 s but ticks come every 0.15 s, so the next pop begins before the previous one's
// time is up.
void MoneyCollectAndAnimate::CollectedAnimation() {
  engine::Handle<MoneyCollectAndAnimate> self(this);
  AnimationsHelper::ScaleIn(GetObject(), [self](float v) {
    if (auto* m = self.Get()) m->UpdateScaleValue(v);
  });
}

void MoneyCollectAndAnimate::UpdateScaleValue(float value) {
  GetObject().transform.localScale = {value, value, value};
}

void ItemCollected::DestroyWarmUp() {
  engine::Destroy(&GetObject());
}

void CollectItemsAnimate::Load(const core::ObjCollectItem& flight) {
  ObjCollectItem = flight;
  // A positive amount is split over the icons, rounding down: 100 over 7 gives steps of 14.
  _itemsToAdd = flight.ItemsToAdd;
  // No icons with something to add counts as one step, never a division by zero.
  if (flight.ItemsToAdd > 0)
    _itemsToAdd = flight.ItemsToAdd / std::max(1, flight.ItemsAnimationExecutions);
  _currentAmount = flight.ItemsBefore;
  if (engine::Object* counter = flight.MoneyCollectAndAnimate.Get()) {
    _moneyCollect = counter->GetOrAddBehaviour<core::MoneyCollectAndAnimate>();
    engine::Label* text = counter->GetBehaviour<engine::Label>();
    // A label on the counter object itself wins over those of its children.
    if (text == nullptr) {
      auto labels = counter->GetBehavioursInChildren<engine::Label>();
      if (!labels.empty()) text = labels.front();
    }
    _textToAnimate = text;
  }
  core::CollectItem* item = flight.CollectItem.Get();
  if (item == nullptr) {
    engine::LogError("collect animation: no CollectItem button");
    return;
  }
  item->ItemPrefab = flight.ItemPrefab;
  item->ItemsToCreate = flight.ItemsAnimationExecutions;
  item->AppearSpot = flight.ItemInit;
  item->DestinySpot = flight.ItemEnd;
  engine::Handle<CollectItemsAnimate> self(this);
  item->CallEveryAnimation = [self] {
    if (auto* animate = self.Get()) animate->CountStep();
  };
  item->CallBackEnd = flight.CallbackEndAnimation;
  item->PrefabImage = flight.PrefabImage;
}

// Adds in 64 bits and caps at the total, so the last step cannot overshoot. From 50, adding 100 in
// steps of 14, seven ticks reach 148 and the eighth, at 162, is cut to 150.
void CollectItemsAnimate::CountStep() {
  if (auto* money = _moneyCollect.Get()) money->CollectedAnimation();
  const int64_t total =
      static_cast<int64_t>(ObjCollectItem.ItemsBefore) + ObjCollectItem.ItemsToAdd;
  _currentAmount = static_cast<int>(
      std::min<int64_t>(static_cast<int64_t>(_currentAmount) + _itemsToAdd, total));
  if (auto* text = _textToAnimate.Get())
    text->SetText(utilities::VarHelper::ToFormatNumber(_currentAmount));
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::CollectItem, "core.CollectItem")
ENGINE_REGISTER_BEHAVIOUR(core::MoneyCollectAndAnimate, "core.MoneyCollectAndAnimate")
ENGINE_REGISTER_BEHAVIOUR(core::ItemCollected, "core.ItemCollected")
ENGINE_REGISTER_BEHAVIOUR(core::CollectItemsAnimate, "core.CollectItemsAnimate")
