/*
 * Fills the season hub and the club's own match list from SchedulerRepository when they are
 * enabled. The hub sets its titles, then hands its view object to LoadNextGame and LoadLastMatch
 * on the same scene object. The match list has LoadMyMatches rebuild two tables, whose rows
 * SetupMatchTables creates, fills and gives their actions. Both screens report a loading step once
 * their filling calls have returned. Loaders are fetched with GetOrAddBehaviour, so a screen shown
 * again reuses them instead of stacking new ones.
 */
#include "season/views/regular_season.h"

#include <exception>
#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/menu.h"
#include "app_core/configs/prefabs.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "season/next_match/load_next_game.h"
#include "season/redirects/season_redirects.h"
#include "season/repositories/scheduler_repository.h"
#include "season/views/loading_step.h"
#include "team/repositories/team_repository.h"
#include "tutorial/tutorial_repository.h"
#include "tutorial/views/tutorial_base.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/ui_links.h"

namespace Views::regularSeason {
namespace {

using repositories::scheduler::SchedulerRepository;
using repositories::tutorial::TutorialRepository;
using Names = configs::Prefabs::RegularSeasonMyMatches;

// Skips an empty handle, so callers can pass a view's labels without checking each one.
void SetText(const engine::Handle<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}

void Colour(const engine::Handle<engine::Label>& label, configs::Rgba8 colour) {
  if (engine::Label* l = label.Get()) l->color = ::core::utilities::ColorHelper::ToColor(colour);
}

}  // namespace

// Changes nothing on screen when the view or its previous-match block is missing.
void LoadLastMatch::Load(ViewObjects::ObjViewRegularSeason* view) {
  _objViewRegularSeason = view;
  ObjViewPreviousMatch* previous = view != nullptr ? view->ObjViewPreviousMatch.Get() : nullptr;
  if (previous == nullptr) return;
  try {
    const auto match = SchedulerRepository::Instance().GetLastPlayedMatch();
    // Only a match with MatchStatus set fills the scores, the opponent and the button; the three
    // captions below are set either way.
    if (match.MatchStatus) {
      SetText(previous->HomeResult, std::to_string(match.HomeScore));
      SetText(previous->AwayResult, std::to_string(match.AwayScore));
      const std::int32_t myTeam = repositories::team::TeamRepository::Instance().GetTeamId();
      // There are just two colours, so whatever IsGameWon does not count as won is shown in red.
      const auto colour = SchedulerRepository::IsGameWon(myTeam, match)
                              ? configs::Colors::GreenGameWon
                              : configs::Colors::Red;
      for (const auto& label : {previous->HomeResult, previous->AwayResult, previous->At})
        Colour(label, colour);
      // The opponent is the side that is not the club. For team 7, home 7 against away 9 shows the
      // away name, and home 9 against away 7 shows the home name.
      SetText(previous->OpponentName,
              match.HomeUsersTeamsId == myTeam ? match.AwayTeamNameText : match.HomeTeamNameText);
      // A button left from an earlier visit is reused and only gets the new simulation id.
      previous->GetObject()
          .GetOrAddBehaviour<::redirects::regularSeason::GoGameBoxScore>()
          ->GameSimulationId = match.GameSimulationId;
    }
    SetText(previous->LastMatch, ::core::links::Translate("previousMatch", true));
    SetText(previous->Result, ::core::links::Translate("result", true));
    SetText(previous->Opponent, ::core::links::Translate("rival", true));
  } catch (const std::exception& e) {
    // Any standard exception from the block above ends here and is treated as no previous match,
    // hence an information entry and not an error.
    engine::LogInfo(std::string("previous match: none (") + e.what() + ")");
    for (const auto& label : {previous->HomeResult, previous->AwayResult, previous->OpponentName})
      SetText(label, "-");
    // A screen shown again from the pool may still carry the button of an earlier visit.
    if (auto* go = previous->GetObject().GetBehaviour<::redirects::regularSeason::GoGameBoxScore>())
      engine::DestroyImmediate(go);
  }
}

void RegularSeason::OnEnableView() {
  ViewObjects::ObjViewRegularSeason* view = ObjViewRegularSeason.Get();
  Views::tutorial::TutorialBase::RunOn(
      view != nullptr ? view->RegularSeasonTutorial.Get() : nullptr,
      std::string(TutorialRepository::TypeRegularSeason));
  if (view != nullptr) {
    SetText(view->MyMatchesTitle, ::core::links::Translate("myMatches", true));
    SetText(view->SchedulerTitle, ::core::links::Translate("scheduler", true));
    SetText(view->StandingTitle, ::core::links::Translate("standing", true));
    SetText(view->StatisticsTitle, ::core::links::Translate("stats", true));
    SetText(view->HistoryTitle, ::core::links::Translate("historical", true));
    auto* next = GetObject().GetOrAddBehaviour<LoadNextGame>();
    // LoadNextGame receives its view through this field, so it is set before Load; LoadLastMatch
    // takes the view as an argument.
    next->ObjViewRegularSeason = view;
    next->Load();
    GetObject().GetOrAddBehaviour<LoadLastMatch>()->Load(view);
  }
  // Outside the null check, so the step is reported even when there is no view to fill.
  LoadingStepDone();
}

}  // namespace Views::regularSeason

namespace Views::regularSeason::myMatches {
namespace {

// Goes into MenuPrimarySelected together with the BoxScorePrimary tabs, so check it whenever that
// menu changes.
constexpr int kMyMatchesTab = 1;

}  // namespace

// Both lists are read before any table is touched, so an exception from either read leaves the
// existing rows as they were.
void LoadMyMatches::SetupMatches() {
  auto& scheduler = SchedulerRepository::Instance();
  _pendingMatches = scheduler.GetMyPendingMatches();
  _playedMatches = scheduler.GetMyPlayedMatches();
  _tablesSetup = GetObject().GetOrAddBehaviour<SetupMatchTables>();
  SetupMatchTables& tables = *_tablesSetup.Get();
  engine::Object& screen = GetObject();

  if (engine::Label* summary = ::core::LabelOf(screen.FindDeepChild(Names::NextMatchInfo))) {
    const auto info = scheduler.GetSeasonInfo();
    // With 12 of 30 matches played in season 3 and category 2, this gives "game: 12/30 - season 3
    // - category 2", with the words translated.
    summary->SetText(
        ::core::links::Translate("game", true) + ": " + std::to_string(info.MatchesPlayed) + "/" +
        std::to_string(info.TotalMatches) + " - " + ::core::links::Translate("season", true) + " " +
        std::to_string(info.Season) + " - " + ::core::links::Translate("category", true) + " " +
        std::to_string(repositories::team::TeamRepository::Instance().GetTeamCategory()));
  }

  engine::Object* pending = screen.FindDeepChild(Names::PendingMatchesStats);
  // Rows of an earlier visit go first. The loop takes child 0 each time and relies on
  // DestroyImmediate lowering the child count at once; a deferred destroy would never let it end.
  if (pending != nullptr) {
    while (pending->ChildCount() > 0) engine::DestroyImmediate(pending->GetChild(0));
    // An empty pending list gets a warning row, whereas an empty played list hides its whole
    // section at the end.
    if (_pendingMatches.empty()) {
      tables.ShowWarningText(SetupMatchTables::NewRow("NoPendingWarningText", pending));
    } else {
      for (const auto& match : _pendingMatches) {
        engine::Object* row = SetupMatchTables::NewRow("MatchToPlay", pending);
        // A row that could not be created is left out and the remaining matches are still listed.
        if (row == nullptr) continue;
        tables.FillMatchParameters(*row, match);
        tables.SetGoRegSeasonGameOrderAction(*row, match);
      }
    }
  }
  engine::Object* played = screen.FindDeepChild(Names::PlayedMatchesStats);
  if (played != nullptr) {
    while (played->ChildCount() > 0) engine::DestroyImmediate(played->GetChild(0));
    for (const auto& match : _playedMatches) {
      engine::Object* row = SetupMatchTables::NewRow("MatchPlayed", played);
      if (row == nullptr) continue;
      tables.FillMatchParameters(*row, match);
      tables.SetGoBoxScoreAction(*row, match);
    }
  }
  // Set in both directions on each call, so a section hidden while nothing was played comes back
  // after the first played match.
  if (engine::Object* section = screen.FindDeepChild(Names::PlayedMatches))
    section->SetActive(!_playedMatches.empty());
}

void MyMatches::OnCreate() {
  MenuTabPrimary = configs::Menu::BoxScorePrimary();
  MenuPrimarySelected = kMyMatchesTab;
}

void MyMatches::OnEnableView() {
  GetObject().GetOrAddBehaviour<LoadMyMatches>()->SetupMatches();
  LoadingStepDone();
}

}  // namespace Views::regularSeason::myMatches

// RegularSeason is registered under its short name and the others under their full path, so a
// lookup by name must use the exact string given here.
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::LoadLastMatch, "Views.regularSeason.LoadLastMatch")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::RegularSeason, "RegularSeason")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::myMatches::LoadMyMatches,
                          "Views.regularSeason.myMatches.LoadMyMatches")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::myMatches::MyMatches,
                          "Views.regularSeason.myMatches.MyMatches")
