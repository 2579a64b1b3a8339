#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "engine/ui/events.h"
#include "engine/ui/widgets.h"
#include "training/objects/warm_up_objects.h"
#include "ui_kit/action_base.h"
#include "ui_kit/countdown_refetch.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/view_base.h"

namespace Actions::gym::warmUps {
class ShowWarmUpDescriptionPanel;
}

// The gym's warm-up shop and production queue: one tile per kind (available or locked by the
// coach level), the queue grouped by neighbouring kinds with their countdowns, and a gem button
// that finishes the whole queue. Every change ends in the same refresh chain: the server brings
// the production up to date, then the screen is built again from the reloaded slots.
namespace Views::warmUps {

using repositories::trainings::objects::ObjWarmUp;
using repositories::trainings::objects::ObjWarmUpCreating;

class ObjViewWarmUpInfoPanel;

// A tile's elements (available and locked tiles share them).
class ObjViewGymWarmUp : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Image> IconImage;
  engine::Handle<engine::Object> CoinIcon;
  engine::Handle<engine::Object> WarmUpCanvas;
  engine::Handle<engine::Object> SubstractIcon;
  engine::Handle<engine::Object> AmountIcon;
  engine::Handle<engine::Object> WhiteBgd;
  engine::Handle<engine::Object> CreatePanel;
  engine::Handle<engine::Object> CreateButtonContainer;
  engine::Handle<engine::Label> Name;
  engine::Handle<engine::Label> PriceAmount;
  engine::Handle<engine::Label> PriceAmountBox;
  engine::Handle<engine::Label> UnlockTag;
  engine::Handle<engine::Label> LevelTag;
  engine::Handle<engine::Label> CreatedAmount;
  engine::Handle<engine::Label> AddedAmount;
  engine::Handle<Actions::gym::warmUps::ShowWarmUpDescriptionPanel> ButtonAction;
  ObjWarmUp MyObjWarmUp;
  ENGINE_FIELDS(IconImage, CoinIcon, WarmUpCanvas, SubstractIcon, AmountIcon, WhiteBgd, CreatePanel,
                CreateButtonContainer, Name, PriceAmount, PriceAmountBox, UnlockTag, LevelTag,
                CreatedAmount, AddedAmount, ButtonAction)
};

// One group of the queue.
class WarmUpCreatingTimer;
class ObjViewGymWarmUpCreating : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Image> IconImage;
  engine::Handle<engine::Label> Name;
  engine::Handle<engine::Label> Amount;
  engine::Handle<::Views::ProgressBar> ProgressBar;
  engine::Handle<WarmUpCreatingTimer> Timer;
  engine::Handle<engine::Label> RemainingTime;
  engine::Handle<engine::Label> TimeEmptyText;
  ENGINE_FIELDS(IconImage, Name, Amount, ProgressBar, Timer, RemainingTime, TimeEmptyText)
};

// The countdown and bar of one queue group.
class WarmUpCreatingTimer : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::core::RemainingTimeMinified> CountdownTimer;
  engine::Handle<::Views::ProgressBar> ProgressBar;
  ENGINE_FIELDS(CountdownTimer, ProgressBar)

  // Counts down from the entry's TimeToFinish; at zero (once) the shown warm-ups screen runs
  // its refresh chain from the server's production update.
  void SetWarmUpCountdown(const ObjWarmUpCreating& entry);
  // ceil(remaining * 100 / unit time) with its percent text.
  void UpdateTimeProgressBar(std::int32_t remaining);
  // A kind without a configuration, or one made in no time, has no unit time: no bar.
  bool HasUnitTime() const { return _unitTime > 0; }

 private:
  std::int32_t _unitTime = 0;
};

class ObjViewWarmUpsShop;

// Builds the queue grid and the finish-all section.
class FillCreatingWarmUpsGrid : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::core::RemainingTimeMinified> CountdownTimer;
  engine::Handle<engine::Object> CreatingSectionGeneralTimer;
  ENGINE_FIELDS(CountdownTimer, CreatingSectionGeneralTimer)

  // One group per run of neighbouring entries of exactly the same code.
  struct Group {
    std::string Code;
    std::int32_t Units = 0;
    std::int32_t TimeToFinish = 0;  // of its first entry
  };
  static std::vector<Group> Groups(const std::vector<ObjWarmUpCreating>& queue);

  void LoadGrid(ObjViewWarmUpsShop& shop, std::vector<ObjWarmUpCreating> queue);

 private:
  engine::Handle<ObjViewGymWarmUpCreating> _lastGroup;
  std::string _previousCode;
  std::int32_t _lastGroupUnits = 0;
};

class ObjViewWarmUpsShop : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> WarmUpsPanel;
  engine::Handle<engine::Object> TextBlock;
  engine::Handle<engine::Object> WarmUpsCreatingBlock;
  engine::Handle<engine::Object> CreatingWarmUpsGrid;
  engine::Handle<engine::Object> EndGemsButtonContainer;
  engine::Handle<FillCreatingWarmUpsGrid> FillCreatingWarmUps;
  engine::Handle<ObjViewWarmUpInfoPanel> ObjViewWarmUpInfo;
  engine::Handle<engine::Label> RemainingTime;
  engine::Handle<engine::Label> WarmUpsSelectionText;
  ENGINE_FIELDS(WarmUpsPanel, TextBlock, WarmUpsCreatingBlock, CreatingWarmUpsGrid,
                EndGemsButtonContainer, FillCreatingWarmUps, ObjViewWarmUpInfo, RemainingTime,
                WarmUpsSelectionText)
};

// Shown again from the view pool it fills itself again: what was produced meanwhile shows, and
// countdowns a refused finish-all stopped run again.
class WarmUps : public ::core::AlwaysReloadingView {
 public:
  engine::Handle<Views::warmUps::ObjViewWarmUpsShop> ObjViewWarmUpsShop;
  engine::Handle<Views::warmUps::ObjViewWarmUpInfoPanel> ObjViewWarmUpInfo;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewWarmUpsShop, ObjViewWarmUpInfo)

  // The warm-ups screen when it is the current screen; none otherwise.
  static WarmUps* Current();
  // The refresh chain from the server's production update on the shown warm-ups screen
  // (nothing when another screen is shown).
  static void RefreshShown();
  // A group's countdown ended: the chain from step 2, paced (CountdownRefetch), keeping the
  // tiles when they have not changed.
  static void CountdownEnded();

  // Step 1: the kinds.
  void RefreshWarmUpsState();
  // Step 2: the server moves finished units into the owned counters. `keepSameTiles`: a
  // countdown's refresh, which leaves tiles read from unchanged kinds as they are.
  void InstantiateWarmUpsInPanel(bool keepSameTiles = false);
  // Step 3: the kinds again and the queue, side by side; the build waits for both.
  void RequestOk(bool keepSameTiles = false);
  // Step 4: header, tiles and queue from the slots.
  void LoadWarmUpsAll(bool keepSameTiles = false);

  // The tile template a kind gets at this coach level.
  static bool IsAvailable(const ObjWarmUp& kind, std::int32_t coachLevel) {
    return kind.WarmUpConfig.MinLevel <= coachLevel;
  }
  // "Level 5" in the user's language.
  static std::string LevelText(std::int32_t level);

 protected:
  void OnCreate() override;
  void OnEnableView() override;

 private:
  void DestroyOldWarmUps(Views::warmUps::ObjViewWarmUpsShop& shop);
  void CreateWarmUps(Views::warmUps::ObjViewWarmUpsShop& shop, const std::vector<ObjWarmUp>& kinds);
  static void WarmUpInfoSetup(ObjViewGymWarmUp& tile, const ObjWarmUp& kind, bool available);
  void CheckCreatingWarmUps(Views::warmUps::ObjViewWarmUpsShop& shop,
                            const std::vector<ObjWarmUpCreating>& queue);

  static std::int32_t CoachLevel();
  // What the tiles show, as text: the kinds' fields and the coach level.
  static std::string TilesSource(const std::vector<ObjWarmUp>& kinds);

  // Counts the answers of step 3 of one run of the chain.
  int _chainRun = 0;
  std::string _tilesFrom;
  ::core::CountdownRefetch _refetch;
};

}  // namespace Views::warmUps

namespace Actions::gym::warmUps {

// The finish-all button: every countdown stops, then the whole queue is bought with gems.
class EndWarmUpsCreatingWithGems : public core::ActionBase {
 public:
  EndWarmUpsCreatingWithGems() { SingleFlight = true; }

 protected:
  void OnClickAction() override;
};

// The arrow beside the tiles: while held, the tiles scroll back towards their start.
class ShowNextWarmUpHorizontal : public core::ActionBase,
                                 public engine::PointerDownHandler,
                                 public engine::PointerUpHandler {
 public:
  engine::Handle<engine::ScrollView> HorizontalPanel;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, HorizontalPanel)

  bool Held() const { return _held; }
  void OnPointerDown(engine::PointerEvent& e) override;
  void OnPointerUp(engine::PointerEvent& e) override;
  // One frame of the held arrow, `seconds` long.
  void Step(double seconds);

 protected:
  void Update() override;

 private:
  bool _held = false;
};

}  // namespace Actions::gym::warmUps
