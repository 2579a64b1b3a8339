/*
 * Fills the regular-season view with the next match, or with an end-of-season summary when there
 * is none. Load drives it: it fetches the match, fills both team blocks, reads the line-up, then
 * draws the preparation bar and the titles, and an exception on that path switches to
 * LoadSeasonEnded. The match and the line-up ids stay cached in the object, so that the bar can be
 * redrawn later, as the team-ready panel does after spending items.
 */
#include "season/next_match/load_next_game.h"

#include <exception>
#include <string>

#include "app_core/language/language.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "game_order/views/game_order_actions.h"
#include "season/next_match/preparation.h"
#include "season/repositories/scheduler_repository.h"
#include "season/repositories/standing_repository.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/action_base.h"
#include "ui_kit/ui_links.h"

namespace Views::regularSeason {
namespace {

using repositories::scheduler::SchedulerRepository;

void SetText(const engine::Handle<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}

void Show(engine::Object* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

// The number followed by the language's ordinal suffix. The suffix may carry markup, so a label
// showing it needs richText on.
std::string Place(std::int32_t position) {
  return std::to_string(position) + ::core::Language::Language::Instance().GetOrderString(position);
}

}  // namespace

void LoadNextGame::Load() {
  ViewObjects::ObjViewRegularSeason* view = ObjViewRegularSeason.Get();
  if (view == nullptr) return;
  try {
    // Dropped before the lookup, so that if it throws no match from an earlier load is left for
    // later calls to use.
    _nextGame.reset();
    SetNextGame();
    for (const auto& button :
         {view->SetGameOrderForMatchInfo, view->SetGameOrderForMatchInfoCourt}) {
      if (engine::Object* o = button.Get()) {
        // Both buttons get a handle to this object so that they can reach it later. Reusing an
        // existing behaviour lets Load run repeatedly without adding a second one.
        o->GetOrAddBehaviour<Views::gameOrder::SetGameOrderForMatchInfo>()->LoadNextGame =
            GetObject().GetHandle();
      }
    }
    LoadTeams();
    SetLineUpList();
    // Flags raised by earlier spending are dropped before the bar is drawn. The line-up must be
    // read by then as well, since ProgressStatus passes its ids on.
    AppliedConditions::Clear();
    SetPreparationBar();
    SetTitles();
    // Swapped in only after everything is filled. The ended-season block is hidden because an
    // earlier load may have shown it.
    Show(view->NextGame.Get(), true);
    if (auto* ended = view->ObjViewEndedSeason.Get()) Show(&ended->GetObject(), false);
  } catch (const std::exception& e) {
    engine::LogInfo(std::string("next match: the season is over (") + e.what() + ")");
    LoadSeasonEnded();
  }
}

// Load takes an exception from this lookup as the end of the season, so it is deliberately left
// uncaught here.
void LoadNextGame::SetNextGame() {
  _nextGame = SchedulerRepository::Instance().GetNextMatchToPlay();
}

void LoadNextGame::SetLineUpList() {
  if (!_nextGame) SetNextGame();
  _lineUpPlayersIdsList = DateGameMyTeamPlayers::GetTeamLineUpIds(*_nextGame);
}

// A percentage for the cached match and line-up; SetPreparationBar draws it against a maximum of
// 100. It does not reread the line-up, which changes only through SetLineUpList.
int LoadNextGame::ProgressStatus() {
  if (!_nextGame) SetNextGame();
  return PreparationPercent(ReadPreparation(*_nextGame, _lineUpPlayersIdsList));
}

void LoadNextGame::SetPreparationBar() {
  if (!_nextGame) SetNextGame();
  // Looked up on first use and then kept. Without a view or a host there is no bar, and the
  // percentage is not worked out at all.
  if (!ProgressBar) {
    ViewObjects::ObjViewRegularSeason* view = ObjViewRegularSeason.Get();
    engine::Object* host = view != nullptr ? view->PreparationBar.Get() : nullptr;
    if (host != nullptr) ProgressBar = host->GetOrAddBehaviour<::Views::ProgressBar>();
  }
  if (::Views::ProgressBar* bar = ProgressBar.Get()) bar->Load(ProgressStatus(), 100, true);
}

// Needs _nextGame to be set, as Load ensures; unlike the bar, it does not fetch the match itself.
void LoadNextGame::LoadTeams() {
  ViewObjects::ObjViewRegularSeason* view = ObjViewRegularSeason.Get();
  auto& scheduler = SchedulerRepository::Instance();
  const std::int32_t myTeam = repositories::team::TeamRepository::Instance().GetTeamId();
  const auto& match = *_nextGame;
  auto block = [&](bool home) {
    ObjLoadTeamVsInfo info;
    info.ResultDaysSize = 20;
    info.TeamId = home ? match.HomeUsersTeamsId : match.AwayUsersTeamsId;
    info.TeamName = home ? match.HomeTeamNameText : match.AwayTeamNameText;
    info.StandingPosition = home ? match.HomeStandingPosText : match.AwayStandingPosText;
    info.TeamRating = (home ? match.HomeTeamInfo : match.AwayTeamInfo).TeamRatingAvg;
    // Chosen by team id, not by side. When my team plays away, the home block gets the match's
    // OpponentMatches and the away block gets my played matches from the scheduler.
    info.TeamMatches =
        info.TeamId == myTeam ? scheduler.GetMyPlayedMatches() : match.OpponentMatches;
    info.AlignLeftStars = !home;
    return info;
  };
  for (const bool home : {true, false}) {
    ObjViewTeamVsInfo* holder = (home ? view->LocalTeam : view->AwayTeam).Get();
    // A side missing from the template is skipped without affecting the other.
    if (holder == nullptr) continue;
    holder->GetObject().GetOrAddBehaviour<LoadTeamVsInfo>()->Load(holder, block(home));
  }
}

void LoadNextGame::SetTitles() {
  ViewObjects::ObjViewRegularSeason* view = ObjViewRegularSeason.Get();
  auto& scheduler = SchedulerRepository::Instance();
  if (auto* next = view->ObjViewNextMatch.Get()) {
    SetText(next->Title, ::core::links::Translate("nextMatch", true));
    SetText(next->RoundText, ::core::links::Translate("matchDay", true));
    // Rounds played over total games: 12 played of 30 reads "12/30".
    SetText(next->RoundValue, std::to_string(scheduler.GetRoundsPlayed()) + "/" +
                                  std::to_string(scheduler.GetTotalGames()));
    SetText(next->DateNextMatch, _nextGame->DateText);
  }
  SetText(view->PreparationText, ::core::links::Translate("preparationLevel", true));
}

// Reached from Load's catch, so it relies on nothing from _nextGame. Without an ended-season block
// it returns early and leaves the view as it is.
void LoadNextGame::LoadSeasonEnded() {
  ViewObjects::ObjViewRegularSeason* view = ObjViewRegularSeason.Get();
  ObjViewEndedSeason* ended = view != nullptr ? view->ObjViewEndedSeason.Get() : nullptr;
  if (ended == nullptr) return;
  Show(&ended->GetObject(), true);
  ended->GetObject()
      .GetOrAddBehaviour<::Actions::warnings::DisplayWarningMessage>()
      ->TextToDisplay = "endOfSeasonDescription";
  Show(view->NextGame.Get(), false);

  std::vector<repositories::standings::objects::ObjStanding> rows;
  std::int32_t myPosition = 0;
  // A missing standing must not stop the summary: the defaults above then show as "-". If only the
  // position lookup throws, the rows already read are kept and the first three places still
  // appear.
  try {
    auto& standing = repositories::standings::StandingRepository::Instance();
    rows = standing.GetRegularSeasonStanding();
    myPosition =
        standing.GetTeamPositionById(repositories::team::TeamRepository::Instance().GetTeamId());
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("ended season: no standing (") + e.what() + ")");
  }
  const std::string classified = " " + ::core::links::Translate("classified", false);
  const std::pair<engine::Handle<engine::Label>, engine::Handle<engine::Label>> places[] = {
      {ended->FirstClassified, ended->FirstTeam},
      {ended->SecondClassified, ended->SecondTeam},
      {ended->ThirdClassified, ended->ThirdTeam}};
  for (int place = 1; place <= 3; ++place) {
    const auto& [placeText, teamText] = places[place - 1];
    SetText(placeText, Place(place) + classified);
    std::string team = "-";
    for (const auto& row : rows) {
      // Matched by Position rather than by index, so the order of the rows does not matter; if two
      // rows share a place, the first one is shown. With no row for place 3, its team reads "-"
      // while the place label is still written.
      if (row.Position == place) {
        team = row.TeamName;
        break;
      }
    }
    SetText(teamText, team);
  }
  // 0 is the starting value and means that no position was found.
  SetText(ended->MyTeamClassification, myPosition > 0 ? Place(myPosition) + classified : "-");
  SetText(ended->MyTeam, repositories::team::TeamRepository::Instance().GetTeamName());
  for (auto label : {ended->FirstClassified, ended->SecondClassified, ended->ThirdClassified,
                     ended->MyTeamClassification}) {
    // The ordinal suffix is raised with markup.
    if (engine::Label* l = label.Get()) l->richText = true;
  }
}

}  // namespace Views::regularSeason

ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::LoadNextGame, "Views.regularSeason.LoadNextGame")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::ObjViewNextMatch,
                          "Views.regularSeason.ObjViewNextMatch")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::ObjViewEndedSeason,
                          "Views.regularSeason.ObjViewEndedSeason")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::ObjViewPreviousMatch,
                          "Views.regularSeason.ObjViewPreviousMatch")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::ViewObjects::ObjViewRegularSeason,
                          "Views.regularSeason.ViewObjects.ObjViewRegularSeason")
