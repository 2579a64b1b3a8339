#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "challenges/objects/obj_battle.h"
#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "game_order/repositories/game_repository.h"
#include "market/objects/obj_market_config.h"
#include "team/objects/obj_player.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/view_base.h"

// The reward widgets a bag's contents are shown with (the hub and the possible rewards): the
// player's minimum stars, a quantity's bounds and the protection time. Each hides itself when
// the bag cannot hold it.
namespace Views::battles {

class ObjViewRewardPlayer : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> CentralText;
  engine::Handle<Views::ProgressStars2> ProgressStars;
  ENGINE_FIELDS(CentralText, ProgressStars)
};

class ObjViewRewardBounds : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> RewardName;
  engine::Handle<engine::Label> Bounds;
  ENGINE_FIELDS(RewardName, Bounds)
};

class RewardBase : public ::core::PrefabBase {};

class RewardPlayerPrefab : public ::core::PrefabBase {
 public:
  static constexpr std::int32_t StarWidth = 17;
  static constexpr std::int32_t IncompleteStarSpace = 15;

  engine::Handle<battles::ObjViewRewardPlayer> ObjViewRewardPlayer;
  ENGINE_FIELDS(ObjViewRewardPlayer)

  void Load(const repositories::battles::objects::ObjBattleRewardPlayerStarsProbability& chances);
  // MinRating + StarValue for each level among Stars1..Stars6 whose chance is 0.
  static std::int32_t ValueToFill(
      const repositories::battles::objects::ObjBattleRewardPlayerStarsProbability& chances,
      const repositories::playersMarket::objects::ObjMarketConfig& market);
  static std::int32_t AddStar(std::int32_t value, std::int32_t starValue, float chance);
  static bool HideIfNoPlayer(
      const repositories::battles::objects::ObjBattleRewardPlayerStarsProbability& chances);
};

class RewardBoundsPrefab : public ::core::PrefabBase {
 public:
  engine::Handle<battles::ObjViewRewardBounds> ObjViewRewardBounds;
  ENGINE_FIELDS(ObjViewRewardBounds)

  void Load(const repositories::battles::objects::ObjBattleRewardBounds& bounds,
            std::string_view textKey);
  // "500" when both are equal, else "1.5K - 250K".
  static std::string GetBoundsTexts(const repositories::battles::objects::ObjBattleRewardBounds& b);
  static bool HideIfNoReward(const repositories::battles::objects::ObjBattleRewardBounds& b);
};

class RewardProtectionPrefab : public ::core::PrefabBase {
 public:
  engine::Handle<battles::ObjViewRewardBounds> ObjViewRewardBounds;
  ENGINE_FIELDS(ObjViewRewardBounds)

  void Load(const repositories::battles::objects::ObjBattleRewardAlarmProbability& chances);
  static bool HideIfNoAlarm(
      const repositories::battles::objects::ObjBattleRewardAlarmProbability& chances);
};

// The five reward widgets of a bag's contents.
struct RewardWidgets {
  engine::Handle<RewardPlayerPrefab> Player;
  engine::Handle<RewardBoundsPrefab> Coins, Gems, Intensifiers;
  engine::Handle<RewardProtectionPrefab> Protection;
  void Load(const repositories::battles::objects::ObjBattleRewards& rewards) const;
};

class ObjViewRewardPlayerContainerPrefab : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> RectTransform, PlayerDataPrefab;
  ENGINE_FIELDS(RectTransform, PlayerDataPrefab)
};

class ObjViewBattleRewards : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> TitlePosibleRewards, TitleStarters, TitleOtherRewards,
      TitleGuaranteedRewards, TitleCurrentRewards, PosiblePlayersCount;
  engine::Handle<engine::Object> StartersInfo;
  engine::TemplateRef RewardPlayerContainerPrefab;
  engine::Handle<engine::Object> CourtContainer, RewardBlock;
  engine::Handle<engine::Label> NoRewardsWon;
  engine::Handle<RewardPlayerPrefab> PlayerReward;
  engine::Handle<RewardBoundsPrefab> CoinsReward, GemsReward, IntensifiersReward;
  engine::Handle<RewardProtectionPrefab> ProtectionReward;
  ENGINE_FIELDS(TitlePosibleRewards, TitleStarters, TitleOtherRewards, TitleGuaranteedRewards,
                TitleCurrentRewards, PosiblePlayersCount, StartersInfo, RewardPlayerContainerPrefab,
                CourtContainer, RewardBlock, NoRewardsWon, PlayerReward, CoinsReward, GemsReward,
                IntensifiersReward, ProtectionReward)
};

// The possible rewards: this week's five players of the week on the court, shown at the star
// level they are won at, and what the current bag can hold. A court position without its
// player of the week is left empty.
class BattleRewards : public ::core::ViewBase {
 public:
  engine::Handle<battles::ObjViewBattleRewards> ObjViewBattleRewards;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewBattleRewards)

  void LoadStatus(const repositories::battles::objects::ObjBattleUserPossibleRewards& rewards);
  // MinRating + StarValue x the level the players of the week are won at.
  static std::int32_t WeekPlayerRating(
      std::int32_t levelToWin, const repositories::playersMarket::objects::ObjMarketConfig& m);
  // The player's figure without its data strip inside `spot` (also the opened bag's player);
  // its data holder, or none without one.
  static engine::Object* InstantiatePlayers(
      engine::Object& spot, std::shared_ptr<repositories::players::objects::ObjPlayer> player);
  // Under the figure's data holder: the player's data card with name, position and stars,
  // without morale or rest.
  static void LoadPlayerData(engine::Object* content,
                             std::shared_ptr<repositories::players::objects::ObjPlayer> player,
                             int position);

 protected:
  void OnEnableView() override;

 private:
  void Texts();
  void SetPositions();
  // One spot per starting position of the court, with that position's player of the week.
  void SetLineUpShades(engine::Object& court,
                       std::span<const repositories::gameOrder::SlotPlace> positions);
  void LoadCurrentBagRewards();

  repositories::battles::objects::ObjBattleUserPossibleRewards _objBattleUserPossibleRewards;
};

}  // namespace Views::battles
