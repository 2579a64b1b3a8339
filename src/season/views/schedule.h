#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app_core/utilities/date_helper.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "season/objects/obj_date_game.h"
#include "season/views/match_tables.h"
#include "ui_kit/view_base.h"

namespace Views::regularSeason::schedule {

// One day's league matches under the date strip.
class LoadDatesSchedules : public ::core::SceneAgentBase {
 public:
  using ObjDateGame = repositories::scheduler::objects::ObjDateGame;

  // Asks for one day ("yyyy-MM-dd" and the same day as a date). Each answer carries the day it
  // was asked for; only the latest request's answer is shown.
  void SetupDateSchedules(const std::string& day, const ::core::utilities::DateTime& date);
  void LoadGame(const std::vector<ObjDateGame>& matches, const ::core::utilities::DateTime& date);
  ::core::utilities::DateTime GetCurrentCentralDateValue() const { return _currentCentralDate; }
  // An empty list, or a first record without both names and both team ids, is a day without
  // matches.
  static bool HasMatches(const std::vector<ObjDateGame>& matches);

 private:
  void RetrieveDates();
  engine::Routine BuildRow(ObjDateGame match, std::uint64_t answer);
  ::core::utilities::DateTime _storedDate;
  ::core::utilities::DateTime _currentCentralDate;
  engine::Handle<SetupMatchTables> _tablesSetup;
  bool _waiting = false;
  // Rows of an answer that a newer one has replaced are not built.
  std::uint64_t _answer = 0;
};

// One of the strip's two arrows: a day back or a day on from the day shown.
class ArrowChangeDates : public ::core::SceneAgentBase {
 public:
  enum Type { LEFT = 0, RIGHT = 1 };
  int ArrowType = LEFT;
  ENGINE_FIELDS(ArrowType)

  void GetDatesSchedulesLoader(LoadDatesSchedules* loader) { _datesSchedulesLoader = loader; }
  void UpdatedDatesOnClick();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Handle<LoadDatesSchedules> _datesSchedulesLoader;
  engine::Handle<engine::Button> _arrowButton;
  int _listener = 0;
};

class Schedule : public ::core::ViewBase {
 public:
  // The day asked for when the screen is first shown, "yyyy-MM-dd".
  static inline std::string MatchesDate;

 protected:
  void OnCreate() override;
  void OnEnableView() override;
};

}  // namespace Views::regularSeason::schedule
