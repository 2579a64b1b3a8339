#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app_core/obj_base.h"
#include "team/objects/obj_player.h"
#include "training/objects/warm_up_objects.h"

// The game order: line-up slots 0-4 on court and 5-9 on the bench (bench slot 5+k stands for
// position k), the three shooters (0 for none) and the four tactics.
namespace repositories::gameOrder::objects {

class ObjLineUpPlayer : public core::ObjBase {
 public:
  std::int32_t Position = 0;
  // 0 or less: the slot is empty.
  std::int32_t PlayerId = 0;
  OBJ_FIELDS(core::ObjBase, Position, PlayerId)
};

class ObjTactics : public core::ObjBase {
 public:
  std::int32_t Shooter1PlayersId = 0;
  std::int32_t Shooter2PlayersId = 0;
  std::int32_t Shooter3PlayersId = 0;
  std::string Offensive;
  std::string Speed;
  std::string Trap;
  std::string Pressure;
  OBJ_FIELDS(core::ObjBase, Shooter1PlayersId, Shooter2PlayersId, Shooter3PlayersId, Offensive,
             Speed, Trap, Pressure)
};

class ObjGameOrder : public core::ObjBase {
 public:
  std::vector<ObjLineUpPlayer> Starters;
  std::vector<ObjLineUpPlayer> Bench1;
  // Derived, never sent: the roster players without an entry, best general rating first.
  std::vector<std::int32_t> Reserve;
  ObjTactics Tactics;
  std::vector<players::objects::ObjPlayer> Roster;
  OBJ_FIELDS(core::ObjBase, Starters, Bench1, Reserve, Tactics, Roster)
};

// A line-up by named slot; nothing builds it yet.
class ObjLineUp : public core::ObjBase {
 public:
  using Ref = std::shared_ptr<players::objects::ObjPlayer>;
  Ref StarterPg, StarterSg, StarterSf, StarterPf, StarterC;
  Ref Bench1Pg, Bench1Sg, Bench1Sf, Bench1Pf, Bench1C;
  OBJ_FIELDS(core::ObjBase, StarterPg, StarterSg, StarterSf, StarterPf, StarterC, Bench1Pg,
             Bench1Sg, Bench1Sf, Bench1Pf, Bench1C)
};

// A team's line-up averages ("lineUpAvgStats"); a missing key reads 0.
class ObjLineUpAvgStats : public core::ObjBase {
 public:
  float Mins = 0, Ppp = 0, Fga = 0, Fgm = 0, Fgper = 0, Fg3Pm = 0, Fg3Pa = 0, Fg3Pper = 0, Ftm = 0,
        Fta = 0, Ftper = 0, Ofreb = 0, Defreb = 0, Reb = 0, Ast = 0, Stl = 0, Blk = 0, Tov = 0,
        Pf = 0;
  OBJ_FIELDS(core::ObjBase, Mins, Ppp, Fga, Fgm, Fgper, Fg3Pm, Fg3Pa, Fg3Pper, Ftm, Fta, Ftper,
             Ofreb, Defreb, Reb, Ast, Stl, Blk, Tov, Pf)
};

// A team's general strengths, compared field by field in the team-comparison panels.
class ObjLineUpGeneralStats : public trainings::objects::ObjWarmUpStats {
 public:
  OBJ_FIELDS(trainings::objects::ObjWarmUpStats)
};

}  // namespace repositories::gameOrder::objects
