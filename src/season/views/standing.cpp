/*
 * Fills two tables, the current league standing and the club's past seasons. Each OnEnableView
 * reads its records from StandingRepository into the screen's own list, turns them into rows of
 * key and text pairs, adds the texts that need a special format and passes the rows to a
 * DynamicScroll with a configured column set. The callbacks that style the cells are set before
 * Load, and they hold their own data instead of pointing at the screen. The loading step is
 * reported at the end even when no table was found.
 */
#include "season/views/standing.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/configs/menu.h"
#include "app_core/configs/tables.h"
#include "app_core/language/language.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "season/configs/standing.h"
#include "season/views/loading_step.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/tables/dynamic_scroll.h"
#include "ui_kit/ui_links.h"

namespace Views::standing {
namespace {

constexpr int kStandingTab = 3;

void AddMark(engine::Object& cell, configs::Rgba8 colour) {
  engine::Object* mark =
      engine::Templates::Instantiate(core::links::RegistryTemplate("Award"), &cell);
  // Without the template the cell simply stays unmarked; the table itself is unaffected.
  if (mark == nullptr) return;
  auto rect = engine::RectTransform::Of(*mark);
  rect.SetAnchors(configs::Standing::AnchorMin, configs::Standing::AnchorMax);
  rect.SetOffsetMin(configs::Standing::OffsetMin);
  rect.SetOffsetMax(configs::Standing::OffsetMax);
  if (auto* image = mark->GetBehaviour<engine::Image>())
    image->color = core::utilities::ColorHelper::ToColor(colour);
}

// Replaces the text where the key is already present, so the pair keeps its place and the row
// doesn't carry the same key twice; otherwise the pair is appended.
void SetPair(core::DynamicScroll::RowPairs& row, const std::string& key, std::string text) {
  for (auto& [k, v] : row) {
    if (k == key) {
      v = std::move(text);
      return;
    }
  }
  row.emplace_back(key, std::move(text));
}

// Gives null when the view or its host object is missing, so callers test one pointer. The
// component is reused if the host already has it, and the historical view fits too because it
// derives from ObjViewStanding.
core::DynamicScroll* TableOn(ObjViewStanding* view) {
  engine::Object* host = view != nullptr ? view->DynamicTables.Get() : nullptr;
  return host != nullptr ? host->GetOrAddBehaviour<core::DynamicScroll>() : nullptr;
}

}  // namespace

std::string Standing::TeamNameText(const repositories::standings::objects::ObjStanding& row) {
  return std::to_string(row.Position) + "- " + row.TeamName;
}

std::string Standing::Last10Text(const repositories::standings::objects::ObjStanding& row) {
  return std::to_string(row.Last10Wins) + "-" + std::to_string(row.Last10Lost);
}

std::string Standing::PctText(float pct) {
  char text[32];
  // 0.66667 becomes "0.667" and 0.5 becomes "0.500". The size argument bounds the write: a huge
  // value is cut at 31 characters instead of running past the buffer.
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(pct));
  return text;
}

void Standing::OnCreate() {
  MenuTabPrimary = configs::Menu::BoxScorePrimary();
  MenuPrimarySelected = kStandingTab;
}

void Standing::OnEnableView() {
  _seasonStanding =
      repositories::standings::StandingRepository::Instance().GetRegularSeasonStanding();
  const std::int32_t myTeam = repositories::team::TeamRepository::Instance().GetTeamId();
  // Reset on each pass, since the index found last time may belong to another club in the new
  // list. The first record with the club's id wins.
  _myTeamRowPosition = -1;
  core::DynamicScroll::Rows rows;
  for (std::size_t i = 0; i < _seasonStanding.size(); ++i) {
    auto& standing = _seasonStanding[i];
    if (_myTeamRowPosition < 0 && standing.TeamId == myTeam)
      _myTeamRowPosition = static_cast<int>(i);
    // Both texts must be in place before ToKeyString turns the record into a row. The name is
    // overwritten in the list just read; a second pass over the same records would give "3- 3-
    // Rivertown".
    standing.TeamName = TeamNameText(standing);
    standing.Last10 = Last10Text(standing);
    auto row = core::DynamicScroll::RowOf(standing.ToKeyString());
    SetPair(row, "Pct", PctText(standing.Pct));
    rows.push_back(std::move(row));
  }
  core::DynamicScroll* table = TableOn(ObjViewStanding.Get());
  if (table != nullptr) {
    // A local copy lets the callback hold the number itself rather than the screen, which it might
    // outlive.
    const int mine = _myTeamRowPosition;
    table->SetCustomizeActionToText([mine](int column, int row, const std::string&,
                                           engine::Label& text) {
      if (row == mine)
        text.color =
            core::utilities::ColorHelper::ToColor(configs::Colors::StandingAwards::Promoted);
      // The first column is recognised by its index, so the padding here and the marks below go to
      // whatever column the table's configuration puts first.
      if (column != 0) return;
      // The cells are placed by their column's layout, so the margins are the column's padding,
      // clear of the award mark.
      text.wrap = true;
      engine::Object* cells = text.GetObject().Parent();
      auto* group = cells != nullptr ? cells->GetBehaviour<engine::VerticalLayoutGroup>() : nullptr;
      if (group != nullptr) {
        group->padding.Set(&engine::Padding::left, 20);
        group->padding.Set(&engine::Padding::right, 10);
      }
    });
    // The callback can run after this method has returned, so it shares ownership of the list. The
    // awards are pushed in the order of the rows, which is what lets a row's index pick its award.
    auto awards =
        std::make_shared<std::vector<repositories::standings::objects::ObjPositionAwards>>();
    for (const auto& s : _seasonStanding) awards->push_back(s.PositionAwards);
    table->SetCustomizeActionToRowForColumn(
        [awards](int column, int row, const std::string&, engine::Object& cell) {
          if (column != 0 || row < 0 || row >= static_cast<int>(awards->size())) return;
          const auto& a = (*awards)[row];
          using Colours = configs::Colors::StandingAwards;
          // Promotion stands alone because of the early return. The two tests after it are
          // independent, so a relegated row with a coin award gets both marks.
          if (a.IsPromoted) {
            AddMark(cell, Colours::Promoted);
            return;
          }
          if (a.HasCoinsAward) AddMark(cell, Colours::CoinsAward);
          if (a.IsRelegated) AddMark(cell, Colours::Relegated);
        });
    table->Load(core::DynamicScroll::ColumnsOf(configs::Tables::Standing), rows);
  }
  Views::regularSeason::LoadingStepDone();
}

void StandingHistorical::OnCreate() {
  MenuTabPrimary = configs::Menu::BoxScorePrimary();
  MenuPrimarySelected = 0;
}

void StandingHistorical::OnEnableView() {
  _seasonStanding = repositories::standings::StandingRepository::Instance().GetStandingHistorical();
  auto& language = core::Language::Language::Instance();
  core::DynamicScroll::Rows rows;
  for (const auto& season : _seasonStanding) {
    auto row = core::DynamicScroll::RowOf(season.ToKeyString());
    char date[32];
    // 9 May 2024 reads "2024 / 05 / 09"; the zero padding keeps all the dates equally wide.
    std::snprintf(date, sizeof date, "%04d / %02d / %02d", season.EndDate.Year(),
                  season.EndDate.Month(), season.EndDate.Day());
    // These three keys are appended without a search, so ToKeyString must not yield them as well,
    // or the row would hold them twice.
    row.emplace_back("DateFormated", date);
    row.emplace_back("SeasonNumber", "Nº" + std::to_string(season.Season));
    row.emplace_back("PositionNumber",
                     std::to_string(season.Position) + language.GetOrderString(season.Position));
    rows.push_back(std::move(row));
  }
  if (core::DynamicScroll* table = TableOn(ObjViewStanding.Get())) {
    table->SetEmptyText("seasonsHistoryNoData");
    // The ordinal suffix is raised with markup.
    table->SetCustomizeActionToText([](int, int, const std::string& key, engine::Label& text) {
      // Tested by key rather than column index, so the columns can be reordered in the
      // configuration without touching this.
      if (key == "PositionNumber") text.richText = true;
    });
    table->Load(core::DynamicScroll::ColumnsOf(configs::Tables::StandingHistorical), rows);
  }
  Views::regularSeason::LoadingStepDone();
}

}  // namespace Views::standing

// StandingHistorical is registered without the namespace prefix that the other three carry, so its
// text must be used exactly as it stands wherever the behaviour is named.
ENGINE_REGISTER_BEHAVIOUR(Views::standing::ObjViewStanding, "Views.standing.ObjViewStanding")
ENGINE_REGISTER_BEHAVIOUR(Views::standing::ObjViewStandingHistorical,
                          "Views.standing.ObjViewStandingHistorical")
ENGINE_REGISTER_BEHAVIOUR(Views::standing::Standing, "Views.standing.Standing")
ENGINE_REGISTER_BEHAVIOUR(Views::standing::StandingHistorical, "StandingHistorical")
