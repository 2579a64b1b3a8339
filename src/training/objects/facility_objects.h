#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app_core/obj_base.h"

namespace repositories::facilities::objects {

// A level's section restriction ("Trainings level", "Free players max. level").
class ObjFacilityLevelRestrictions : public core::ObjBase {
 public:
  std::int32_t Current = 0;
  std::int32_t Max = 0;
  OBJ_FIELDS(core::ObjBase, Current, Max)
};

// One level of a facility's table.
class ObjLevelConfig : public core::ObjBase {
 public:
  std::int32_t Coins = 0;
  std::int32_t Level = 0;
  std::int32_t Capacity = 0;
  ObjFacilityLevelRestrictions LevelRestrictions;
  // Seconds.
  std::int32_t Time = 0;
  OBJ_FIELDS(core::ObjBase, Coins, Level, Capacity, LevelRestrictions, Time)
};

// A facility's level table, levels ascending (equal levels in the answer's order).
class ObjFacilityConfig : public core::ObjBase {
 public:
  std::int32_t LevelId = 0;
  std::string LevelCode;
  std::vector<ObjLevelConfig> LevelsConfigs;
  OBJ_FIELDS(core::ObjBase, LevelId, LevelCode, LevelsConfigs)
};

}  // namespace repositories::facilities::objects
