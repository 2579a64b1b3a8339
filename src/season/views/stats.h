#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/action_base.h"
#include "ui_kit/view_base.h"

// The season statistics: the league leaders by category ("stats") and the selector that leads
// there ("statsSelector"). Both show the season menu with its "stats" tab marked.
namespace Views::regularSeason::stats {

// One leader row's texts.
class StatsRow : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> Position;
  engine::Handle<engine::Label> PlayerName;
  engine::Handle<engine::Label> TeamName;
  engine::Handle<engine::Label> StatValue;
  ENGINE_FIELDS(Position, PlayerName, TeamName, StatValue)
};

class Stats : public core::ViewBase {
 public:
  static constexpr std::array<std::string_view, 5> _statsToDisplay{"ppp", "reb", "ast", "stl",
                                                                   "blk"};
  static constexpr std::array<std::string_view, 5> _keyStatsText{
      "points", "rebounds", "handleTitle", "stealsTitle", "blocksTitle"};

  engine::TemplateRef StatsRow;
  engine::Handle<engine::Object> StatsContent;
  engine::Handle<engine::Label> StatText;
  ENGINE_FIELDS_WITH_BASE(core::ViewBase, StatsRow, StatsContent, StatText)

  // The category shown; kept with the screen object, so a screen from the view pool shows the
  // one last chosen.
  int _statShown = 0;

  // The previous or next category, wrapping at both ends; then the rows again.
  void NextLeft();
  void NextRight();
  // The rows of the category shown, read afresh, and its title.
  void LoadStat();

  // An average as text in the invariant general form: 7, 7.25, 12.5.
  static std::string FormatAverage(float value);

 protected:
  void OnCreate() override;
  void OnEnableView() override;
};

// The category arrows: the current screen's leaders move one category.
class ChangeStatArrow : public core::ActionBase {
 public:
  static constexpr int Left = 0;
  static constexpr int Right = 1;
  int ArrowType = Right;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, ArrowType)

 protected:
  void OnClickAction() override;
};

class ObjViewStatsSelector : public core::ObjViewBase {
 public:
  engine::Handle<engine::Label> StatsRegularSeason;
  engine::Handle<engine::Label> StatsTeam;
  ENGINE_FIELDS(StatsRegularSeason, StatsTeam)
};

// Its two buttons (GoStats, GoStatsPlayers) are set in the template.
class StatsSelector : public core::ViewBase {
 public:
  engine::Handle<stats::ObjViewStatsSelector> ObjViewStatsSelector;
  ENGINE_FIELDS_WITH_BASE(core::ViewBase, ObjViewStatsSelector)

 protected:
  void OnCreate() override;
  void PreOnEnable() override;
  void OnEnableView() override;
};

}  // namespace Views::regularSeason::stats
