#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app_core/obj_base.h"
#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "season/objects/obj_game_result.h"

// The few sentences with a tick or a cross that tell how the club did in one game, laid out under
// "ReviewInfo".
namespace Views::regularSeason {

using repositories::regularSeason::objects::ObjGameSumary;

struct ObjScoreInfo : ::core::ObjBase {
  std::string PositiveText;
  std::string NegativeText;
  float TotalLocalValue = 0;
  float TotalAwayValue = 0;
  float FixedValueHigh = 0;
  float FixedValueLow = 0;
  bool DefaultPositive = true;
  OBJ_FIELDS(::core::ObjBase, PositiveText, NegativeText, TotalLocalValue, TotalAwayValue,
             FixedValueHigh, FixedValueLow, DefaultPositive)
};

// The key of one sentence and whether it is good news; "NOMESSAGE" makes no line.
struct ReviewLine {
  std::string Key;
  bool Positive = false;
  bool operator==(const ReviewLine&) const = default;
};

class MatchReviewFiller : public ::core::SceneAgentBase {
 public:
  static constexpr const char* NoMessage = "NOMESSAGE";

  engine::Handle<engine::Object> ReviewContent;
  ENGINE_FIELDS(ReviewContent)

  // Without a summary the club's side comes from its played match of that id, and the summary
  // is fetched; an unknown id builds no review.
  void FillMatchReviewList(std::int32_t gameId, const ObjGameSumary* summary);
  void StoreBoxScoreData(const ObjGameSumary& summary);
  void CalculateReviewMessages();
  void ShowTexts(const std::vector<ReviewLine>& lines);

  // The nine candidate lines in order: the result, then the eight comparisons.
  static std::vector<ReviewLine> ReviewLines(const ObjGameSumary& summary, bool amILocalTeam);
  static ReviewLine GetScoreDifferenceMessage(const ObjGameSumary& summary, bool victory);
  static bool CalculateVictoryOrDefeat(const ObjGameSumary& summary, bool amILocalTeam);
  static ReviewLine SelectMessageToDisplayOppositeConditions(const ObjScoreInfo& info,
                                                             bool amILocalTeam);
  static ReviewLine SelectMessageToDisplayDualCondition(const ObjScoreInfo& info,
                                                        bool amILocalTeam);
  static ReviewLine SelectMessageToDisplaySingleCondition(const ObjScoreInfo& info,
                                                          bool amILocalTeam);

 protected:
  void OnDestroy() override;

 private:
  bool _amILocalTeam = false;
  ObjGameSumary _gameSummaryInfo;
  std::vector<engine::Handle<engine::Object>> _reviewTexts;
};

// The review area of a result block and the object carrying its box-score button.
class ObjViewGameReview : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> ReviewTextsContent;
  engine::Handle<engine::Object> BtnGoBoxScore;
  ENGINE_FIELDS(ReviewTextsContent, BtnGoBoxScore)

  // The scores and sides of the club's last played match; raises like GetLastPlayedMatch.
  repositories::regularSeason::objects::ObjMatchReview Setup();
  static void FillObject(repositories::regularSeason::objects::ObjMatchReview& review);
};

}  // namespace Views::regularSeason
