#pragma once

#include <functional>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/time/timers.h"
#include "engine/ui/components.h"
#include "season/home/achievements_badges.h"
#include "season/next_match/load_next_game.h"
#include "season/next_match/team_vs_info.h"
#include "ui_kit/action_base.h"
#include "ui_kit/buttons/custom_border.h"
#include "ui_kit/view_base.h"

// The home screen ("home"): six cards, each leading to a feature. The Reriv Ezivaz card opens
// only once the server has simulated the club's past matches; until then a tap shows a waiting
// message and the screen asks again every second.
namespace Views::home {

class ObjViewRegularSeason : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> Title, ClasifiedText, RoundText, RoundValue, RatingText;
  engine::Handle<Views::regularSeason::ObjViewTeamVsInfo> ObjViewTeamVsInfo;
  ENGINE_FIELDS(Title, ClasifiedText, RoundText, RoundValue, RatingText, ObjViewTeamVsInfo)
};

class ObjViewHome : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> TitleBattle, TitleTourneys, TitleGym, TitlePlayersMarket,
      TitleDailyTasks, TitleRegularSeason;
  engine::Handle<::core::borders::CustomBorder> RegularSeasonBorder, BattlesBorder,
      TournamentsBorder, GymBorder, MarketBorder, TasksBorder;
  engine::Handle<Views::home::ObjViewRegularSeason> ObjViewRegularSeason;
  engine::Handle<Views::home::SetAssistant> Assistant;
  engine::Handle<engine::Object> PreparationBar;
  // The object carrying the screen's tutorial.
  engine::Handle<engine::Object> HomeTutorial;
  ENGINE_FIELDS(TitleBattle, TitleTourneys, TitleGym, TitlePlayersMarket, TitleDailyTasks,
                TitleRegularSeason, RegularSeasonBorder, BattlesBorder, TournamentsBorder,
                GymBorder, MarketBorder, TasksBorder, ObjViewRegularSeason, Assistant,
                PreparationBar, HomeTutorial)
};

// The home card's preparation bar: the next-match screen's figure on the card's own bar.
class LoadHomeNextGame : public Views::regularSeason::LoadNextGame {
 public:
  engine::Handle<Views::ProgressBarV2> HomeBar;
  // Raises when there is no next match (the season's end).
  void Load() override;
};

class Home : public ::core::ViewBase {
 public:
  engine::Handle<Views::home::ObjViewHome> ObjViewHome;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewHome)

  // The reloads of standings, schedule and season statistics after the server simulated the
  // club's matches; start-up plugs them in.
  static inline std::function<void()> UpdateDataAfterSimulation;

  // The home tutorial, first thing of each showing (also from the view pool).
  void Tutorial();
  void RegularSeasonAccess();
  void Texts();
  // The season card's title and captions.
  void SeasonCardTexts();
  void Borders();
  void RegularSeason();
  void RoundInfo();
  void LoadAssistant();
  void SetPopUps();
  void SetPreparationBar();
  void RegularSeasonEnable();
  void RegularSeasonDisabled();
  // The my-matches answer lets the next tick ask again.
  void EnableNextRequest() { _getMyMatchesEnable = true; }

  bool WaitingForReload() const { return _waitingForReload; }

 protected:
  void OpenView() override;
  void OnEnableView() override;
  void OnDisable() override;

 private:
  void StartChecks();
  // A failed my-matches request: the player is told once per showing, and the check asks again
  // after a pause that doubles with each failure in a row.
  void RetryLater();

  bool _getMyMatchesEnable = true;
  bool _waitingForReload = false;
  bool _cardOpen = false;
  bool _failureShown = false;
  double _retryDelay = 0;
  engine::TimerId _repeating = 0;
};

class ObjViewHomeChallenges : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> ChallengerTeam;
  ENGINE_FIELDS(ChallengerTeam)
};

class ObjViewHomeGym : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> CurrentTraining, TotalPlayers;
  ENGINE_FIELDS(CurrentTraining, TotalPlayers)
};

// On the card that leads to the challenges hub: the last challenger, " - " when none.
class HomeChallengesInfoLoad : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::home::ObjViewHomeChallenges> ObjViewHomeChallenges;
  ENGINE_FIELDS(ObjViewHomeChallenges)

  void AssignLastChallengerName();
  void Load();

 protected:
  void OnEnable() override;
};

class HomeGymInfoLoad : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::home::ObjViewHomeGym> ObjViewHomeGym;
  ENGINE_FIELDS(ObjViewHomeGym)

  void LoadGymInfo();
  void Load();

 protected:
  void OnEnable() override;
};

class ObjViewHomeNoMatchesEndSeason : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> NoMatchesEndSeasonText;
  ENGINE_FIELDS(NoMatchesEndSeasonText)
};

class HomeNoMatchesEndSeason : public ::core::PrefabBase {
 public:
  engine::Handle<Views::home::ObjViewHomeNoMatchesEndSeason> ObjViewHomeNoMatchesEndSeason;
  ENGINE_FIELDS(ObjViewHomeNoMatchesEndSeason)

 protected:
  void OnCreate() override;
};

}  // namespace Views::home
