#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/obj_base.h"
#include "app_core/scene_agent_base.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "ui_kit/animations/collect_item.h"

// The gains of a collection fly into the header: a snapshot of the five counters before the
// request, a comparison with the store after the answer, flights for every counter that rose,
// and one end step once all five have settled.
//
//   collect->Prepare();                            // each time the button is armed
//   action->CallbackPreCollect = [collect] { collect->FreezeStatus(); };
//   ... on the answer: collect->RunAnimations(origins, buttonContainer, onEnd);
namespace Views::assistant {

class ObjHeaderItemsValues : public ::core::ObjBase {
 public:
  int Coins = 0;
  int Gems = 0;
  int Morale = 0;
  int Injuries = 0;
  int Rests = 0;
  OBJ_FIELDS(::core::ObjBase, Coins, Gems, Morale, Injuries, Rests)
};

class HeaderCollectItems;
engine::Routine CountSettled(engine::Handle<HeaderCollectItems> self, int run);

class HeaderCollectItems : public ::core::SceneAgentBase {
 public:
  static constexpr int MaxFlights = 7;
  static constexpr int Kinds = 5;

  // A fresh count: the settled kinds and the end-step flag start again, and the flights of an
  // earlier run stop answering taps on the button they sit on.
  void Prepare();
  void FreezeStatus();
  void RunAnimations(const ::core::ObjRecurrenceRewardCollectAnimation& origins,
                     engine::Object* buttonContainer, std::function<void()> endAction);
  void RunAnimations(const ::core::ObjRecurrenceRewardCollectAnimation& origins,
                     engine::Object* buttonContainer, ::core::RoutineFactory endRoutine);
  void Run(const ::core::ObjRecurrenceRewardCollectAnimation& origins,
           engine::Object* buttonContainer);
  void GetCurrentStatus();
  // A counter that fell, or has no place to fly from, is set to its new value at once.
  void CheckStatusChanges(engine::Handle<engine::Object> origin, int oldValue, int newValue,
                          const std::string& kind);

  static engine::Object* GetItemEnd(std::string_view kind);
  static engine::Object* GetMoneyCollectAndAnimate(std::string_view kind);
  // "sprites/Sheet#Name" of the flying icon.
  static std::string GetRewardItemPrefabImage(std::string_view kind);
  static int GetAnimationExecutions(int difference);
  // One frame later the kind counts as settled (unless the count was prepared afresh since).
  engine::Routine ItemAnimationEnded(int run);
  void CountSettled(int run);

  int Collected() const { return _collected; }
  bool EndAnimationsExecuted() const { return _endAnimationsExecuted; }
  const ObjHeaderItemsValues& OldValues() const { return _oldValues; }
  const ObjHeaderItemsValues& NewValues() const { return _newValues; }

 protected:
  void Update() override;

 private:
  // False (logged) when a repository cannot read its slot.
  static bool ReadCounters(ObjHeaderItemsValues& into);
  // One more kind counts as settled.
  void Settled();

  ObjHeaderItemsValues _oldValues;
  ObjHeaderItemsValues _newValues;
  int _collected = 0;
  int _run = 0;
  engine::Handle<engine::Object> _buttonContainer;
  std::function<void()> _endAnimations;
  ::core::RoutineFactory _endRoutine;
  bool _endAnimationsExecuted = false;
  std::vector<engine::Handle<::core::CollectItem>> _flights;
};

}  // namespace Views::assistant
