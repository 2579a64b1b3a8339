#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/request/posts/obj_post_base.h"

// The team's request bodies, with their form keys in the order they are sent.
namespace repositories::ServerConexion::request::posts {

struct ObjPostFirePlayer : ObjPostBase {
  std::string PlayersIdField = "players_id";
  std::int32_t PlayersId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, PlayersIdField, PlayersId)
};

struct ObjPostPlayer : ObjPostBase {
  std::string PlayersIdField = "playersId";
  std::optional<std::int32_t> PlayersId;
  HOOPREIGN_POST_FIELDS(ObjPostBase, PlayersIdField, PlayersId)
};

struct ObjPostPlayerCareer : ObjPostBase {
  std::string PlayersIdField = "playersId";
  std::optional<std::int32_t> PlayersId;
  HOOPREIGN_POST_FIELDS(ObjPostBase, PlayersIdField, PlayersId)
};

}  // namespace repositories::ServerConexion::request::posts
