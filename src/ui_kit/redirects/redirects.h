/*
 * Declares the navigation buttons as small classes over GoBase. The table of plain ones is
 * expanded twice, here into class declarations and in redirects.cpp into registrations, so one new
 * row does both. Their constructors fill in the scene and the overlay number, which GoBase reads
 * once the button is clicked. The three classes written out by hand override TaskOnClick instead,
 * because they check, add to or replace the plain scene request.
 */
#pragma once

#include <string>

#include "ui_kit/redirects/go_base.h"

// The navigation buttons that only open their scene: one row each (namespace, its dotted name,
// class, scene, overlay). Those that copy arguments into a feature's screen statics live with
// that feature.
#define HOOPREIGN_REDIRECTS(X)                                                                    \
  X(redirects, "redirects", GoHome, "home", 2)                                                    \
  X(redirects, "redirects", GoPlayersMarketOffers, "marketActiveOffers", 2)                       \
  X(redirects, "redirects", GoProfile, "userProfile", 2)                                          \
  X(redirects, "redirects", GoStartGame, "startGame", 2)                                          \
  X(redirects, "redirects", GoTeam, "team", 2)                                                    \
  X(redirects::battles, "redirects.battles", GoBattleGame, "battles", 2)                          \
  X(redirects::battles, "redirects.battles", GoBattleReward, "battleRewards", 2)                  \
  X(redirects::battles, "redirects.battles", GoBattles, "battles", 1)                             \
  X(redirects::battles, "redirects.battles", GoBattlesRevenge, "battlesRevenge", 2)               \
  X(redirects::challenges, "redirects.challenges", GoAlarms, "alarms", 2)                         \
  X(redirects::challenges, "redirects.challenges", GoChallenges, "challenges", 2)                 \
  X(redirects::challenges, "redirects.challenges", GoChallengesHistory, "challengesHistory", 2)   \
  X(redirects::challenges, "redirects.challenges", GoChallengesOnePlayerMap,                      \
    "challengesOnePlayerMap", 2)                                                                  \
  X(redirects::dailyTrainings, "redirects.dailyTrainings", GoDailyTrainings, "dailyTrainings", 2) \
  X(redirects::dailyTrainings, "redirects.dailyTrainings", GoTrainingBlocks, "trainingBlocks", 2) \
  X(redirects::facilities, "redirects.facilities", GoFacilities, "facilities", 2)                 \
  X(redirects::home, "redirects.home", GoAssistant, "assistant", 2)                               \
  X(redirects::intensifiers, "redirects.intensifiers", GoIntensifiers, "intensifiers", 2)         \
  X(redirects::notifications, "redirects.notifications", GoNotifications, "notifications", 2)     \
  X(redirects::notifications, "redirects.notifications", GoNotificationsSetup,                    \
    "notificationsSetup", 2)                                                                      \
  X(redirects::playersMarket, "redirects.playersMarket", GoPlayersMarket, "playersMarket", 2)     \
  X(redirects::playersMarket, "redirects.playersMarket", GoPlayersMarketAuction,                  \
    "playersMarketAuction", 1)                                                                    \
  X(redirects::playersMarket, "redirects.playersMarket", GoPlayersMarketBuyNow,                   \
    "playersMarketBuyNow", 1)                                                                     \
  X(redirects::playersMarket, "redirects.playersMarket", GoPlayersMarketSearch,                   \
    "playersMarketSearch", 1)                                                                     \
  X(redirects::regularSeason, "redirects.regularSeason", GoGameOrder, "gameOrder", 2)             \
  X(redirects::regularSeason, "redirects.regularSeason", GoGym, "gym", 2)                         \
  X(redirects::regularSeason, "redirects.regularSeason", GoMyMatches, "myMatches", 2)             \
  X(redirects::regularSeason, "redirects.regularSeason", GoRegularSeason, "regularSeason", 2)     \
  X(redirects::regularSeason, "redirects.regularSeason", GoSchedule, "schedule", 2)               \
  X(redirects::regularSeason, "redirects.regularSeason", GoStanding, "standing", 2)               \
  X(redirects::regularSeason, "redirects.regularSeason", GoStandingHistorical,                    \
    "standingHistorical", 2)                                                                      \
  X(redirects::regularSeason, "redirects.regularSeason", GoStats, "stats", 2)                     \
  X(redirects::regularSeason, "redirects.regularSeason", GoStatsPlayers, "statsPlayers", 2)       \
  X(redirects::regularSeason, "redirects.regularSeason", GoStatsSelector, "statsSelector", 2)     \
  X(redirects::settings, "redirects.settings", GoSettings, "settings", 2)                         \
  X(redirects::shop, "redirects.shop", GoShop, "shop", 2)                                         \
  X(redirects::shop, "redirects.shop", GoShopGems, "shopGems", 1)                                 \
  X(redirects::shop, "redirects.shop", GoShopInjuries, "shopTreatments", 2)                       \
  X(redirects::shop, "redirects.shop", GoShopMoral, "shopMoral", 2)                               \
  X(redirects::shop, "redirects.shop", GoShopRests, "shopRests", 2)                               \
  X(redirects::shop, "redirects.shop", GoShopVideos, "shopVideos", 2)                             \
  X(redirects::signUpLogin, "redirects.signUpLogin", GoLogin, "login", 2)                         \
  X(redirects::signUpLogin, "redirects.signUpLogin", GoSignUp, "signUp", 2)                       \
  X(redirects::signUpLogin, "redirects.signUpLogin", GoSignUpLogIn, "signUpLogIn", 2)             \
  X(redirects::signUpLogin, "redirects.signUpLogin", GoSignUpSelect, "signUpSelect", 2)           \
  X(redirects::team, "redirects.team", GoGameOrderDefault, "gameOrder", 2)                        \
  X(redirects::team, "redirects.team", GoRegSeasonHistory, "regSeasonHistory", 2)                 \
  X(redirects::team, "redirects.team", GoRoster, "roster", 1)                                     \
  X(redirects::team, "redirects.team", GoTeamCard, "team", 2)                                     \
  X(redirects::warmUps, "redirects.warmUps", GoWarmUps, "warmUps", 2)

// Each row becomes a class whose constructor presets two GoBase fields: the GoShopGems row gives
// redirects::shop::GoShopGems with Scene "shopGems" and overlay 1. Dotted is not used in this
// expansion; it is a parameter because the table passes the same five values to whichever macro it
// is given. TaskOnClick is not overridden, so the click ends in GoBase's request for Scene.
#define HOOPREIGN_DECLARE_REDIRECT(Ns, Dotted, Class, SceneName, Overlay) \
  namespace Ns {                                                          \
  class Class : public core::GoBase {                                     \
   public:                                                                \
    Class() {                                                             \
      Scene = SceneName;                                                  \
      LoadingToShowNumber = Overlay;                                      \
    }                                                                     \
  };                                                                      \
  }
// Each row opens and closes its own namespace, so rows can share one or stand in any order. Two
// rows may also name the same scene: GoBattleGame and GoBattles both open "battles", with overlays
// 2 and 1. The table macro itself stays defined after this, since redirects.cpp expands it again.
HOOPREIGN_REDIRECTS(HOOPREIGN_DECLARE_REDIRECT)
#undef HOOPREIGN_DECLARE_REDIRECT

namespace redirects::team {

// A navigation button to any scene, set after it is made (the in-app links' screen words).
// Without a scene its click requests nothing.
class GoCustom : public core::GoBase {
 public:
  // Takes the string by value and moves it in, so a temporary is not copied. Scene is read one
  // frame after the click, so a call made between the two still changes the destination.
  void SetScene(std::string scene) { Scene = std::move(scene); }

 protected:
  // Goes on to GoBase's request only when Scene is set. Returning early does not leave the overlay
  // waiting, because RunTask completes its step after whatever this call did.
  void TaskOnClick() override;
};

// The club card on a chosen tab.
class GoTasks : public core::GoBase {
 public:
  // Copied to SceneHelper::CurrentTab when the click's task runs, not when it is assigned here.
  // The default is written too, so an untouched button replaces an earlier tab with 0.
  int TabNumberToShow = 0;
  // The base is named because GoBase has a field list of its own, with Scene, ShowPopUp and
  // LoadingToShowNumber.
  ENGINE_FIELDS_WITH_BASE(core::GoBase, TabNumberToShow)
  GoTasks() {
    // The same scene as GoTeam and GoTeamCard; what sets this button apart is the tab it stores
    // before the request.
    Scene = "team";
    // Replaces the 2 that GoBase starts with. OnClick passes it to Loading::Open, before
    // TaskOnClick runs.
    LoadingToShowNumber = 1;
  }

 protected:
  // Stores the tab first and then calls GoBase's version, so Scene is still what decides the
  // screen.
  void TaskOnClick() override;
};

}  // namespace redirects::team

namespace redirects::tutorial {

// The sign-up tutorial's next step scene.
class GoNextStep : public core::GoBase {
 public:
  // Kept apart from the inherited Scene, which this button's click does not read. It must be
  // filled before the click's task runs, because it goes to the scene request as it stands.
  std::string NextStep;
  // A subclass that adds fields names its direct base here, as GoTasks does.
  ENGINE_FIELDS_WITH_BASE(core::GoBase, NextStep)

 protected:
  // Replaces GoBase's version without calling it, since that would request Scene as well. The
  // overlay, its single step and the pop-up's removal still come from GoBase, around this call.
  void TaskOnClick() override;
};

}  // namespace redirects::tutorial
