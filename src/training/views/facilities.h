#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/obj_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "training/repositories/user_facilities_repository.h"
#include "ui_kit/countdown_refetch.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/view_base.h"

// The facilities screen: the club's five facilities as tiles, each with its icon, its level on a
// background that tells whether it can be upgraded, and the bar and countdown of a running
// upgrade. A tap on a tile opens the facility's pop-up (facility_pop_ups.h). Every opening
// fetches a fresh status (never from the response cache) before the tiles are drawn; so does
// the end of an upgrade's countdown, paced against a status stuck at a second left.
namespace Views::Facilities {

using repositories::facilities::objects::ObjFacilityStatus;

// One tile's figures.
class ObjFacitlity : public ::core::ObjBase {
 public:
  std::string Icon;
  std::int32_t RemainingTime = 0;        // seconds
  std::int32_t TimeNeededToUpgrade = 0;  // seconds
  std::int32_t Level = 0;
  OBJ_FIELDS(::core::ObjBase, Icon, RemainingTime, TimeNeededToUpgrade, Level)
};

// One tile's elements.
class ObjViewSectionManager : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Image> LevelImageBackground;
  engine::Handle<engine::Label> LevelValue;
  engine::Handle<engine::Image> SectionIcon;
  engine::Handle<::Views::ProgressBar> ProgressBar;
  engine::Handle<engine::Object> RemainingTime;      // holds the countdown's text
  engine::Handle<engine::Object> RemainingTimeText;  // not used by the screen
  ENGINE_FIELDS(LevelImageBackground, LevelValue, SectionIcon, ProgressBar, RemainingTime,
                RemainingTimeText)
};

class ObjViewFacilities : public ::core::ObjViewBase {
 public:
  engine::Handle<ObjViewSectionManager> SportsCenter;    // "stadium"
  engine::Handle<ObjViewSectionManager> TrainingOffice;  // "coach"
  engine::Handle<ObjViewSectionManager> PlayerAgency;    // "fa"
  engine::Handle<ObjViewSectionManager> Bank;            // "bank"
  engine::Handle<ObjViewSectionManager> Marketing;       // "marketing"
  ENGINE_FIELDS(SportsCenter, TrainingOffice, PlayerAgency, Bank, Marketing)
};

class Facilities : public ::core::ViewBase {
 public:
  // Reads the sports centre, then draws the tiles in the order "stadium", "coach", "bank",
  // "marketing", "fa".
  void LoadAll();
  // GET the status, never from the cache; LoadAll when it arrives. A failure keeps the tiles.
  void RefreshStatus();

  // The tile background's sprite name by the colour rule: `s` the tile's facility, `c` the
  // sports centre, each with whether it may be upgraded now.
  static std::string_view TileBackground(const ObjFacilityStatus& s, bool sAvailable,
                                         const ObjFacilityStatus& c, bool cAvailable);
  // "Level 3", in the user's language.
  static std::string LevelText(std::int32_t level);
  // The figures of a tile from its facility's status.
  static ObjFacitlity TileFigures(const ObjFacilityStatus& status, std::string_view icon);
  // The facilities screen when it is the current screen; none otherwise.
  static Facilities* Current();

 protected:
  void OnCreate() override;
  void OnEnableView() override;

 private:
  void LoadFacility(ObjViewSectionManager* tile, std::string_view code);
  void LoadFacilityBlock(ObjViewSectionManager& tile, std::string_view code, std::string_view icon);
  void SetFacility(ObjViewSectionManager& tile, const ObjFacitlity& figures);
  static void AddShowPopUpAction(ObjViewSectionManager& tile, const ObjFacilityStatus& status,
                                 bool available);
  static void SetProgressBar(::Views::ProgressBar* bar, const ObjFacitlity& figures);
  void SetRemainingTime(ObjViewSectionManager& tile, const ObjFacitlity& figures);
  static void UpdateTimeProgressBar(engine::Object* countdown, std::int32_t secondsLeft);
  void TimerEndAction(engine::Object* countdown);
  void SetUpdateColor(ObjViewSectionManager& tile, const ObjFacilityStatus& status, bool available);

  engine::Handle<ObjViewFacilities> _objViewFacilities;
  ObjFacilityStatus _sportsCenter;
  bool _sportsCenterAvailable = false;
  // The seconds of the countdowns the last load armed.
  std::vector<std::int32_t> _armed;
  ::core::CountdownRefetch _refetch;
};

}  // namespace Views::Facilities
