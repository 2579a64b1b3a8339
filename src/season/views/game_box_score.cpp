/*
 * Starts loading one match's box score and turns clicks on its tabs and team buttons into calls on
 * the loader. GameBoxScore puts a LoadSummary and a LoadBoxScore on its own object when shown, and
 * the actions look the latter up through the current view on each click instead of keeping a
 * pointer. The match and the menu type are statics, so an opener has to set them before the view
 * is created and shown. BoxScore works apart from the loaders and builds its table straight from
 * the club's roster.
 */
#include "season/views/game_box_score.h"

#include <optional>

#include "app_core/configs/menu.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/tables.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "season/views/game_box_score_loaders.h"
#include "season/views/loading_step.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/tables/dynamic_scroll.h"
#include "ui_kit/ui_links.h"

namespace Views::regularSeason::boxScore {

void GameBoxScore::SetMenu() {
  MenuTabPrimary = MenuType == MenuTypeBattle ? configs::Menu::BattlePrimary()
                                              : configs::Menu::BoxScorePrimary();
  MenuTabSecundary = configs::Menu::BoxScoreSecundary();
}

void GameBoxScore::OnEnableView() {
  // Passing no summary or box score makes each loader request its data by GameSimulationId.
  AddComponent<LoadSummary>()->Load(GameSimulationId, std::nullopt);
  AddComponent<LoadBoxScore>()->Configure(GameSimulationId, std::nullopt);
}

void BoxScore::OnEnableView() {
  ::core::DynamicScroll::Rows rows;
  for (const auto& player : repositories::team::TeamRepository::Instance().GetRoster())
    rows.push_back(::core::DynamicScroll::RowOf(player.PlayerStats.ToKeyString()));
  engine::Object* holder =
      GetObject().FindDeepChild(configs::Prefabs::ScrollTables::ScrollTableParent);
  if (holder == nullptr) {
    engine::LogError("box score: no " +
                     std::string(configs::Prefabs::ScrollTables::ScrollTableParent));
  } else {
    holder->GetOrAddBehaviour<::core::DynamicScroll>()->Load(
        ::core::DynamicScroll::ColumnsOf(configs::Tables::GameBoxScore), rows);
  }
  // Runs even when the holder is missing, so an overlay opened for this screen still closes.
  LoadingStepDone();
}

}  // namespace Views::regularSeason::boxScore

namespace Actions::regularSeason {

namespace {

// Null when there is no current view or its object carries no LoadBoxScore; the callers test for
// that, and the click then has no effect on the tables.
Views::regularSeason::boxScore::LoadBoxScore* CurrentLoader() {
  ::core::ViewBase* view = ::core::links::CurrentView();
  return view != nullptr
             ? view->GetObject().GetBehaviour<Views::regularSeason::boxScore::LoadBoxScore>()
             : nullptr;
}

}  // namespace

void ShowDashboard::ChangeTabAction(const std::string& highlightedButton) {
  HighlightedButton = highlightedButton;
  UpdateCurrentTabStatus();
}

void ShowDashboard::UpdateCurrentTabStatus() {
  RecordTabIndex();
}

void ShowStats::ChangeTabAction(const std::string& highlightedButton) {
  // The tab is recorded first, whether or not a table can be drawn. If the box score has not
  // arrived yet, ShowLocalTeam returns at once and LoadBoxScore::LoadGame draws the table later,
  // provided the statistics are then visible.
  ShowDashboard::ChangeTabAction(highlightedButton);
  GetAllStats();
}

// Choosing the statistics tab goes back to the local team, even if the visitor's table was the
// last one shown.
void ShowStats::GetAllStats() {
  if (auto* loader = CurrentLoader()) loader->ShowLocalTeam();
}

void ShowGameOrderLocalStats::OnClickAction() {
  if (auto* loader = CurrentLoader()) loader->ShowLocalTeam();
}

void ShowGameOrderVisitorStats::OnClickAction() {
  if (auto* loader = CurrentLoader()) loader->ShowVisitorTeam();
}

}  // namespace Actions::regularSeason

ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::boxScore::GameBoxScore,
                          "Views.regularSeason.boxScore.GameBoxScore")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::boxScore::BoxScore,
                          "Views.regularSeason.boxScore.BoxScore")
ENGINE_REGISTER_BEHAVIOUR(Actions::regularSeason::ShowDashboard,
                          "Actions.regularSeason.ShowDashboard")
ENGINE_REGISTER_BEHAVIOUR(Actions::regularSeason::ShowStats, "Actions.regularSeason.ShowStats")
ENGINE_REGISTER_BEHAVIOUR(Actions::regularSeason::ShowPlayByPlay,
                          "Actions.regularSeason.ShowPlayByPlay")
ENGINE_REGISTER_BEHAVIOUR(Actions::regularSeason::ShowGameOrderLocalStats,
                          "Actions.regularSeason.ShowGameOrderLocalStats")
ENGINE_REGISTER_BEHAVIOUR(Actions::regularSeason::ShowGameOrderVisitorStats,
                          "Actions.regularSeason.ShowGameOrderVisitorStats")
