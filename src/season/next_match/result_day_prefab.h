#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "engine/ui/layout.h"
#include "season/objects/obj_date_game.h"
#include "ui_kit/view_base.h"

namespace Views::regularSeason {

class ObjViewResultDay : public core::ObjViewBase {
 public:
  std::string DayVictoryImage, DayLostImage, DayTie, NotPlayed;  // sprite references
  engine::Handle<engine::Image> Background;
  engine::Handle<engine::Label> Letter;
  engine::Handle<engine::LayoutElement> LayoutElement;
  ENGINE_FIELDS(DayVictoryImage, DayLostImage, DayTie, NotPlayed, Background, Letter, LayoutElement)
};

// One result of the last five: won (a tie counts as won for the team), drawn, lost or not
// played, faded by its place in the row.
class ResultDayPrefab : public core::PrefabBase {
 public:
  engine::Handle<Views::regularSeason::ObjViewResultDay> ObjViewResultDay;
  ENGINE_FIELDS(ObjViewResultDay)

  void Load(const repositories::scheduler::objects::ObjDateGame& match, std::int32_t teamId);
  void SetNotPlayed();
  void SetSize(int size);
  // Places 1 to 4 fade to 0.5, 0.4, 0.3 and 0.2; any other is opaque.
  void SetOpacity(int position);

 private:
  void SetImage();
  // The badge's letter and background for a won, drawn or lost match.
  void SetVictory();
  void SetDraw();
  void SetLost();
  void Show(std::string_view letterKey, const std::string& sprite);
  repositories::scheduler::objects::ObjDateGame _objDateGame;
  std::int32_t _teamIdToCheck = 0;
};

}  // namespace Views::regularSeason
