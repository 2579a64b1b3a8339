#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/configs/config_types.h"
#include "challenges/objects/obj_challenge_config.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/team_shield.h"
#include "ui_kit/view_base.h"

// How a battle ended: both teams, won or lost by the "PPP" line, the battle points of the eleven
// statistic lines, their sum, the multiplier and the total, the coins, and two buttons. A missing
// line shows "0" in red and a missing "PPP" line counts as lost.
namespace Views::battles {

class ObjViewBattleResult : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Image> AwayColor, LocalColor;
  engine::Handle<engine::Object> HeadCenterWinned, HeadCenterLost;
  engine::Handle<engine::Label> Winned, Lost;
  engine::Handle<::core::ShieldLoader> AwayShield, LocalShield;
  engine::Handle<engine::Label> AwayScore, LocalScore, StatsPoints, MatchResultText;
  engine::Handle<engine::Label> MatchResultPoints, MatchResultPts;
  engine::Handle<engine::Label> FieldThrowsText, FieldThrowsPoints, FieldThrowsPts;
  engine::Handle<engine::Label> DefRebText, DefRebPoints, DefRebPts;
  engine::Handle<engine::Label> ThreeThrowsText, ThreeThrowsPoints, ThreeThrowsPts;
  engine::Handle<engine::Label> StealsText, StealsPoints, StealsPts;
  engine::Handle<engine::Label> FreeThrowsText, FreeThrowsPoints, FreeThrowsPts;
  engine::Handle<engine::Label> BlocksText, BlocksPoints, BlocksPts;
  engine::Handle<engine::Label> AstText, AstPoints, AstPts;
  engine::Handle<engine::Label> LosesText, LosesPoints, LosesPts;
  engine::Handle<engine::Label> OfRebText, OfRebPoints, OfRebPts;
  engine::Handle<engine::Label> FaultsText, FaultsPoints, FaultsPts;
  engine::Handle<engine::Label> SummaryText, RewardText, PointsText, PointsPoints, PointsPts;
  engine::Handle<engine::Label> MultiplierText, MultiplierPoints;
  engine::Handle<engine::Label> BattlePointsText, BattlePointsPoints, BattlePointsPts;
  engine::Handle<engine::Label> CoinsText, CoinsValue, BagText;
  engine::Handle<::core::buttons::CustomButton> BtnStats, BtnNextBattle;
  ENGINE_FIELDS(AwayColor, LocalColor, HeadCenterWinned, HeadCenterLost, Winned, Lost, AwayShield,
                LocalShield, AwayScore, LocalScore, StatsPoints, MatchResultText, MatchResultPoints,
                MatchResultPts, FieldThrowsText, FieldThrowsPoints, FieldThrowsPts, DefRebText,
                DefRebPoints, DefRebPts, ThreeThrowsText, ThreeThrowsPoints, ThreeThrowsPts,
                StealsText, StealsPoints, StealsPts, FreeThrowsText, FreeThrowsPoints,
                FreeThrowsPts, BlocksText, BlocksPoints, BlocksPts, AstText, AstPoints, AstPts,
                LosesText, LosesPoints, LosesPts, OfRebText, OfRebPoints, OfRebPts, FaultsText,
                FaultsPoints, FaultsPts, SummaryText, RewardText, PointsText, PointsPoints,
                PointsPts, MultiplierText, MultiplierPoints, BattlePointsText, BattlePointsPoints,
                BattlePointsPts, CoinsText, CoinsValue, BagText, BtnStats, BtnNextBattle)
};

class BattleResult : public ::core::ViewBase {
 public:
  static inline repositories::challenges::objects::ObjChallengeSimulated ObjChallengeSimulated;
  // The line types in the order they are shown.
  static const std::vector<std::string_view>& LineOrder();

  struct LineShown {
    std::string Text;
    configs::Rgba8 Colour;
  };
  struct SummaryShown {
    std::int32_t Sum = 0;
    std::string Multiplier;
    std::int32_t Total = 0;
  };
  // "+n" in GreenGameWon above 0, the number in Red otherwise; "0" in Red for a missing line.
  static LineShown LineOf(const std::vector<repositories::challenges::objects::ObjReward>& lines,
                          std::string_view type);
  // "PPP" done; a missing line is not won.
  static bool IsWon(const std::vector<repositories::challenges::objects::ObjReward>& lines);
  // A sum above 0 is multiplied ("x" + multiplier); otherwise "-" and the sum.
  static SummaryShown SummaryOf(
      const std::vector<repositories::challenges::objects::ObjReward>& lines,
      std::int32_t multiplier);

  engine::Handle<battles::ObjViewBattleResult> ObjViewBattleResult;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewBattleResult)

 protected:
  void OnEnableView() override;
  virtual void LoadPoints();
  // Both teams, the won or lost title and the line titles: the parts a screen built on this one
  // may show alone.
  void LoadTems();
  void SetResult();
  void SetPointsTexts();

 private:
  void LoadSummaryPoints();
  void LoadButtons();
};

// The battle result with the bag's points named.
class LootResult : public BattleResult {
 protected:
  void OnEnableView() override;
};

}  // namespace Views::battles
