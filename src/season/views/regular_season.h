#pragma once

#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "season/objects/obj_date_game.h"
#include "season/views/match_tables.h"
#include "season/views/regular_season_objects.h"
#include "ui_kit/view_base.h"

namespace Views::regularSeason {

// The previous match's block: the scores coloured by the club's result and the way to its box
// score; "-" three times when the club has not played yet.
class LoadLastMatch : public ::core::SceneAgentBase {
 public:
  void Load(ViewObjects::ObjViewRegularSeason* view);

 private:
  engine::Handle<ViewObjects::ObjViewRegularSeason> _objViewRegularSeason;
};

// The season hub, always filled afresh (never restored from a snapshot).
class RegularSeason : public ::core::AlwaysReloadingView {
 public:
  engine::Handle<ViewObjects::ObjViewRegularSeason> ObjViewRegularSeason;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewRegularSeason)

 protected:
  void OnEnableView() override;
};

}  // namespace Views::regularSeason

namespace Views::regularSeason::myMatches {

// The club's pending and played matches of the season.
class LoadMyMatches : public ::core::SceneAgentBase {
 public:
  void SetupMatches();

 private:
  engine::Handle<SetupMatchTables> _tablesSetup;
  std::vector<repositories::scheduler::objects::ObjDateGame> _pendingMatches;
  std::vector<repositories::scheduler::objects::ObjDateGame> _playedMatches;
};

class MyMatches : public ::core::ViewBase {
 protected:
  void OnCreate() override;
  void OnEnableView() override;
};

}  // namespace Views::regularSeason::myMatches
