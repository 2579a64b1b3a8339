#pragma once

#include <cstdint>
#include <string>

#include "app_core/obj_base.h"

// Warm-ups and intensifiers: the kinds with their configuration and counters, and the warm-up
// production queue.
namespace repositories::trainings::objects {

// The effect of one unit on twelve match statistics, in the order screens list them; a team's
// general strengths read the same twelve keys.
class ObjWarmUpStats : public core::ObjBase {
 public:
  std::int32_t Stamina = 0, Fitness = 0, Fgm = 0, Fg3Pm = 0, Ftm = 0, OfReb = 0, DefReb = 0,
               Ast = 0, Stl = 0, Blk = 0, Tov = 0, Pf = 0;
  OBJ_FIELDS(core::ObjBase, Stamina, Fitness, Fgm, Fg3Pm, Ftm, OfReb, DefReb, Ast, Stl, Blk, Tov,
             Pf)
};

class ObjWarmUpConfig : public core::ObjBase {
 public:
  std::string Type;
  std::int32_t Time = 0;  // seconds to produce one unit
  std::int32_t MinLevel = 0;
  bool Unlocked = false;
  std::int32_t Price = 0;  // one warm-up unit, or one intensifier pack
  std::string PriceType;
  std::int32_t Items = 0;          // units in one intensifier pack
  std::int32_t CumulativeMax = 0;  // owned and in production together
  ObjWarmUpStats StatsEffect;
  OBJ_FIELDS(core::ObjBase, Type, Time, MinLevel, Unlocked, Price, PriceType, Items, CumulativeMax,
             StatsEffect)
};

// A counter of one code.
class ObjWarmUpStatus : public core::ObjBase {
 public:
  std::string Code;
  std::int32_t Total = 0;
  OBJ_FIELDS(core::ObjBase, Code, Total)
};

class ObjWarmUp : public core::ObjBase {
 public:
  std::int32_t WarmUpConfigId = 0;
  std::string Code;
  ObjWarmUpConfig WarmUpConfig;
  ObjWarmUpStatus WarmUpCumulative;  // owned and ready to use
  ObjWarmUpStatus WarmUpCreating;    // in production
  OBJ_FIELDS(core::ObjBase, WarmUpConfigId, Code, WarmUpConfig, WarmUpCumulative, WarmUpCreating)
};

class ObjIntensifier : public ObjWarmUp {
 public:
  OBJ_FIELDS(ObjWarmUp)
};

// The state of the whole production queue.
class ObjWarmUpCreatingStatus : public core::ObjBase {
 public:
  std::int32_t GemsToEndAll = 0;
  std::int32_t TimeToEndAll = 0;
  OBJ_FIELDS(core::ObjBase, GemsToEndAll, TimeToEndAll)
};

// One entry of the production queue; CreatingStatus is filled by the queue's screen.
class ObjWarmUpCreating : public core::ObjBase {
 public:
  std::string Code;
  std::string Status;
  std::int32_t TimeToFinish = 0;
  std::int32_t IsSpent = 0;
  ObjWarmUpCreatingStatus CreatingStatus;
  OBJ_FIELDS(core::ObjBase, Code, Status, TimeToFinish, IsSpent, CreatingStatus)
};

// Units of one code held by a pending match.
class ObjWarmUpReserved : public core::ObjBase {
 public:
  std::string Code;
  std::int32_t Number = 0;
  OBJ_FIELDS(core::ObjBase, Code, Number)
};

}  // namespace repositories::trainings::objects
