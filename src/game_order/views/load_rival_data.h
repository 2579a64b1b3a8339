#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "challenges/objects/obj_challenge_config.h"
#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "game_order/views/game_order_view.h"
#include "game_order/views/match_settings.h"
#include "team/objects/obj_team_info.h"
#include "ui_kit/progress/progress_bar.h"

namespace Views::matchSettings {

class ObjViewBestPlayer : public core::ObjViewBase {
 public:
  engine::Handle<engine::Label> BestPlayerName, BestPlayerText, BestPlayerPositionText,
      BestPlayerRating;
  engine::Handle<engine::Object> BestPlayerCircle;
  engine::Handle<engine::Image> BestPlayerPosition;
  engine::Handle<::Views::ProgressStars2> BestPlayerLoaderStars2;
  ENGINE_FIELDS(BestPlayerName, BestPlayerText, BestPlayerPositionText, BestPlayerRating,
                BestPlayerCircle, BestPlayerPosition, BestPlayerLoaderStars2)
};

class ObjViewRivalCharacteristics : public core::ObjViewBase {
 public:
  engine::Handle<engine::Label> Characteristic1, Characteristic2, Characteristic3;
  ENGINE_FIELDS(Characteristic1, Characteristic2, Characteristic3)
};

// One condition row: the number shown, the treat-all button or the all-fine mark.
class ObjViewCondition : public core::ObjViewBase {
 public:
  engine::Handle<engine::Object> ButtonContainer;
  engine::Handle<engine::Object> Check;
  engine::Handle<engine::Label> ConditionName, ConditionStatus, ConditionNumber, ButtonBottomText;
  ENGINE_FIELDS(ButtonContainer, Check, ConditionName, ConditionStatus, ConditionNumber,
                ButtonBottomText)
};

class ObjViewConditionsRival : public core::ObjViewBase {
 public:
  engine::Handle<Views::gameOrder::GameOrderView> GameOrderView;
  engine::Handle<engine::Label> TeamStatusTitle;
  engine::Handle<Views::matchSettings::ObjViewCondition> Injuries, Morales, Rests;
  ENGINE_FIELDS(GameOrderView, TeamStatusTitle, Injuries, Morales, Rests)
};

// The user's own line-up condition on the rival step, with a treat-all button per row.
class LoadRivalDataConditions : public core::SceneAgentBase {
 public:
  void Run(std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig> config,
           ObjViewConditionsRival* block);
  void LoadConditions();
  // The three rows: the number shown, and the treat-all button or the check.
  void SetInjuries();
  void SetMorale();
  void SetRests();
  const std::vector<std::int32_t>& LineUpPlayersIds() const { return _lineUpPlayersIdsList; }
  // Spends the row's kind on the line-up; the row turns perfect only once every answer is in.
  // Treats the row's kind on the whole line-up; `work` is released once every answer is in.
  void ApplyRow(std::string_view kind, core::ActionBase::Work work = {});
  // A row with nothing to treat shows its check instead of its button and bottom text.
  static void SetConditionAsPerfect(ObjViewCondition& row);
  static void SetConditionNoPerfect(ObjViewCondition& row);
  // The header's counts and held items again from the server, after items were spent.
  static void RefreshData();

 protected:
  void OnEnable() override;
  void OnDisable() override { _viewLoaded = true; }

 private:
  void GetLineUpPlayersIds();
  void SetRow(std::size_t row);
  std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig> _objChallengeConfig;
  engine::Handle<Views::matchSettings::ObjViewConditionsRival> _objViewConditionsRival;
  std::vector<std::int32_t> _lineUpPlayersIdsList;
  bool _viewLoaded = false;
};

class ObjViewMatchSettingsRival : public core::ObjViewBase {
 public:
  engine::Handle<engine::Label> Reward, RewardExplanation, RewardsValue, NextRival,
      RivalStrenghText, RivalWeaknessText, TeamRating, PlayerRating;
  engine::Handle<engine::Object> RewardTitle;
  engine::Handle<engine::Object> RewardContent;
  // The team-versus block; its "DaysResultContent" is the recent-results strip.
  engine::Handle<engine::Object> NextRivalSummary;
  engine::Handle<Views::matchSettings::ObjViewBestPlayer> ObjViewBestPlayer;
  engine::Handle<Views::matchSettings::ObjViewRivalCharacteristics> RivalStrengths;
  engine::Handle<Views::matchSettings::ObjViewRivalCharacteristics> RivalWeakness;
  engine::Handle<Views::matchSettings::ObjViewConditionsRival> ObjViewConditionsRival;
  ENGINE_FIELDS(Reward, RewardExplanation, RewardsValue, NextRival, RivalStrenghText,
                RivalWeaknessText, TeamRating, PlayerRating, RewardTitle, RewardContent,
                NextRivalSummary, ObjViewBestPlayer, RivalStrengths, RivalWeakness,
                ObjViewConditionsRival)
};

// The rival step: the opponent, its best player, the reward and its strongest and weakest
// statistics, redrawn on every showing.
class LoadRivalData : public LoadMatchBase {
 public:
  engine::Handle<Views::matchSettings::ObjViewMatchSettingsRival> ObjViewMatchSettingsRival;
  ENGINE_FIELDS_WITH_BASE(LoadMatchBase, ObjViewMatchSettingsRival)

  struct Statistic {
    std::string_view Key;
    std::int32_t Value;
  };
  // The ten statistics in table order.
  static std::vector<Statistic> Statistics(
      const repositories::gameOrder::objects::ObjLineUpGeneralStats& stats);
  // The three largest (strengths) or smallest; equal values keep table order.
  static std::array<std::string_view, 3> Strongest(std::vector<Statistic> stats);
  static std::array<std::string_view, 3> Weakest(std::vector<Statistic> stats);

  LoadTabMatchSettingsBase* LoadTab() override;
  void Run(std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig> config);
  engine::Object* RecentResultsStrip() const;

 private:
  void LoadTeamStatus();
  void LoadTeamVsInfo();
  void LoadBestPlayerInfo();
  void Rewards();
  void Strengths();
  void Weaknesses();
  void Texts();

  std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig> _objChallengeConfig;
};

class ObjViewLineUpRival : public core::ObjViewBase {
 public:
  engine::TemplateRef SlotLineUp;
  engine::Handle<engine::Object> CourtContainer;
  engine::Handle<engine::Object> BenchContainer;
  engine::Handle<engine::Label> LineUpRivalText, ShowLineUpRivalText, ShowLineUpText;
  ENGINE_FIELDS(SlotLineUp, CourtContainer, BenchContainer, LineUpRivalText, ShowLineUpRivalText,
                ShowLineUpText)
};

class ObjViewSlotLineUpRival : public core::ObjViewBase {
 public:
  engine::Handle<engine::Object> PlayerDataPrefab;
  ENGINE_FIELDS(PlayerDataPrefab)
};

// The opponent's line-up on a court, filled once.
class LoadMatchLineUpRival : public core::SceneAgentBase {
 public:
  engine::Handle<Views::matchSettings::ObjViewLineUpRival> ObjViewLineUpRival;
  repositories::team::objects::ObjTeamInfo OpponentTeam;
  ENGINE_FIELDS(ObjViewLineUpRival)

  void Load();
  // The opponent's player id of a slot: starters first, then bench; 0 for none.
  static std::int32_t GetPlayer(const repositories::gameOrder::objects::ObjGameOrder& order,
                                int slot);

 private:
  bool _isLoaded = false;
};

}  // namespace Views::matchSettings

namespace Actions::matchSettings {

// A condition row's treat-all button.
class ApplyRivalConditions : public core::ActionBase {
 public:
  ApplyRivalConditions() { SingleFlight = true; }
  std::string Kind;
  engine::Handle<Views::matchSettings::LoadRivalDataConditions> Conditions;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, Kind, Conditions)

 protected:
  void OnClickAction() override {
    if (auto* c = Conditions.Get()) c->ApplyRow(Kind, HoldWork());
  }
};

}  // namespace Actions::matchSettings
