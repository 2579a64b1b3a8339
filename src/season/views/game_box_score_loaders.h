#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/scene_agent_base.h"
#include "engine/scene/handle.h"
#include "season/objects/obj_game_result.h"
#include "team/objects/obj_player.h"
#include "ui_kit/tables/dynamic_scroll.h"

// The two tabs of a game's box score, as components of the screen that shows them: the dashboard
// (quarter table, team comparison, review) and the players' statistics. The box-score screen
// fetches what it shows; the challenge result hands over what it already holds.
namespace Views::regularSeason::boxScore {

using repositories::players::objects::ObjPlayer;
using repositories::regularSeason::objects::ObjGameBoxScore;
using repositories::regularSeason::objects::ObjGameSumary;

// The dashboard, drawn into "Summary", "Comparative" and "Review" below the loader's object.
class LoadSummary : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> SummaryView;
  engine::Handle<engine::Object> ReviewView;
  engine::Handle<engine::Object> ComparisonOfTeamsView;

  // Opens the overlay with one step; draws `summary` at once, or fetches the game's summary
  // first. A failed request leaves the dashboard empty.
  void Load(std::int32_t gameSimulationId, const std::optional<ObjGameSumary>& summary);
  // The quarter table, the comparison rows and the review; then the step is done.
  void LoadGame(const ObjGameSumary& summary);
  // The visitor's text into the row's "Left", the local team's into its "Right".
  void ChangeRow(std::string_view rowName, const std::string& left, const std::string& right);

  // The quarter table drawn last; none before the summary.
  engine::Object* SummaryTable() const { return _summaryTable.Get(); }

 private:
  void LoadGameSummary(const ObjGameSumary& summary);
  void LoadGameTeamsComparison(const ObjGameSumary& summary);
  void HideReviewView(const ObjGameSumary& summary);

  std::int32_t _gameSimulationId = 0;
  engine::Handle<engine::Object> _summaryTable;
  // Answers of an earlier Load are not drawn.
  int _request = 0;
};

// The players' statistics below "BoxScore": one table for the team chosen by its tab.
class LoadBoxScore : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> BoxScore;
  // The box score shown; none until it has arrived, and the team tabs wait for it.
  std::optional<repositories::regularSeason::objects::ObjGameBoxScore> ObjGameBoxScore;

  // Uses `boxScore` at once, or fetches the game's box score first. No table is drawn until a
  // team is chosen, except that an arrival while the statistics are shown draws the home team.
  void Configure(
      std::int32_t gameSimulationId,
      const std::optional<repositories::regularSeason::objects::ObjGameBoxScore>& boxScore);
  // The table of those players, on "DynamicTables" with its overlay.
  void SetBoxScoreTeam(const std::vector<ObjPlayer>& players);
  void ActiveLocalTab();
  void ActiveVisitorTab();
  void DestroyTable();
  // The home or away team's table with its tab marked; nothing before the box score is there.
  void ShowLocalTeam();
  void ShowVisitorTeam();

  // The table drawn last; none while no team is shown.
  ::core::DynamicScroll* Table() const { return _dynamicScroll.Get(); }

 private:
  void LoadGame(const repositories::regularSeason::objects::ObjGameBoxScore& boxScore);
  void FindTabs();

  engine::Handle<engine::Object> _localTab;
  engine::Handle<engine::Object> _visitorTab;
  engine::Handle<::core::DynamicScroll> _dynamicScroll;
  // Answers of an earlier Configure are not shown.
  int _request = 0;
};

// The cells of one player's row: the characteristics' pairs, then the statistics'.
::core::DynamicScroll::RowPairs PlayerRow(const ObjPlayer& player);

}  // namespace Views::regularSeason::boxScore
