#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/object.h"
#include "engine/ui/components.h"
#include "season/objects/obj_date_game.h"
#include "ui_kit/view_base.h"

namespace Views::regularSeason {

// Fills the match rows of my matches and the day schedule, and gives them their buttons.
class SetupMatchTables : public ::core::SceneAgentBase {
 public:
  using ObjDateGame = repositories::scheduler::objects::ObjDateGame;

  // Raises when the match's date text has no ", " to split at.
  void FillMatchParameters(engine::Object& row, const ObjDateGame& match);
  // A played match: the whole row opens its box score.
  void SetGoBoxScoreAction(engine::Object& row, const ObjDateGame& match);
  // The club's match still to play: the whole row opens its match settings.
  void SetGoRegSeasonGameOrderAction(engine::Object& row, const ObjDateGame& match);
  void ShowWarningText(engine::Object* warning);
  void CheckMatchStatus(engine::Label* status, engine::Label* homeScore, engine::Label* awayScore,
                        const ObjDateGame& match);
  void ApplyColourByMatchResult(engine::Label* status, const ObjDateGame& match,
                                engine::Label* homeScore, engine::Label* awayScore);
  static std::pair<std::string, std::string> SplitDateTime(const std::string& text);
  // A row of the template registry under `parent`, named as its template; none without either.
  static engine::Object* NewRow(std::string_view templateName, engine::Object* parent);
  static void CheckNullAndApplyValue(engine::Object* element, const std::string& text);
};

}  // namespace Views::regularSeason
