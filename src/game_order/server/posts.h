/*
 * Describes three form bodies as pairs of members, one holding the form key and the next its
 * value, and hands those pairs to HOOPREIGN_POST_FIELDS. The macro knows only the names passed to
 * it, so a new field needs both its members and an entry in that list.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/request/posts/obj_post_base.h"

// The game order's request bodies, with their form keys in the order they are sent.
namespace repositories::ServerConexion::request::posts {

struct ObjPostGetGameOrderForMatch : ObjPostBase {
  std::string TeamIdField = "team_id";
  std::int32_t TeamId = 0;
  std::string SchedulerCentralField = "scheduler_central_id";
  // The per-match screen refuses 0 and -1 as match ids before it fills this body, so the default 0
  // stands for no match chosen.
  std::int32_t SchedulerCentral = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TeamIdField, TeamId, SchedulerCentralField, SchedulerCentral)
};

// Line-up elements carry the members "position" and "players_id".
struct ObjPostSaveGameOrder : ObjPostBase {
  std::string TeamIdField = "team_id";
  std::int32_t TeamId = 0;
  std::string Shooter1Field = "shooter_1";
  std::int32_t Shooter1 = 0;
  std::string Shooter2Field = "shooter_2";
  std::int32_t Shooter2 = 0;
  std::string Shooter3Field = "shooter_3";
  std::int32_t Shooter3 = 0;
  std::string OfensiveField = "offensive";
  std::string Ofensive;
  std::string SpeedField = "speed";
  std::string Speed;
  std::string TrapField = "trap";
  std::string Trap;
  std::string PresureField = "pressure";
  std::string Presure;
  std::string PlayerPositionArray = "player";
  std::vector<ObjPostList> PlayerPosition;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TeamIdField, TeamId, Shooter1Field, Shooter1, Shooter2Field,
                        Shooter2, Shooter3Field, Shooter3, OfensiveField, Ofensive, SpeedField,
                        Speed, TrapField, Trap, PresureField, Presure, PlayerPositionArray,
                        PlayerPosition)
};

// Names the plain save as its base in the macro, so its own list holds just the match id pair.
struct ObjPostSaveGameOrderForMatch : ObjPostSaveGameOrder {
  std::string SchedulerCentralIdField = "scheduler_central_id";
  std::int32_t SchedulerCentralId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostSaveGameOrder, SchedulerCentralIdField, SchedulerCentralId)
};

}  // namespace repositories::ServerConexion::request::posts
