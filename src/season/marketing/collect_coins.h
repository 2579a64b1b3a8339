#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app_core/utilities/date_helper.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "ui_kit/action_base.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/view_base.h"

// Collecting the marketing facility's coins by hand: one process-wide wait after each
// collection, the waiting block with its countdown in place of the button meanwhile, and the
// report pop-up that flies the coins into the header.
namespace Views::home {

// The waiting block: counts down from TimeToWait, then shows the collect block again.
class ObjViewGeneratingIncome : public ::core::PrefabBase {
 public:
  engine::Handle<engine::Object> CollectMarketingBlock;
  engine::Handle<Views::core::RemainingTimeMinified> Countdown;
  int TimeToWait = 0;
  ENGINE_FIELDS(CollectMarketingBlock, Countdown, TimeToWait)

  void Run();
  void EnableCollectCoins(engine::Object* finished);
};

class ObjViewCollectCoins : public ::core::PrefabBase {
 public:
  engine::Handle<engine::Object> ButtonContainer;
  ENGINE_FIELDS(ButtonContainer)

 protected:
  void Start() override;
};

class ViewObjectsMarketingReportPrefab : public ::core::PrefabBase {
 public:
  engine::Handle<engine::Object> PopupContent;
  engine::Handle<engine::Object> ExitButtonContainer;
  engine::Handle<engine::Object> CoinIcon;
  engine::Handle<engine::Label> MoneyAmount;
  ENGINE_FIELDS(PopupContent, ExitButtonContainer, CoinIcon, MoneyAmount)

  void Open(const std::string& money, int oldItems);
  void SetCollectAnimation(int amount, engine::Behaviour* collectAction);
  // Two seconds after the exit tap (the wait is the end routine's): the pop-up goes and the
  // header reloads.
  void CollectReward();

 private:
  int _oldItems = 0;
};

}  // namespace Views::home

namespace Actions::home {

class ShowMarketingReportInfo : public ::core::ActionBase {
 public:
  void InstantiateMarketingReportPrefab(const std::string& money, int oldItems);
};

class CollectCoins : public ::core::ActionBase {
 public:
  CollectCoins() { SingleFlight = true; }
  // This button's own waiting block: each button keeps its own, so a block destroyed with its
  // pop-up is never driven by another button.
  engine::Handle<Views::home::ObjViewGeneratingIncome> WaitToCollectBlock;
  bool RunCounterAfterOnClick = true;
  ENGINE_FIELDS_WITH_BASE(::core::ActionBase, WaitToCollectBlock, RunCounterAfterOnClick)

  // Whole seconds until the next collection, never below 0; 0 before any collection.
  static int GetSecondsToFinishCounter();
  static bool IsReadyToCollect() { return GetSecondsToFinishCounter() <= 0; }
  static void SetTimeToFinish();
  // Forgets the last collection, as a restart does.
  static void ResetCounter() { _dateTimeToActiveButton.reset(); }

  void SetCounter();
  void CallOnCollected(std::int32_t coins);
  // On the current screen; `oldEconomy`: the coins before the collection.
  static void CreateMarketingReportPopUp(std::int32_t coins, std::int32_t oldEconomy);

 protected:
  void OnEnable() override;
  void OnClickAction() override { Collect(); }

 private:
  void Collect();
  // None until the first collection: ready.
  static inline std::optional<::core::utilities::DateTime> _dateTimeToActiveButton;
  std::int32_t _oldEconomy = 0;
};

}  // namespace Actions::home
