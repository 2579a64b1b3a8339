/*
 * Declares the data, the view and the agent for one team's block, plus a line-up lookup that needs
 * no instance. The caller fills an ObjLoadTeamVsInfo and hands it to LoadTeamVsInfo::Load with the
 * view. The agent keeps a copy of the data and a handle to the view, and its private setters work
 * from those two members.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app_core/obj_base.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "season/objects/obj_date_game.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/team_shield.h"
#include "ui_kit/view_base.h"

namespace Views::regularSeason {

// What one team block shows.
class ObjLoadTeamVsInfo : public ::core::ObjBase {
 public:
  std::int32_t TeamId = 0;
  std::string TeamName;
  std::int32_t StandingPosition = 0;
  std::int32_t TeamRating = 0;
  // Used for both the width and the height of each badge.
  std::int32_t ResultDaysSize = 42;
  // Most recent first.
  std::vector<repositories::scheduler::objects::ObjDateGame> TeamMatches;
  bool AlignLeftStars = false;
  // TeamMatches is not in this list, so code that walks the listed fields passes over it.
  OBJ_FIELDS(::core::ObjBase, TeamId, TeamName, StandingPosition, TeamRating, ResultDaysSize,
             AlignLeftStars)
};

class ObjViewTeamVsInfo : public ::core::ObjViewBase {
 public:
  engine::TemplateRef DayResultPrefab;
  engine::Handle<::core::ShieldLoader> Shield;
  engine::Handle<engine::Label> Position;
  engine::Handle<engine::Label> RatingValue;
  engine::Handle<::Views::ProgressStars2> ProgressStars2;
  engine::Handle<engine::Object> DaysResultContent;
  ENGINE_FIELDS(DayResultPrefab, Shield, Position, RatingValue, ProgressStars2, DaysResultContent)
};

// One team's block beside the next match: its last five results, place, rating and shield.
class LoadTeamVsInfo : public ::core::SceneAgentBase {
 public:
  // Badges in the row, played or not. Their fade places run from 0 to 4, and ResultDayPrefab has
  // no faded value beyond 4, so a longer row would start with opaque badges.
  static constexpr int TotalBlocks = 5;

  void Load(ObjViewTeamVsInfo* view, const ObjLoadTeamVsInfo& info);

 private:
  void SetResults();
  void SetPosition();
  void SetRating();
  void SetShield();
  engine::Handle<ObjViewTeamVsInfo> _objViewTeamVsInfo;
  ObjLoadTeamVsInfo _objLoadTeamVsInfo;
};

class DateGameMyTeamPlayers {
 public:
  // The club's line-up player ids for that match, in line-up order.
  static std::vector<std::int32_t> GetTeamLineUpIds(
      const repositories::scheduler::objects::ObjDateGame& match);
};

}  // namespace Views::regularSeason
