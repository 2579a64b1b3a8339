#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "challenges/objects/obj_battle.h"
#include "challenges/views/battle_rewards.h"
#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/countdown_refetch.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/view_base.h"

// The battles hub (the week's bag, its progress, a bag to open, the week's and the multiplier's
// countdowns, what the bag can hold) and the list of battles received with a battle back against
// each unprotected one. A countdown refetches the status only when armed with a positive time,
// paced so that a status stuck at a second left is not asked for again and again.
namespace Views::battles {

class ObjViewBattleReview : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> BattleReviewBlock, ShowPopUpRewards, PopUpRewards;
  engine::Handle<::core::InfoButton> InfoButton;
  engine::Handle<engine::Object> ProgressBarV2;
  engine::Handle<engine::Label> Title;
  engine::Handle<Views::core::RemainingTimeMinified> RemainingTimeMinifiedEndBattle;
  engine::Handle<engine::Label> TitleMultipliersInfo, TextMultipliers, MultipliersFactor,
      MultipliersNextFactor;
  engine::Handle<Views::core::RemainingTimeMinified> RemainingTimeMinifiedNextMultiplier;
  engine::Handle<engine::Label> TextCumulatedBags, CumulatedBagsValues;
  engine::Handle<RewardPlayerPrefab> PlayerReward;
  engine::Handle<RewardBoundsPrefab> CoinsReward, GemsReward, IntensifiersReward;
  engine::Handle<RewardProtectionPrefab> ProtectionReward;
  engine::Handle<engine::Label> RewardsPopUpTitle, ButtonGoRewardsText;
  engine::Handle<::core::buttons::CustomButton> CustomButtonGoRewards;
  ENGINE_FIELDS(BattleReviewBlock, ShowPopUpRewards, PopUpRewards, InfoButton, ProgressBarV2, Title,
                RemainingTimeMinifiedEndBattle, TitleMultipliersInfo, TextMultipliers,
                MultipliersFactor, MultipliersNextFactor, RemainingTimeMinifiedNextMultiplier,
                TextCumulatedBags, CumulatedBagsValues, PlayerReward, CoinsReward, GemsReward,
                IntensifiersReward, ProtectionReward, RewardsPopUpTitle, ButtonGoRewardsText,
                CustomButtonGoRewards)
};

class ObjViewOpenReward : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> Title, TextCumulatedBags, CumulatedBagsValues;
  ENGINE_FIELDS(Title, TextCumulatedBags, CumulatedBagsValues)
};

class ObjViewBattles : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> BattleInfoBlock, OpenBagBlock;
  engine::Handle<battles::ObjViewBattleReview> ObjViewBattleReview;
  engine::Handle<battles::ObjViewOpenReward> ObjViewOpenReward;
  engine::Handle<engine::Object> BattleTutorial;
  engine::Handle<engine::Label> BattleTitle, RewardsTitle, BattleRevengeTitle, AlarmsTitle;
  ENGINE_FIELDS(BattleInfoBlock, OpenBagBlock, ObjViewBattleReview, ObjViewOpenReward,
                BattleTutorial, BattleTitle, RewardsTitle, BattleRevengeTitle, AlarmsTitle)
};

// Holds a review block; nothing uses it.
class LoadBattlesReview : public ::core::SceneAgentBase {
 public:
  engine::Handle<battles::ObjViewBattleReview> ObjViewBattleReview;
  ENGINE_FIELDS(ObjViewBattleReview)
};

class Battles : public ::core::AlwaysReloadingView {
 public:
  engine::Handle<battles::ObjViewBattles> ObjViewBattles;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewBattles)

  // The bar's value and maximum: within the current bag level once a level is reached.
  static std::pair<std::int32_t, std::int32_t> ProgressOf(
      const repositories::battles::objects::ObjBattleStatus& status);
  // "x3" and "x4".
  static std::pair<std::string, std::string> FactorTexts(std::int32_t multiplier);
  static std::string BagsValue(std::int32_t bagLevel, std::int32_t totalBags);

  void LoadStatus(const repositories::battles::objects::ObjBattleStatus& status);
  // Fills the hub again from a fresh status, as when it is shown.
  void ReloadStatus() { OnEnableView(); }
  const repositories::battles::objects::ObjBattleStatus& Status() const { return ObjBattleStatus; }
  // Status requests made by this screen (the first one included).
  int StatusRequests() const { return _statusRequests; }
  const ::core::CountdownRefetch& Refetch() const { return _refetch; }

 protected:
  void OnEnableView() override;
  virtual void Texts();

 private:
  void FetchStatus(bool completesStep);
  static const repositories::battles::objects::ObjBattleMultipliers* LostChallengeMultiplier(
      const repositories::battles::objects::ObjBattleStatus& status);
  static std::int32_t MultiplierTimeToNext(
      const repositories::battles::objects::ObjBattleStatus& status);
  void LoadBlock();
  void LoadProgressBar();
  void TimeToEnd();
  void NextMultiplier();
  void LoadCurrentBagRewards();
  void LoadNextMultiplier(engine::Object* countdown);
  void ArmCountdown(Views::core::RemainingTimeMinified* countdown, std::int32_t seconds);

  repositories::battles::objects::ObjBattleStatus ObjBattleStatus;
  int _statusRequests = 0;
  int _lastShown = 0;
  ::core::CountdownRefetch _refetch;
};

class ObjViewBtnRevenge : public ::core::ObjViewBase {
 public:
  engine::Handle<::core::buttons::CustomButton> Revenge;
  ENGINE_FIELDS(Revenge)
};

class ObjViewBtnRevengeWithProtection : public ::core::ObjViewBase {
 public:
  engine::Handle<::core::buttons::CustomButtonIcon> RevengeWithIcon;
  ENGINE_FIELDS(RevengeWithIcon)
};

class BtnRevengePrefab : public ::core::PrefabBase {
 public:
  engine::Handle<battles::ObjViewBtnRevenge> ObjViewBtnRevenge;
  ENGINE_FIELDS(ObjViewBtnRevenge)
  void Load(const repositories::battles::objects::ObjBattleHistory& entry);
};

class BtnRevengeWithProtectionPrefab : public ::core::PrefabBase {
 public:
  engine::Handle<battles::ObjViewBtnRevengeWithProtection> ObjViewBtnRevengeWithProtection;
  ENGINE_FIELDS(ObjViewBtnRevengeWithProtection)
  void Load(const repositories::battles::objects::ObjBattleHistory& entry);
};

class ObjViewBattlesRevenge : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> DynamicTables;
  engine::TemplateRef RevengeBtnPrefab;
  engine::TemplateRef RevengeWitProtectionBtnPrefab;
  ENGINE_FIELDS(DynamicTables, RevengeBtnPrefab, RevengeWitProtectionBtnPrefab)
};

class BattlesRevenge : public ::core::AlwaysReloadingView {
 public:
  engine::Handle<battles::ObjViewBattlesRevenge> ObjViewBattlesRevenge;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewBattlesRevenge)

  // The user, the local side, won when the challenger scored less.
  static bool IsWon(const repositories::battles::objects::ObjBattleHistory& entry);
  // Fills Winner ("youWin"/"youLose") and Results ("challenger @ local").
  static void FillTexts(repositories::battles::objects::ObjBattleHistory& entry);

  void CreateTable();
  // The table's hooks: a lost battle's row reads red past its first column; the "Revenge"
  // cell gets the protected cell or the revenge button.
  static void CustomizeColor(
      const std::vector<repositories::battles::objects::ObjBattleHistory>& history, int column,
      int row, engine::Label& text);
  static void CustomizeRowForColumn(
      const battles::ObjViewBattlesRevenge& view,
      const std::vector<repositories::battles::objects::ObjBattleHistory>& history, int row,
      const std::string& key, engine::Object& cell);

 protected:
  void OnCreate() override;
  void OnEnableView() override;

 private:
  std::vector<repositories::battles::objects::ObjBattleHistory> _battleHistory;
};

}  // namespace Views::battles
