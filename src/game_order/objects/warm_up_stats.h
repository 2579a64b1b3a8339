#pragma once

#include <cstdint>

#include "app_core/obj_base.h"
#include "engine/json/json.h"

// The twelve warm-up statistics; the training feature's warm-up data builds on them.
namespace repositories::gym {

namespace objects {

class ObjWarmUpStats : public core::ObjBase {
 public:
  std::int32_t Stamina = 0, Fitness = 0, Fgm = 0, Fg3Pm = 0, Ftm = 0, OfReb = 0, DefReb = 0,
               Ast = 0, Stl = 0, Blk = 0, Tov = 0, Pf = 0;
  OBJ_FIELDS(core::ObjBase, Stamina, Fitness, Fgm, Fg3Pm, Ftm, OfReb, DefReb, Ast, Stl, Blk, Tov,
             Pf)
};

}  // namespace objects

class WarmUpFilled {
 public:
  // Each value 0 when missing, also for an absent object.
  static void FillStats(const engine::json::Node& stats, objects::ObjWarmUpStats& into);
};

}  // namespace repositories::gym
