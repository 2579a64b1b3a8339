#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "season/repositories/standing_repository.h"
#include "ui_kit/view_base.h"

namespace Views::standing {

class ObjViewStanding : public core::ObjViewBase {
 public:
  engine::Handle<engine::Object> DynamicTables;
  ENGINE_FIELDS(DynamicTables)
};

class ObjViewStandingHistorical : public ObjViewStanding {};

// The league table: the club's row in the promotion colour, a mark on the rows that win
// promotion, a coin award or relegation.
class Standing : public core::ViewBase {
 public:
  engine::Handle<standing::ObjViewStanding> ObjViewStanding;
  ENGINE_FIELDS_WITH_BASE(core::ViewBase, ObjViewStanding)

  // "3- Rivertown", "7-3"; the percentage with three decimals, whatever the culture.
  static std::string TeamNameText(const repositories::standings::objects::ObjStanding& row);
  static std::string Last10Text(const repositories::standings::objects::ObjStanding& row);
  static std::string PctText(float pct);

 protected:
  void OnCreate() override;
  void OnEnableView() override;

 private:
  std::vector<repositories::standings::objects::ObjStanding> _seasonStanding;
  int _myTeamRowPosition = -1;  // -1: the club has no row
};

// The club's place in each past season.
class StandingHistorical : public core::ViewBase {
 public:
  engine::Handle<standing::ObjViewStandingHistorical> ObjViewStanding;
  ENGINE_FIELDS_WITH_BASE(core::ViewBase, ObjViewStanding)

 protected:
  void OnCreate() override;
  void OnEnableView() override;

 private:
  std::vector<repositories::standings::objects::ObjStandingHistory> _seasonStanding;
};

}  // namespace Views::standing
