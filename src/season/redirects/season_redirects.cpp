/*
 * Hands a game or a league match to the next screen through that screen's static members and then
 * changes scene. The box-score button copies its own fields and leaves the rest of the click to
 * its base class. The game-order button fetches the next match, sorts its two teams into user and
 * opponent, and stores that configuration before loading the settings scene. The statics are the
 * whole hand-over, so they are written before the navigation starts.
 */
#include "season/redirects/season_redirects.h"

#include <exception>
#include <memory>

#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "game_order/views/game_order_for_match.h"
#include "game_order/views/match_settings.h"
#include "season/repositories/scheduler_repository.h"
#include "season/views/game_box_score.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups_info.h"
#include "ui_kit/scene_helper.h"

namespace redirects::regularSeason {

void GoGameBoxScore::TaskOnClick() {
  Views::regularSeason::boxScore::GameBoxScore::MenuType = MenuType;
  Views::regularSeason::boxScore::GameBoxScore::GameSimulationId = GameSimulationId;
  GoBase::TaskOnClick();
}

void GoGameOrderRegSeason::OnClickAction() {
  using repositories::scheduler::SchedulerRepository;
  repositories::challenges::objects::ObjChallengeConfig config;
  try {
    const std::int32_t teamId = repositories::team::TeamRepository::Instance().GetTeamId();
    SchedulerRepository::ObjDateGame match = SchedulerRepository::Instance().GetNextMatchToPlay();
    config.OpponentMatches = match.OpponentMatches;
    // IsLocalTeam raises when the club is on neither side, so a stranger's match ends in the catch
    // below. With home 7 and away 9, club 9 gives false and UserTeam takes the away info.
    const bool home = SchedulerRepository::IsLocalTeam(teamId, match);
    config.UserTeam = home ? match.HomeTeamInfo : match.AwayTeamInfo;
    config.OpponentTeam = home ? match.AwayTeamInfo : match.HomeTeamInfo;
  } catch (const std::exception& e) {
    // Without this the overlay would wait for its close button with nothing on screen.
    engine::LogInfo(std::string("league game order: no match to set (") + e.what() + ")");
    // This path returns before GoToMatchSettings, which otherwise completes the step.
    if (EnableLoading) core::Loading::AddStepCompleted();
    GetOrAddBehaviour<core::ShowPopUpInfo>()->Open("waitRegularSeason");
    return;
  }
  GoToMatchSettings(config);
}

void GoGameOrderRegSeason::GoToMatchSettings(
    const repositories::challenges::objects::ObjChallengeConfig& config) {
  using Views::matchSettings::MatchSettings;
  MatchSettings::SimulateType = "REGULARSEASON";
  // The static gets a copy of its own, because the config passed in is a local of OnClickAction
  // and ends with the click.
  MatchSettings::ObjChallengeConfig =
      std::make_shared<repositories::challenges::objects::ObjChallengeConfig>(config);
  MatchSettings::SchedulerCentralId = SchedulerCentralId;
  core::SceneHelper::LoadScene("matchSettings");
  core::Loading::AddStepCompleted();
}

void GoGameOrderRegSeason::TaskOnClick() {
  Views::gameOrder::GameOrderForMatch::SchedulerCentralId = SchedulerCentralId;
  Views::gameOrder::GameOrderForMatch::IsGameOrderSet = IsGameOrderSet;
}

}  // namespace redirects::regularSeason

ENGINE_REGISTER_BEHAVIOUR(redirects::regularSeason::GoGameBoxScore,
                          "redirects.regularSeason.GoGameBoxScore")
ENGINE_REGISTER_BEHAVIOUR(redirects::regularSeason::GoGameOrderRegSeason,
                          "redirects.regularSeason.GoGameOrderRegSeason")
