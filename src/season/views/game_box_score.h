#pragma once

#include <cstdint>
#include <string>

#include "ui_kit/action_base.h"
#include "ui_kit/view_base.h"

namespace Views::regularSeason::boxScore {

// The box score of one simulated match, in a dashboard tab and a statistics tab; its opener sets
// the match first. Every showing reloads both tabs from the statics.
class GameBoxScore : public ::core::ViewBase {
 public:
  static constexpr const char* MenuTypeBattle = "BATTLE";
  static constexpr const char* MenuTypeRegularSeason = "REGULARSEASON";
  static inline std::string MenuType = MenuTypeRegularSeason;
  static inline std::int32_t GameSimulationId = 0;

  // The battle menu for "BATTLE", else the league's; the dashboard and statistics tabs.
  void SetMenu();

 protected:
  void OnCreate() override { SetMenu(); }
  void OnEnableView() override;
};

// The statistics of every player of the club, in one table under "scrollTable".
class BoxScore : public ::core::ViewBase {
 protected:
  void OnEnableView() override;
};

}  // namespace Views::regularSeason::boxScore

// The box score's tab buttons and team buttons, wherever its loaders are on the current screen.
namespace Actions::regularSeason {

class ShowDashboard : public ::core::ActionBase {
 public:
  void ChangeTabAction(const std::string& highlightedButton) override;
  // The tab becomes the current one and the one going back returns to.
  void UpdateCurrentTabStatus() override;
};

class ShowStats : public ShowDashboard {
 public:
  void ChangeTabAction(const std::string& highlightedButton) override;
  // The home team's table.
  static void GetAllStats();
};

class ShowPlayByPlay : public ShowDashboard {};

class ShowGameOrderLocalStats : public ::core::ActionBase {
 protected:
  void OnClickAction() override;
};

class ShowGameOrderVisitorStats : public ::core::ActionBase {
 protected:
  void OnClickAction() override;
};

}  // namespace Actions::regularSeason
