#pragma once

#include <functional>
#include <string>

#include "app_core/obj_base.h"
#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/time/timers.h"
#include "engine/ui/components.h"
#include "ui_kit/action_base.h"

// The collect animation: a stream of icons flies from a reward to its counter in the header,
// which pops and counts up at every tick.
//
//   ObjCollectItem flight;  // start and end spots, the counter, the icon template, amounts
//   flight.CollectItem = button->GetOrAddBehaviour<CollectItem>();
//   body.AddBehaviour<CollectItemsAnimate>()->Load(flight);
//
// A click (the action runs one frame later) disables the button and greys its custom button,
// starts the end routine, and ticks every 0.15 s of game time from then on: each tick runs the
// per-step callback and, up to ItemsToCreate, launches an icon that flies to DestinySpot in
// 0.8 s ("easeInCubic") over everything (drawing order 1000) and destroys itself on arrival.
namespace core {

using RoutineFactory = std::function<engine::Routine()>;

class CollectItem;

struct ObjCollectItem : ObjBase {
  engine::Handle<engine::Object> ItemInit;
  engine::Handle<engine::Object> ItemEnd;
  engine::Handle<engine::Object> MoneyCollectAndAnimate;
  int ItemsAnimationExecutions = 0;
  int ItemsBefore = 0;
  int ItemsToAdd = 0;
  engine::TemplateRef ItemPrefab;
  RoutineFactory CallbackEndAnimation;
  engine::Handle<core::CollectItem> CollectItem;
  std::string PrefabImage;
  OBJ_FIELDS(ObjBase, ItemInit, ItemEnd, MoneyCollectAndAnimate, ItemsAnimationExecutions,
             ItemsBefore, ItemsToAdd, PrefabImage)
};

// The start spots of each reward kind on the reward screens.
struct ObjRecurrenceRewardCollectAnimation : ObjBase {
  engine::Handle<engine::Object> OnClickContainer, ItemInitCoins, ItemInitGems, ItemInitMorale,
      ItemInitInjuries, ItemInitRests;
  OBJ_FIELDS(ObjBase, OnClickContainer, ItemInitCoins, ItemInitGems, ItemInitMorale,
             ItemInitInjuries, ItemInitRests)
};

class CollectItem : public ActionBase {
 public:
  static constexpr double TickSeconds = 0.15;
  static constexpr float FlightSeconds = 0.8f;

  engine::TemplateRef ItemPrefab;
  engine::Handle<engine::Object> AppearSpot;
  engine::Handle<engine::Object> DestinySpot;
  std::function<void()> CallEveryAnimation;
  RoutineFactory CallBackEnd;
  int ItemsToCreate = 7;
  // "sprites/Sheet#Name" shown by the icons' first image; empty: the template's own.
  std::string PrefabImage;
  ENGINE_FIELDS_WITH_BASE(ActionBase, ItemsToCreate, PrefabImage)

  int Ticks() const { return _warmUpsCounter; }

  void OnClickAction() override;

 private:
  void CollectItemAnimated();
  void LaunchIcon();
  int _warmUpsCounter = 0;
  engine::TimerId _ticks = 0;
};

// On the counter text object: the pop.
class MoneyCollectAndAnimate : public SceneAgentBase {
 public:
  void CollectedAnimation();
  void CollectMoney() { CollectedAnimation(); }
  void UpdateScaleValue(float value);
};

// On the icon template: destroys the icon when it arrives.
class ItemCollected : public SceneAgentBase {
 public:
  void DestroyWarmUp();
};

class CollectItemsAnimate : public SceneAgentBase {
 public:
  core::ObjCollectItem ObjCollectItem;

  void Load(const core::ObjCollectItem& flight);
  int CurrentAmount() const { return _currentAmount; }
  int Step() const { return _itemsToAdd; }

 private:
  void CountStep();
  engine::Handle<core::MoneyCollectAndAnimate> _moneyCollect;
  engine::Handle<engine::Label> _textToAnimate;
  int _itemsToAdd = 0;
  int _currentAmount = 0;
};

}  // namespace core
