/*
 * Shows one day's matches and lets two arrows step to the day before or after. SetupDateSchedules
 * sends the request; LoadGame takes the answer, clears the panel, renews the date labels, hands
 * the loader to both arrows and starts a BuildRow routine for each match. An arrow's click leads
 * back to SetupDateSchedules. The loading overlay is counted along this path, one step for the
 * answer and one for each match, so a change to any stage must still complete the step it owes.
 */
#include "season/views/schedule.h"

#include <stdexcept>
#include <string>

#include "app_core/configs/menu.h"
#include "app_core/configs/prefabs.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "season/repositories/scheduler_repository.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/ui_links.h"

namespace Views::regularSeason::schedule {
namespace {

using Names = configs::Prefabs::RegularSeasonSchedule;
using ::core::utilities::DateHelper;
using ::core::utilities::DateTime;

constexpr int kScheduleTab = 2;

std::string DayText(const DateTime& date) {
  return ::core::utilities::ObjText(date).substr(0, 10);
}

}  // namespace

bool LoadDatesSchedules::HasMatches(const std::vector<ObjDateGame>& matches) {
  if (matches.empty()) return false;
  // Only the first record is examined: if its names or ids are blank, the whole list counts as a
  // day without matches, even when complete records follow.
  const ObjDateGame& first = matches.front();
  return !first.HomeTeamNameText.empty() && !first.AwayTeamNameText.empty() &&
         first.HomeUsersTeamsId != 0 && first.AwayUsersTeamsId != 0;
}

void LoadDatesSchedules::SetupDateSchedules(const std::string& day, const DateTime& date) {
  ::core::Loading::Open(1);
  // One step for the answer awaited, however many requests went before it: only the latest
  // one is answered.
  const auto steps = ::core::LoadingOverlayPrefab::Steps();
  // A second request made while the first is awaited and a step is still open leaves the count
  // alone, so two quick clicks still owe one step, not two.
  if (!_waiting || !steps || *steps <= 0) ::core::Loading::SetSteps(1);
  _waiting = true;
  _tablesSetup = GetObject().GetOrAddBehaviour<SetupMatchTables>();
  _storedDate = date;
  repositories::ServerConexion::request::posts::ObjPostSchedulerDate body;
  body.DateToGetMatches = day;
  // The answer may arrive after the screen is gone; the handle then gives null and the answer is
  // dropped. The date is captured by value so that LoadGame gets the day of this very request.
  engine::Handle<LoadDatesSchedules> self(this);
  repositories::scheduler::SchedulerRepository::Instance().GetDateMatches(
      body, [self, date](const std::vector<ObjDateGame>& matches) {
        if (LoadDatesSchedules* loader = self.Get()) loader->LoadGame(matches, date);
      });
}

void LoadDatesSchedules::LoadGame(const std::vector<ObjDateGame>& matches, const DateTime& date) {
  _waiting = false;
  // Rows still waiting from an earlier answer hold the old number. If answer 2 lands before the
  // rows of answer 1 resume, they find 1 != 2 and build nothing, but still complete their steps.
  ++_answer;
  engine::Object& screen = GetObject();
  engine::Object* panel = screen.FindDeepChild(Names::MatchesStatsPanel);
  // The loop ends only because DestroyImmediate takes the child out at once; with a deferred
  // removal ChildCount would never fall.
  if (panel != nullptr) {
    while (panel->ChildCount() > 0) engine::DestroyImmediate(panel->GetChild(0));
  }
  _currentCentralDate = date;
  RetrieveDates();
  const bool hasMatches = HasMatches(matches);
  if (!hasMatches && _tablesSetup)
    _tablesSetup->ShowWarningText(SetupMatchTables::NewRow("NoPendingWarningText", panel));
  for (auto [name, type] : {std::pair{Names::LeftArrow, ArrowChangeDates::LEFT},
                            std::pair{Names::RightArrow, ArrowChangeDates::RIGHT}}) {
    engine::Object* arrow = screen.FindDeepChild(name);
    if (arrow == nullptr) continue;
    auto* change = arrow->GetOrAddBehaviour<ArrowChangeDates>();
    change->ArrowType = type;
    change->GetDatesSchedulesLoader(this);
  }
  // The row steps are added before the answer's own step is completed, so the count can't run out
  // in between. With 7 matches, 1 open step becomes 8, then 7, and each BuildRow takes one off.
  if (hasMatches) {
    ::core::Loading::AddSteps(static_cast<int>(matches.size()));
    for (const auto& match : matches) StartRoutine(BuildRow(match, _answer));
  }
  ::core::Loading::AddStepCompleted();
}

// The match is taken by value because the routine resumes a frame later, when the list it came
// from may no longer exist.
engine::Routine LoadDatesSchedules::BuildRow(ObjDateGame match, std::uint64_t answer) {
  co_await engine::NextFrame{};
  engine::Object* panel = GetObject().FindDeepChild(Names::MatchesStatsPanel);
  SetupMatchTables* tables = _tablesSetup.Get();
  if (answer == _answer && panel != nullptr && tables != nullptr) {
    const bool played = repositories::scheduler::SchedulerRepository::IsGameSimulated(match);
    if (engine::Object* row =
            SetupMatchTables::NewRow(played ? "MatchPlayed" : "MatchToPlay", panel)) {
      // An exception must not leave the routine here, or the step below would stay open and the
      // overlay would go on waiting for it.
      try {
        tables->FillMatchParameters(*row, match);
        tables->SetGoBoxScoreAction(*row, match);
        tables->SetGoRegSeasonGameOrderAction(*row, match);
      } catch (const std::exception& e) {
        engine::LogWarning(std::string("day schedule: a row left half filled: ") + e.what());
      }
    }
  }
  ::core::Loading::AddStepCompleted();
}

// The labels follow the day shown, not the clock: with 10 March shown they read 9, 10 and 11
// March.
void LoadDatesSchedules::RetrieveDates() {
  engine::Object& screen = GetObject();
  const std::pair<std::string_view, int> days[] = {
      {Names::YesterdayDate, -1}, {Names::TodayDate, 0}, {Names::TomorrowDate, 1}};
  for (const auto& [name, offset] : days) {
    if (engine::Label* label = ::core::LabelOf(screen.FindDeepChild(name)))
      label->SetText(DateHelper::ParseDateToMonthFirst(_currentCentralDate.AddDays(offset)));
  }
}

void ArrowChangeDates::Start() {
  engine::Button* button = GetOrAddBehaviour<engine::Button>();
  _arrowButton = button;
  engine::Handle<ArrowChangeDates> self(this);
  _listener = button->onClick.Add([self] {
    if (ArrowChangeDates* arrow = self.Get()) arrow->UpdatedDatesOnClick();
  });
}

void ArrowChangeDates::OnDestroy() {
  if (engine::Button* b = _arrowButton.Get()) b->onClick.Remove(_listener);
}

void ArrowChangeDates::UpdatedDatesOnClick() {
  LoadDatesSchedules* loader = _datesSchedulesLoader.Get();
  if (loader == nullptr) return;
  int step = 0;
  switch (ArrowType) {
    case LEFT:
      step = -1;
      break;
    case RIGHT:
      step = 1;
      break;
    default:
      throw std::out_of_range("ArrowChangeDates: arrow type " + std::to_string(ArrowType));
  }
  // The step is taken from the day on screen, which changes only when an answer arrives, so two
  // quick clicks to the right from 10 March both ask for 11 March.
  const DateTime date = loader->GetCurrentCentralDateValue().AddDays(step);
  loader->SetupDateSchedules(DayText(date), date);
}

void Schedule::OnCreate() {
  MenuTabPrimary = configs::Menu::BoxScorePrimary();
  MenuPrimarySelected = kScheduleTab;
  MatchesDate = DateHelper::NowDate();
}

void Schedule::OnEnableView() {
  GetObject().GetOrAddBehaviour<LoadDatesSchedules>()->SetupDateSchedules(MatchesDate,
                                                                          DateHelper::Now().Date());
}

}  // namespace Views::regularSeason::schedule

ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::schedule::LoadDatesSchedules,
                          "Views.regularSeason.schedule.LoadDatesSchedules")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::schedule::ArrowChangeDates,
                          "Views.regularSeason.schedule.ArrowChangeDates")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::schedule::Schedule,
                          "Views.regularSeason.schedule.Schedule")
