/*
 * Fills the season statistics screens: a ranking for one category at a time, a table of all
 * players' figures and a selector with two labels. The ranking works from _statShown: an arrow's
 * click finds the Stats of the current view, NextLeft or NextRight moves the index, and LoadStat
 * rebuilds rows and title from it. The index reads two parallel arrays, one for the repository's
 * key and one for the title's, so they must keep the same length and order. Enabling a view
 * reports a loading step; changing the category doesn't.
 */
#include "season/views/stats.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "app_core/configs/menu.h"
#include "app_core/configs/tables.h"
#include "engine/behaviour/registry.h"
#include "season/repositories/season_stats_repository.h"
#include "season/views/game_box_score_loaders.h"
#include "season/views/loading_step.h"
#include "ui_kit/loading.h"
#include "ui_kit/tables/dynamic_scroll.h"
#include "ui_kit/ui_links.h"

namespace Views::regularSeason::stats {

namespace {

constexpr int kStatsTab = 4;

void SeasonMenu(core::ViewBase& view) {
  view.MenuTabPrimary = configs::Menu::BoxScorePrimary();
  view.MenuPrimarySelected = kStatsTab;
}

}  // namespace

std::string Stats::FormatAverage(float value) {
  char text[32];
  // Seven significant digits without trailing zeros, whatever the locale: 12.345678 gives
  // "12.34568" and 12.50 gives "12.5".
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
  if (error != std::errc{}) return "0";
  // to_chars writes no terminating null, so the length has to come from end.
  return std::string(text, end);
}

void Stats::OnCreate() {
  SeasonMenu(*this);
}

void Stats::OnEnableView() {
  LoadStat();
  LoadingStepDone();
}

void Stats::NextLeft() {
  // Zero is tested separately because -1 % 5 is -1 in C++, not 4. With five categories, 0 goes to
  // 4 and 3 goes to 2.
  _statShown = _statShown == 0 ? static_cast<int>(_statsToDisplay.size()) - 1 : _statShown - 1;
  LoadStat();
}

void Stats::NextRight() {
  // From the last index, (4 + 1) % 5 gives 0.
  _statShown = (_statShown + 1) % static_cast<int>(_statsToDisplay.size());
  LoadStat();
}

void Stats::LoadStat() {
  using repositories::regularSeason::SeasonStatsRepository;
  const auto ranking =
      SeasonStatsRepository::Instance().GetStatRanking(_statsToDisplay[_statShown]);
  engine::Object* content = StatsContent.Get();
  if (content != nullptr) {
    // The old rows go first, since the new ones are appended to the same parent and would
    // otherwise pile up with each change of category.
    DestroyChildren(content);
    for (std::size_t i = 0; i < ranking.size(); ++i) {
      engine::Object* row = engine::Templates::Instantiate(StatsRow, content);
      auto* texts = row != nullptr ? row->GetBehaviour<stats::StatsRow>() : nullptr;
      // The rank comes from the loop index, so a row that can't be filled leaves a gap and the
      // next leader still shows the right place.
      if (texts == nullptr) continue;
      const auto& leader = ranking[i];
      if (auto* l = texts->Position.Get()) l->SetText("#" + std::to_string(i + 1));
      if (auto* l = texts->PlayerName.Get()) l->SetText(leader.Name);
      if (auto* l = texts->TeamName.Get()) l->SetText(leader.TeamName);
      if (auto* l = texts->StatValue.Get()) l->SetText(FormatAverage(leader.StatAvg));
    }
  }
  if (auto* title = StatText.Get())
    title->SetText(core::links::Translate(_keyStatsText[_statShown], true));
}

void ChangeStatArrow::OnClickAction() {
  core::ViewBase* view = core::links::CurrentView();
  Stats* stats = view != nullptr ? view->GetObject().GetBehaviour<Stats>() : nullptr;
  // A click while the current view has no Stats does nothing.
  if (stats == nullptr) return;
  switch (ArrowType) {
    case Right:
      stats->NextRight();
      break;
    case Left:
      stats->NextLeft();
      break;
    // ArrowType is a plain int field, so it can hold a value other than the two constants.
    default:
      throw std::out_of_range("ChangeStatArrow: arrow type " + std::to_string(ArrowType));
  }
}

void StatsPlayers::OnCreate() {
  SeasonMenu(*this);
}

void StatsPlayers::OnEnableView() {
  using repositories::regularSeason::SeasonStatsRepository;
  core::DynamicScroll::Rows rows;
  // Both the row builder and the column set are those of the box score, so a change to either also
  // shows in this table.
  for (const auto& player : SeasonStatsRepository::Instance().GetPlayersStats())
    rows.push_back(boxScore::PlayerRow(player));
  if (engine::Object* holder = ScrollStats.Get()) {
    holder->GetOrAddBehaviour<core::DynamicScroll>()->Load(
        core::DynamicScroll::ColumnsOf(configs::Tables::GameBoxScore), rows);
  }
  LoadingStepDone();
}

void StatsSelector::OnCreate() {
  SeasonMenu(*this);
}

void StatsSelector::PreOnEnable() {
  auto* view = ObjViewStatsSelector.Get();
  // Without the view object there are no labels to fill, but OnEnableView still reports its
  // loading step.
  if (view == nullptr) return;
  if (auto* l = view->StatsRegularSeason.Get())
    l->SetText(core::links::Translate("regularSeasonStats", true));
  if (auto* l = view->StatsTeam.Get()) l->SetText(core::links::Translate("teamStats", true));
}

void StatsSelector::OnEnableView() {
  LoadingStepDone();
}

}  // namespace Views::regularSeason::stats

ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::stats::StatsRow,
                          "Views.regularSeason.stats.StatsRow")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::stats::Stats, "Views.regularSeason.stats.Stats")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::stats::ChangeStatArrow,
                          "Views.regularSeason.stats.ChangeStatArrow")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::stats::StatsPlayers,
                          "Views.regularSeason.stats.StatsPlayers")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::stats::ObjViewStatsSelector,
                          "Views.regularSeason.stats.ObjViewStatsSelector")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::stats::StatsSelector,
                          "Views.regularSeason.stats.StatsSelector")
