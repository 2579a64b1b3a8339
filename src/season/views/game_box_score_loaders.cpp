/*
 * Fetches or accepts one game's summary and box score and draws them into objects found by name
 * below the loader's own object. LoadSummary draws the quarter table, comparison and review in one
 * pass and then completes the loading step. LoadBoxScore keeps the data it receives and builds a
 * new player table whenever a team is chosen. Both number their requests, so an answer overtaken
 * by a later call is dropped. A missing summary view, comparison row or table holder is logged and
 * its part skipped.
 */
#include "season/views/game_box_score_loaders.h"

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/tables.h"
#include "app_core/configs/view_names.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/ui/components.h"
#include "season/box_score/summary_table.h"
#include "season/repositories/game_simulation_repository.h"
#include "season/review/match_review_filler.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/ui_links.h"

namespace Views::regularSeason::boxScore {

namespace {

using Names = configs::ViewNames::GameBoxScore;
using Rows = Names::TeamComparison;
using Cells = configs::Prefabs::SummaryTableOt3;
using repositories::regularSeason::GameSimulationRepository;

void Write(engine::Object* root, std::string_view name, const std::string& text) {
  engine::Object* cell = root != nullptr ? root->FindDeepChild(name) : nullptr;
  if (engine::Label* label = ::core::LabelOf(cell)) label->SetText(text);
}

void Colour(engine::Object* root, std::string_view name, configs::Rgba8 colour) {
  engine::Object* cell = root != nullptr ? root->FindDeepChild(name) : nullptr;
  if (engine::Label* label = ::core::LabelOf(cell))
    label->color = ::core::utilities::ColorHelper::ToColor(colour);
}

void Tint(engine::Object* root, std::string_view name, configs::Rgba8 colour) {
  engine::Object* o = root != nullptr ? root->FindDeepChild(name) : nullptr;
  if (auto* image = o != nullptr ? o->GetBehaviour<engine::Image>() : nullptr)
    image->color = ::core::utilities::ColorHelper::ToColor(colour);
}

// The value is taken as a whole percentage and not scaled: 47 becomes "47%".
std::string Percent(std::int32_t value) {
  return std::to_string(value) + "%";
}

// Passes a null root on as null, so lookups can be chained: FindTabs searches a selector that may
// itself not have been found.
engine::Object* Find(engine::Object* root, std::string_view name) {
  return root != nullptr ? root->FindDeepChild(name) : nullptr;
}

}  // namespace

::core::DynamicScroll::RowPairs PlayerRow(const ObjPlayer& player) {
  ::core::DynamicScroll::RowPairs row =
      ::core::DynamicScroll::RowOf(player.PlayerCharacteristics.ToKeyString());
  const auto stats = ::core::DynamicScroll::RowOf(player.PlayerStats.ToKeyString());
  // The pairs are appended, not merged: 3 characteristics and 5 statistics make a row of 8, and a
  // key present in both would appear twice.
  row.insert(row.end(), stats.begin(), stats.end());
  return row;
}

void LoadSummary::Load(std::int32_t gameSimulationId, const std::optional<ObjGameSumary>& summary) {
  ::core::Loading::Open(1);
  ::core::Loading::SetSteps(1);
  SummaryView = GetObject().FindDeepChild(Names::Summary::Name);
  ReviewView = GetObject().FindDeepChild(Names::Review::Name);
  ComparisonOfTeamsView = GetObject().FindDeepChild(Rows::Name);
  _gameSimulationId = gameSimulationId;
  // Raised even when a summary is handed over, so a fetch still under way from an earlier call
  // cannot draw over it.
  const int request = ++_request;
  if (summary) {
    LoadGame(*summary);
    return;
  }
  repositories::ServerConexion::request::posts::ObjPostGameSumary body;
  body.GameSimulationId = gameSimulationId;
  // The answer may come after this loader is gone or after a newer Load, so the callback holds a
  // handle instead of `this` and compares numbers. If request 1 is pending when Load runs again,
  // _request becomes 2: answer 1 is ignored, and answer 2 draws and completes the step.
  engine::Handle<LoadSummary> self(this);
  GameSimulationRepository::Instance().GetGameSumary(
      body, [self, request](const ObjGameSumary& got) {
        LoadSummary* loader = self.Get();
        if (loader != nullptr && loader->_request == request) loader->LoadGame(got);
      });
}

// The step is completed last and does not depend on the three parts finding their objects, so a
// missing view does not keep the overlay waiting. The game id used for the review comes from Load,
// so Load has to run before a direct call to this method.
void LoadSummary::LoadGame(const ObjGameSumary& summary) {
  LoadGameSummary(summary);
  LoadGameTeamsComparison(summary);
  HideReviewView(summary);
  ::core::Loading::AddStepCompleted();
}

void LoadSummary::LoadGameSummary(const ObjGameSumary& s) {
  // Removed before any of the early returns below, so the previous game's table does not stay up
  // when a new one cannot be built.
  if (engine::Object* old = _summaryTable.Get()) engine::DestroyImmediate(old);
  engine::Object* parent = SummaryView.Get();
  if (parent == nullptr) {
    engine::LogError("box score: no " + std::string(Names::Summary::Name) + " below " +
                     GetObject().Name());
    return;
  }
  // The number of overtime periods selects both the template and how many overtime columns are
  // filled.
  const SummaryTableChoice choice = ChooseSummaryTable(s.Overtime.size());
  engine::TemplateRef source = ::core::links::RegistryTemplate(choice.Template);
  engine::Object* table = source ? engine::Templates::Instantiate(source, parent) : nullptr;
  if (table == nullptr) {
    engine::LogError("box score: no " + std::string(choice.Template) + " template");
    return;
  }
  _summaryTable = table;
  ::core::links::TranslateLabels(*table);  // the quarter titles
  const std::string_view topOvertime[] = {Cells::TopOt1, Cells::TopOt2, Cells::TopOt3};
  const std::string_view bottomOvertime[] = {Cells::BottomOt1, Cells::BottomOt2, Cells::BottomOt3};
  // OvertimeColumns must not exceed the periods in the summary or the three cells listed above,
  // since it indexes both. With a value of 2, the first two overtime cells of each team are
  // written and the third is left alone.
  for (int k = 0; k < choice.OvertimeColumns; ++k) {
    const auto& period = s.Overtime[static_cast<std::size_t>(k)];
    Write(table, topOvertime[k], std::to_string(period.LocalScore));
    Write(table, bottomOvertime[k], std::to_string(period.VisitorScore));
  }
  // Scores and cells are paired by index in the loop below, so these four arrays must keep the
  // same quarter order: q = 2 writes Q3ScoreLocalTeam into TopQ3.
  const std::int32_t top[] = {s.Q1ScoreLocalTeam, s.Q2ScoreLocalTeam, s.Q3ScoreLocalTeam,
                              s.Q4ScoreLocalTeam};
  const std::int32_t bottom[] = {s.Q1ScoreVisitorTeam, s.Q2ScoreVisitorTeam, s.Q3ScoreVisitorTeam,
                                 s.Q4ScoreVisitorTeam};
  const std::string_view topCells[] = {Cells::TopQ1, Cells::TopQ2, Cells::TopQ3, Cells::TopQ4};
  const std::string_view bottomCells[] = {Cells::BottomQ1, Cells::BottomQ2, Cells::BottomQ3,
                                          Cells::BottomQ4};
  Write(table, Cells::TopTeam, s.LocalTeamName);
  Colour(table, Cells::TopTeam, configs::Colors::YellowAwayTeam);
  Write(table, Cells::BottomTeam, s.VisitorTeamName);
  Colour(table, Cells::BottomTeam, configs::Colors::BlueLocalTeam);
  for (int q = 0; q < 4; ++q) {
    Write(table, topCells[q], std::to_string(top[q]));
    Write(table, bottomCells[q], std::to_string(bottom[q]));
  }
  Write(table, Cells::TopTotal, std::to_string(s.LocalScore));
  Write(table, Cells::BottomTotal, std::to_string(s.VisitorScore));
}

void LoadSummary::LoadGameTeamsComparison(const ObjGameSumary& s) {
  ChangeRow(Rows::TeamNames, s.VisitorTeamName, s.LocalTeamName);
  ChangeRow(Rows::Tc, Percent(s.VisitorTcPer), Percent(s.LocalTcPer));
  ChangeRow(Rows::ThreeP, Percent(s.Visitor3PPer), Percent(s.Local3PPer));
  ChangeRow(Rows::FtPer, Percent(s.VisitorFtPer), Percent(s.LocalFtPer));
  ChangeRow(Rows::Ast, std::to_string(s.VisitorAst), std::to_string(s.LocalAst));
  ChangeRow(Rows::RebOf, std::to_string(s.VisitorRebOf), std::to_string(s.LocalRebOf));
  ChangeRow(Rows::RebDef, std::to_string(s.VisitorRebDef), std::to_string(s.LocalRebDef));
  ChangeRow(Rows::Stl, std::to_string(s.VisitorStl), std::to_string(s.LocalStl));
  ChangeRow(Rows::Blk, std::to_string(s.VisitorBlk), std::to_string(s.LocalBlk));
  ChangeRow(Rows::Tov, std::to_string(s.VisitorTov), std::to_string(s.LocalTov));
  ChangeRow(Rows::Pf, std::to_string(s.VisitorPf), std::to_string(s.LocalPf));
  engine::Object* names = Find(ComparisonOfTeamsView.Get(), Rows::TeamNames);
  Colour(names, Rows::RowElements::Left, configs::Colors::BlueLocalTeam);
  Colour(names, Rows::RowElements::Right, configs::Colors::YellowAwayTeam);
  engine::Object* info = GetObject().FindDeepChild(configs::Prefabs::HomeGameResult::ReviewInfo);
  // The filler gets the address of the caller's summary, which this class does not store, so the
  // pointer can be relied on only during this call.
  if (auto* filler = info != nullptr ? info->GetBehaviour<MatchReviewFiller>() : nullptr)
    filler->FillMatchReviewList(_gameSimulationId, &s);
}

void LoadSummary::ChangeRow(std::string_view rowName, const std::string& left,
                            const std::string& right) {
  engine::Object* row = Find(ComparisonOfTeamsView.Get(), rowName);
  if (row == nullptr) {
    engine::LogWarning("box score: no comparison row " + std::string(rowName));
    return;
  }
  // Searched inside the row and not from the comparison view, because the rows share the same two
  // cell names.
  Write(row, Rows::RowElements::Left, left);
  Write(row, Rows::RowElements::Right, right);
}

void LoadSummary::HideReviewView(const ObjGameSumary& s) {
  engine::Object* review = ReviewView.Get();
  if (review == nullptr) return;
  const std::int32_t club = repositories::team::TeamRepository::Instance().GetTeamId();
  // Shown again for a game the club played: a parked screen keeps what the last game hid.
  review->SetActive(club == s.LocalTeamId || club == s.VisitorTeamId);
}

// Run on each Configure. The tabs are looked up below the selector and the selector below the box,
// so without the box all three handles end up empty.
void LoadBoxScore::FindTabs() {
  using B = Names::BoxScore;
  BoxScore = GetObject().FindDeepChild(B::Name);
  engine::Object* selector = Find(BoxScore.Get(), B::TeamSelector);
  _localTab = Find(selector, B::Home);
  _visitorTab = Find(selector, B::Away);
}

void LoadBoxScore::Configure(
    std::int32_t gameSimulationId,
    const std::optional<repositories::regularSeason::objects::ObjGameBoxScore>& boxScore) {
  FindTabs();
  // A screen shown again for another game keeps nothing of the one before.
  ObjGameBoxScore.reset();
  DestroyTable();
  // As in LoadSummary, the number goes up on both paths, so a late answer cannot replace a box
  // score handed over since. Until new data arrives ObjGameBoxScore is empty, and a team button
  // pressed in between does nothing.
  const int request = ++_request;
  if (boxScore) {
    LoadGame(*boxScore);
    return;
  }
  repositories::ServerConexion::request::posts::ObjPostGameBoxScore body;
  body.GameSimulationId = gameSimulationId;
  engine::Handle<LoadBoxScore> self(this);
  GameSimulationRepository::Instance().GetBoxScore(
      body, [self, request](const repositories::regularSeason::objects::ObjGameBoxScore& got) {
        LoadBoxScore* loader = self.Get();
        if (loader != nullptr && loader->_request == request) loader->LoadGame(got);
      });
}

void LoadBoxScore::LoadGame(const repositories::regularSeason::objects::ObjGameBoxScore& b) {
  // Kept as a copy, because both teams' players are needed again each time a team button is
  // pressed, long after the callback has returned.
  ObjGameBoxScore = b;
  using B = Names::BoxScore;
  Write(_localTab.Get(), B::Text, b.LocalTeamName);
  Write(_visitorTab.Get(), B::Text, b.VisitorTeamName);
  // A team tab chosen before the answer did nothing; the statistics shown now get their table.
  if (engine::Object* box = BoxScore.Get(); box != nullptr && box->ActiveInHierarchy())
    ShowLocalTeam();
}

// Does not remove an earlier table itself: ShowLocalTeam and ShowVisitorTeam call DestroyTable
// first, and a new caller should do the same.
void LoadBoxScore::SetBoxScoreTeam(const std::vector<ObjPlayer>& players) {
  ::core::DynamicScroll::Rows rows;
  rows.reserve(players.size());
  for (const ObjPlayer& player : players) rows.push_back(PlayerRow(player));
  engine::Object* holder = Find(BoxScore.Get(), Names::BoxScore::DynamicTables);
  if (holder == nullptr) {
    engine::LogError("box score: no " + std::string(Names::BoxScore::DynamicTables));
    return;
  }
  auto* table = holder->GetOrAddBehaviour<::core::DynamicScroll>();
  table->OpenLoading = true;
  _dynamicScroll = table;
  table->Load(::core::DynamicScroll::ColumnsOf(configs::Tables::GameBoxScore), rows);
}

// Both backgrounds are set here and in ActiveVisitorTab, so exactly one tab is marked whichever
// was chosen before.
void LoadBoxScore::ActiveLocalTab() {
  using B = Names::BoxScore;
  Tint(_localTab.Get(), B::Background, configs::Colors::BlueLocalTeam);
  Tint(_visitorTab.Get(), B::Background, configs::Colors::Black);
}

void LoadBoxScore::ActiveVisitorTab() {
  using B = Names::BoxScore;
  Tint(_localTab.Get(), B::Background, configs::Colors::Black);
  Tint(_visitorTab.Get(), B::Background, configs::Colors::BlueLocalTeam);
}

// The container and the object from Empty() are reached through the table, so they are destroyed
// first and the behaviour last. The holder itself stays, ready for SetBoxScoreTeam to put a new
// DynamicScroll on it. With no table drawn this does nothing, so it can be called repeatedly.
void LoadBoxScore::DestroyTable() {
  ::core::DynamicScroll* table = _dynamicScroll.Get();
  if (table == nullptr) return;
  if (engine::Object* container = table->Container()) engine::DestroyImmediate(container);
  if (engine::Object* empty = table->Empty()) engine::DestroyImmediate(empty);
  engine::DestroyImmediate(table);
  _dynamicScroll = {};
}

void LoadBoxScore::ShowLocalTeam() {
  if (!ObjGameBoxScore) return;
  // The old table goes first, so GetOrAddBehaviour creates a fresh one instead of loading these
  // players into the one already filled.
  DestroyTable();
  SetBoxScoreTeam(ObjGameBoxScore->LocalPlayersStats);
  ActiveLocalTab();
}

void LoadBoxScore::ShowVisitorTeam() {
  if (!ObjGameBoxScore) return;
  DestroyTable();
  SetBoxScoreTeam(ObjGameBoxScore->VisitorPlayersStats);
  ActiveVisitorTab();
}

}  // namespace Views::regularSeason::boxScore

ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::boxScore::LoadSummary,
                          "Views.regularSeason.boxScore.LoadSummary")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::boxScore::LoadBoxScore,
                          "Views.regularSeason.boxScore.LoadBoxScore")
