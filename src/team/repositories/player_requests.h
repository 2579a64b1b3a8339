#pragma once

#include <functional>

#include "app_core/repository_base.h"
#include "engine/json/json.h"
#include "team/objects/obj_player.h"
#include "team/objects/obj_player_career.h"
#include "team/server/posts.h"

// The player's asynchronous requests. Each callback is bound to its own request; a failed
// request (or an answer that does not read) takes the default failure handling and never
// reaches the callback.
namespace repositories::players {

namespace helpers {

// POST "/v1/player": one player's record.
class Player : public RepositoryBase<Player> {
 public:
  void Get(const ServerConexion::request::posts::ObjPostPlayer& body,
           std::function<void(const objects::ObjPlayer&)> callback);

  std::function<void(const objects::ObjPlayer&)> _callbackOk;
};

}  // namespace helpers

// The career answer: "lastGames" (with "gamesInfo"), "career" and "currentSeason" are required.
class PlayerCareerFilled {
 public:
  using Node = engine::json::Node;
  static objects::ObjPlayerCareer FillData(const Node& career);
  static std::vector<objects::ObjPlayerGamInfo> FillList(const Node& gamesInfo);
  static std::vector<objects::ObjPlayerCareerStats> FillCareerSeasonGames(const Node& seasons);
  static objects::ObjPlayerCareerStats FillSeasonGame(const Node& season);
};

// POST "/v1/player/career"; one object per request.
class PlayerCareer {
 public:
  void GetCareer(const ServerConexion::request::posts::ObjPostPlayerCareer& body,
                 std::function<void(const objects::ObjPlayerCareer&)> callback);

  std::function<void(const objects::ObjPlayerCareer&)> _callbackOk;
};

// POST "/v1/user/firePlayer"; on success the default and best game orders are reloaded
// asynchronously and the callback runs at once, before they answer.
class FirePlayer : public RepositoryBase<FirePlayer> {
 public:
  void Fire(const ServerConexion::request::posts::ObjPostFirePlayer& body,
            std::function<void()> callback);

  std::function<void()> CallbackFiredOk;
};

}  // namespace repositories::players
