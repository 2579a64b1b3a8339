#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "team/objects/obj_player.h"
#include "team/views/sort_players.h"
#include "training/objects/obj_training_players.h"
#include "ui_kit/action_base.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/view_base.h"

// Block first: the grid of the coach level's training blocks, and for one block the squad with
// each player's training progress and an apply button.
namespace Views::dailyTrainings {

using repositories::gym::objects::ObjStatsStatus;
using repositories::gym::objects::ObjTrainingBlocks;
using repositories::players::objects::ObjPlayer;

class ObjViewDailyTrainingBlocks : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> TrainingsGrid;
  ENGINE_FIELDS(TrainingsGrid)
};

// One grid card.
class ObjViewDailyTraining : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> TrainingLevel, InsideValue, OutsideValue, HandleValue, DefenseValue,
      ReboundsValue, Price;
  ENGINE_FIELDS(TrainingLevel, InsideValue, OutsideValue, HandleValue, DefenseValue, ReboundsValue,
                Price)
};

// The block card at the top of the apply-training screen.
class ObjViewApplyTrainingCardStats : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> PurchaseButtonContainer;
  engine::Handle<engine::Label> TrainingLevelText, InsideValue, OutsideValue, HandleValue,
      DefenseValue, ReboundsValue;
  ENGINE_FIELDS(PurchaseButtonContainer, TrainingLevelText, InsideValue, OutsideValue, HandleValue,
                DefenseValue, ReboundsValue)
};

// One apply-training row; the elements are found by their names.
class ObjViewApplyTrainingCardPlayer : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> PlayerContainer, PlayerInfo, TrainingStatsPercentage, Border,
      ApplyButtonContainer;
  engine::Handle<engine::Label> PlayerName, PlayerPosition, PlayerAge, PlayerHeightWeight,
      PlayerRatingValue;
  engine::Handle<engine::Label> FgLevel, FgPercentage, Fg3PLevel, Fg3PPercentage, FtLevel,
      FtPercentage, RebLevel, RebPercentage, AstLevel, AstPercentage, StlLevel, StlPercentage,
      BlkLevel, BlkPercentage;
  engine::Handle<::Views::ProgressBar> FgProgresBar, Fg3PProgresBar, FtProgresBar, RebProgresBar,
      AstProgresBar, StlProgresBar, BlkProgresBar;
  ENGINE_FIELDS(PlayerContainer, PlayerInfo, TrainingStatsPercentage, Border, ApplyButtonContainer,
                PlayerName, PlayerPosition, PlayerAge, PlayerHeightWeight, PlayerRatingValue,
                FgLevel, FgPercentage, Fg3PLevel, Fg3PPercentage, FtLevel, FtPercentage, RebLevel,
                RebPercentage, AstLevel, AstPercentage, StlLevel, StlPercentage, BlkLevel,
                BlkPercentage, FgProgresBar, Fg3PProgresBar, FtProgresBar, RebProgresBar,
                AstProgresBar, StlProgresBar, BlkProgresBar)
  bool Translated = false;

 protected:
  void OnCreate() override;
};

class ApplyTrainingsScroll;

class ObjViewApplyTrainings : public ::core::ObjViewBase {
 public:
  engine::Handle<ObjViewApplyTrainingCardStats> TrainingCardStats;
  engine::Handle<engine::Object> SortMenu;
  engine::Handle<::Views::dailyTrainings::ApplyTrainingsScroll> ApplyTrainingsScroll;
  engine::Handle<engine::Object> TrainingMessage, PlayersContainer;
  ENGINE_FIELDS(TrainingCardStats, SortMenu, ApplyTrainingsScroll, TrainingMessage,
                PlayersContainer)
};

// The level text and the five gains of a block card, shared by both screens.
struct BlockCardTexts {
  engine::Label* Level = nullptr;
  // In the order inside, outside, handle, defense, rebound.
  std::array<engine::Label*, 5> Values{};
};

// The grid (the scene "trainingBlocks").
class DailyTrainings : public ::core::ViewBase {
 public:
  engine::Handle<::Views::dailyTrainings::ObjViewDailyTrainingBlocks> ObjViewDailyTrainingBlocks;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewDailyTrainingBlocks)

  static std::vector<ObjTrainingBlocks> GetBlocks();
  static void FillBlock(engine::Object& card, const ObjTrainingBlocks& block);
  // Level and gains ("Level 3", "+5"), then the highlight.
  static void FillBlockTexts(const BlockCardTexts& texts, const ObjTrainingBlocks& block);
  static void SetHighlighted(const BlockCardTexts& texts, const ObjTrainingBlocks& block);
  static void SetAction(engine::Object& card, const ObjTrainingBlocks& block);
  // The gain highlighted (0 inside .. 4 rebound): the largest, the last among equals.
  static int HighlightedGain(const ObjTrainingBlocks& block);

 protected:
  void OnCreate() override;
};

// The rows over Parameters.Data (the roster, sorted).
class ApplyTrainingsScroll : public ::core::SceneAgentBase {
 public:
  struct MyParams {
    engine::TemplateRef ItemPrefab;
    std::vector<ObjPlayer> Data;
  };
  MyParams Parameters;

  void OnReceivedNewModels(std::vector<ObjPlayer> players);
  engine::ListAdapter* Adapter() const;
  ObjViewApplyTrainingCardPlayer* RowFor(int index) const;

  // Purchases by player, each bound at its tap to the player it was made for. Under way: sent,
  // not yet answered; a re-sort keeps it.
  bool UnderWay(std::int32_t playersId) const { return _underWay.contains(playersId); }
  void PurchaseSent(std::int32_t playersId);
  // The answer (`trained`, none for a refusal) goes into the list's record of that player and
  // onto the row that shows him now, whichever row that is.
  void PurchaseAnswered(std::int32_t playersId,
                        const ::repositories::players::objects::ObjPlayer* trained);

 protected:
  void Start() override;

 private:
  engine::Routine FirstList();
  void UpdateViewsHolder(engine::Object& row, int index);
  // The row's apply button is locked while its player's purchase is under way.
  void LockRow(ObjViewApplyTrainingCardPlayer& row, std::int32_t playersId) const;

  std::set<std::int32_t> _underWay;
};

class ApplyTrainings : public ::core::ViewBase {
 public:
  // The chosen block and buy type; set by the grid's button, kept after the screen is left.
  static inline std::int32_t TrainingId = 0;
  static inline std::string Type;

  engine::Handle<::Views::dailyTrainings::ObjViewApplyTrainings> ObjViewApplyTrainings;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewApplyTrainings)

  static std::optional<ObjTrainingBlocks> GetTrainingBlock();
  static void FillBlock(ObjViewApplyTrainingCardStats& card, const ObjTrainingBlocks& block);
  static void LoadButton(engine::Object& container, const ObjTrainingBlocks& block);
  void LoadSortButtons();
  static void FillPlayerTrainingCard(const ObjPlayer& player, ObjViewApplyTrainingCardPlayer& row);
  static void FillProgressBars(const ObjPlayer& player, ObjViewApplyTrainingCardPlayer& row);
  static void FillProgressBar(engine::Label* level, engine::Label* points,
                              ::Views::ProgressBar* bar, const ObjStatsStatus& stat);
  static ObjStatsStatus JoinPlayerStats(const ObjStatsStatus& a, const ObjStatsStatus& b);
  // points x 100 / needed, at most 100; 0 when nothing is needed (never divides by zero).
  static std::int64_t BarValue(const ObjStatsStatus& stat);
  static void LoadApplyButton(ObjViewApplyTrainingCardPlayer& row, const ObjPlayer& player);

 protected:
  void OnCreate() override;
};

}  // namespace Views::dailyTrainings

namespace Actions::applyTrainings {

using repositories::players::objects::ObjPlayer;

// A row's apply button.
class ApplyTraining : public ::core::ActionBase {
 public:
  // The row's player; the list's record of him gets the answer too.
  std::optional<::repositories::players::objects::ObjPlayer> ObjPlayer;
  std::int32_t TrainigsId = 0;
  std::string Type;
  engine::Handle<::core::buttons::CustomButton> CustomButton;
  engine::Handle<Views::dailyTrainings::ObjViewApplyTrainingCardPlayer> PlayerTrainingCard;
  bool Locked() const { return _locked; }

  // The player, read again from the roster, may still train and nothing is under way.
  bool CheckContinue() const;
  // Set by the list when the row is bound to a player.
  void SetLocked(bool locked) { _locked = locked; }

 protected:
  // The player and the list are taken at the tap: the answer goes to that player's record and
  // row, whatever this button shows by then.
  void OnClickAction() override;

 private:
  bool _locked = false;
};

#define HOOPREIGN_APPLY_SORT(Name)                                   \
  class Name : public Actions::sortPlayers::SortPlayersBase {        \
   public:                                                           \
    static std::vector<ObjPlayer> Sorted(std::vector<ObjPlayer> ps); \
                                                                     \
   protected:                                                        \
    void GetPlayersSort() override;                                  \
  };
HOOPREIGN_APPLY_SORT(ApplyTrainingsOrderLevelBase)
HOOPREIGN_APPLY_SORT(ApplyTrainingsOrderAge)
HOOPREIGN_APPLY_SORT(ApplyTrainingsOrderInside)
HOOPREIGN_APPLY_SORT(ApplyTrainingsOrderOutside)
HOOPREIGN_APPLY_SORT(ApplyTrainingsOrderHandle)
HOOPREIGN_APPLY_SORT(ApplyTrainingsOrderDefense)
HOOPREIGN_APPLY_SORT(ApplyTrainingsOrderRebounds)
#undef HOOPREIGN_APPLY_SORT

class ApplyTrainingsOrderLevel : public ApplyTrainingsOrderLevelBase {
 public:
  // The same sort without a click.
  void SortPlayersExternal() { GetPlayersSort(); }
};

}  // namespace Actions::applyTrainings
