#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app_core/scene_agent_base.h"
#include "challenges/objects/obj_challenge_config.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "team/objects/obj_team_info.h"
#include "training/objects/warm_up_objects.h"
#include "ui_kit/action_base.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/view_base.h"

namespace configs::Team {
struct ComparisonBars {
  // Bar width per point of difference.
  static inline int Factor = 2;
};
}  // namespace configs::Team

// The team comparison block: nine rows of the user's value against the opponent's, each with a
// bar on the leading side. The values live in the row's texts; a warm-up adds its effect to the
// user's text and the row's enhancement.
namespace Views::challenges {

class ObjViewTeamComparison : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::ProgressBar> LeftBar;
  engine::Handle<Views::ProgressBar> RightBar;
  engine::Handle<engine::Label> StatName;
  engine::Handle<engine::Label> LeftScore;
  engine::Handle<engine::Label> RightScore;
  std::int32_t WarmUpEnhance = 0;
  // A row may have none.
  engine::Handle<engine::Label> WarmUpEnhanceText;
  ENGINE_FIELDS(LeftBar, RightBar, StatName, LeftScore, RightScore, WarmUpEnhance,
                WarmUpEnhanceText)
};

class ComparisonBars : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::challenges::ObjViewTeamComparison> ObjViewTeamComparison;
  ENGINE_FIELDS(ObjViewTeamComparison)

  void Load(std::int32_t userValue, std::int32_t opponentValue, std::string_view titleKey);
  // The title, both values, the enhancement kept so far and the bars.
  void LoadTeamComparisonBlock(std::int32_t userValue, std::int32_t opponentValue,
                               std::string_view titleKey);
  // Adds to the user's value and the enhancement; the opponent's value never changes.
  void AddEnhaced(std::int32_t enhancement);

  // Strict: the texts only ever hold what the row wrote.
  static std::int32_t GetScore(const engine::Label* score);
  static void SetScore(engine::Label* score, std::int32_t value);
  static void SetEnhancedText(Views::challenges::ObjViewTeamComparison& row);
  // Left and right widths, clamped to 0..100.
  static std::pair<std::int32_t, std::int32_t> CalcComparisonBar(std::int32_t userValue,
                                                                 std::int32_t opponentValue);
  void CalcComparisonBar(Views::challenges::ObjViewTeamComparison& row, std::int32_t userValue,
                         std::int32_t opponentValue);
  // Loaded against the market's MaxRating / 6 (at least 1).
  static void SetComparisonBar(Views::challenges::ObjViewTeamComparison& row, std::int32_t left,
                               std::int32_t right);
  static std::int32_t CalcComparisonScore(std::int32_t score) { return score; }

 private:
  // The holder set, else the one on the row's own object.
  Views::challenges::ObjViewTeamComparison* Row() const;
};

class ObjViewTeamComparisonPrefab : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> UserTeamName;
  engine::Handle<engine::Label> OpponentTeamName;
  engine::Handle<engine::Label> UserTeamNameQuintet;
  engine::Handle<engine::Label> OpponentTeamNameQuintet;
  engine::Handle<ComparisonBars> FieldThrows;
  engine::Handle<ComparisonBars> TripleThrows;
  engine::Handle<ComparisonBars> FreeThrows;
  engine::Handle<ComparisonBars> OffRebounds;
  engine::Handle<ComparisonBars> DefRebounds;
  engine::Handle<ComparisonBars> Assistances;
  engine::Handle<ComparisonBars> Steals;
  engine::Handle<ComparisonBars> Blockages;
  engine::Handle<ComparisonBars> PowerFaults;
  ENGINE_FIELDS(UserTeamName, OpponentTeamName, UserTeamNameQuintet, OpponentTeamNameQuintet,
                FieldThrows, TripleThrows, FreeThrows, OffRebounds, DefRebounds, Assistances,
                Steals, Blockages, PowerFaults)
};

// One row of the block: its holder, its statistic and its title.
struct ComparisonRow {
  engine::Handle<ComparisonBars> ObjViewTeamComparisonPrefab::*Row;
  std::int32_t repositories::trainings::objects::ObjWarmUpStats::*Stat;
  std::string_view TitleKey;
};

class ManageComparisonBars : public ::core::SceneAgentBase {
 public:
  using Stats = repositories::trainings::objects::ObjWarmUpStats;
  // The nine rows in order.
  static const std::array<ComparisonRow, 9>& Rows();

  engine::Handle<Views::challenges::ObjViewTeamComparisonPrefab> ObjViewTeamComparisonPrefab;
  ENGINE_FIELDS(ObjViewTeamComparisonPrefab)

  // Both names and the nine rows; the enhancements are not reset.
  void InitComparison(const repositories::team::objects::ObjTeamInfo& user,
                      const repositories::team::objects::ObjTeamInfo& opponent);
  // multiplier × the effect on each row.
  void AddWarmUp(const Stats& effect, std::int32_t multiplier);
  void RemoveWarmUp(const Stats& effect) { AddWarmUp(effect, -1); }
  // Any warm-up or intensifier record with a WarmUpConfig.StatsEffect.
  template <class Record>
  requires requires(const Record& r) { r.WarmUpConfig.StatsEffect; }
  void AddWarmUp(const Record& record, std::int32_t multiplier) {
    AddWarmUp(record.WarmUpConfig.StatsEffect, multiplier);
  }
  template <class Record>
  requires requires(const Record& r) { r.WarmUpConfig.StatsEffect; }
  void RemoveWarmUp(const Record& record) { AddWarmUp(record.WarmUpConfig.StatsEffect, -1); }

 private:
  // The holder set, else the one on the block's own object.
  Views::challenges::ObjViewTeamComparisonPrefab* Block() const;
};

class ObjViewQuintentComparisonConfig : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> MyTeamName;
  engine::Handle<engine::Label> EnemyTeamName;
  ENGINE_FIELDS(MyTeamName, EnemyTeamName)
};

class ObjViewPlayerStatsComparison : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::ProgressBar> MyInside, MyOutside, MyHandle, MyDefense, MyRebounds;
  engine::Handle<Views::ProgressBar> EnemyInside, EnemyOutside, EnemyHandle, EnemyDefense,
      EnemyRebounds;
  ENGINE_FIELDS(MyInside, MyOutside, MyHandle, MyDefense, MyRebounds, EnemyInside, EnemyOutside,
                EnemyHandle, EnemyDefense, EnemyRebounds)
};

// Filled by no code.
struct ObjPlayersComparisonStats : ::core::ObjBase {
  bool MyInsideBetter = false, MyOutsideBetter = false, MyHandleBetter = false,
       MyDefenseBetter = false, MyReboundBetter = false;
  std::int32_t InsideValue = 0, OutsideValue = 0, HandleValue = 0, DefenseValue = 0,
               ReboundValue = 0;
  OBJ_FIELDS(::core::ObjBase, MyInsideBetter, MyOutsideBetter, MyHandleBetter, MyDefenseBetter,
             MyReboundBetter, InsideValue, OutsideValue, HandleValue, DefenseValue, ReboundValue)
};

class LoadStartersComparison : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::challenges::ObjViewQuintentComparisonConfig> ObjViewQuintetComparison;
  ENGINE_FIELDS(ObjViewQuintetComparison)

  void HandleStarters(const repositories::challenges::objects::ObjChallengeConfig& config);
  void Load(const repositories::challenges::objects::ObjChallengeConfig& config) {
    HandleStarters(config);
  }
};

class TeamComparison : public ::core::PrefabBase {};
class QuintetComparison : public ::core::PrefabBase {};

}  // namespace Views::challenges

namespace Actions::challenge {

// The comparison's information pop-up.
class ShowComparisonInfoPopUp : public ::core::ActionBase {
 protected:
  void OnClickAction() override;
};

}  // namespace Actions::challenge
