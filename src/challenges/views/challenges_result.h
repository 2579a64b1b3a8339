#pragma once

#include <optional>
#include <string>

#include "app_core/configs/config_types.h"
#include "challenges/objects/obj_challenge_config.h"
#include "challenges/views/challenges_config_base.h"
#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "season/objects/obj_game_result.h"
#include "ui_kit/buttons/custom_border.h"
#include "ui_kit/view_base.h"

// The challenge result: who won and the score, the goals, costs and first reward, the consumed
// warm-ups and intensifiers, the way on by the match type, and the match's dashboard and box
// score on the other two tabs. Its openers set the result and the box score first; no box score
// (its request failed) leaves the box-score tab empty.
namespace core::buttons {
class CustomButton;
}  // namespace core::buttons

namespace Views::challenges {

class ObjViewChallengeResult : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> ScrollResult, ScrollDashboard, ScrollBoxScore;
  engine::TemplateRef WarmUpsPanelResult;
  engine::Handle<engine::Object> InfoContainer, Content, ResultPanel, ContinueButtonContainer,
      WarmUpsPanel, DynamicTables;
  engine::Handle<::core::borders::CustomBorder> ResultPanelCustomBorder;
  engine::Handle<engine::Object> ChallengeGoalRectTransform, LeftListRectTransform,
      RightListRectTransform;
  engine::Handle<engine::Label> ChallengeResultText, MyTeamScore, EnemyTeamScore, VersusText;
  ENGINE_FIELDS(ScrollResult, ScrollDashboard, ScrollBoxScore, WarmUpsPanelResult, InfoContainer,
                Content, ResultPanel, ContinueButtonContainer, WarmUpsPanel, DynamicTables,
                ResultPanelCustomBorder, ChallengeGoalRectTransform, LeftListRectTransform,
                RightListRectTransform, ChallengeResultText, MyTeamScore, EnemyTeamScore,
                VersusText)
};

class ObjViewUsedWarmUp : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Image> IconImage, BackgroundColorImage;
  engine::Handle<engine::Label> Name, UsedAmount;
  ENGINE_FIELDS(IconImage, BackgroundColorImage, Name, UsedAmount)
};

// The result's blocks, filled as the set-ups fill theirs but from the simulated match.
class LoadGoalsResult : public LoadGoals {
 public:
  void Setup(const repositories::challenges::objects::ObjChallengeSimulated& result,
             engine::Object& parent);

 private:
  repositories::challenges::objects::ObjChallengeSimulated _objChallengeSimulated;
};

class LoadCostsResult : public LoadCosts {
 public:
  void Setup(const repositories::challenges::objects::ObjChallengeSimulated& result,
             engine::Object& parent);

 private:
  repositories::challenges::objects::ObjChallengeSimulated _objChallengeSimulated;
};

class LoadRewardsResult : public LoadRewards {
 public:
  void Setup(const repositories::challenges::objects::ObjChallengeSimulated& result,
             engine::Object& parent);

 private:
  repositories::challenges::objects::ObjChallengeSimulated _objChallengeSimulated;
};

class ChallengesResult : public ::core::ViewBase {
 public:
  static inline repositories::challenges::objects::ObjChallengeSimulated ObjChallengeSimulated;
  static inline std::optional<repositories::regularSeason::objects::ObjGameBoxScore>
      ObjGameBoxScore;

  engine::Handle<challenges::ObjViewChallengeResult> ObjViewChallengeResult;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewChallengeResult)

  // The continue button of a result type: its text key and the scene it leads to.
  struct ContinueShown {
    std::string TextKey;
    std::string Scene;
    bool WithPrice = false;
  };
  static ContinueShown ContinueOf(const std::string& type);
  static bool IsIntensifier(const std::string& code);

 protected:
  void OnCreate() override;
  void OnEnableView() override;

 private:
  void Load();
  void LoadBoxScoreTabs();
  void TranslateDashboardTitles();
  void SetResultPanelState();
  void SetResultColors(bool won);
  void SetupGoalsBlock();
  void ShowWarmUpsUsed();
  void LoadWarmUps();
  void DisableWarmUpsPanel();
  // The sheet of an item's icon: the intensifiers' for an intensifier, else the warm-ups'.
  static std::string SelectSpriteToLoad(const std::string& code);
  static void SetButtonBackground(ObjViewUsedWarmUp& used, bool intensifier);
  void SetupContinueButton();
  // The priced search for another team; a one-player result's way back to the map; a
  // revenge's way to the history.
  static void SetChallengeSearchButton(engine::Object& host, const std::string& text,
                                       const std::string& scene);
  static void SetOnePlayerButton(::core::buttons::CustomButton& button);
  static void SetRevengeButton(::core::buttons::CustomButton& button);
  void SetInfoButton();
};

}  // namespace Views::challenges
