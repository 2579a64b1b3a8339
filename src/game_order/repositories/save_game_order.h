#pragma once

#include <cstdint>
#include <functional>

#include "app_core/repository_base.h"
#include "game_order/server/posts.h"

// Saving the game order. Each save's success action is bound to its own request, so two saves in
// flight each reach their own action; `_callbackSaveGameOrderOk` only names the latest. Neither
// path reads or fills the response cache; a failure takes the default failure handling, runs no
// action and reloads nothing.
namespace repositories::gameOrder {

class SaveGameOrder : public RepositoryBase<SaveGameOrder> {
 public:
  using Action = std::function<void()>;
  // POST "/v1/user/gameOrderPositions", then a fresh GET of it into App::GameOrderConfig, then
  // the action.
  void Save(const ServerConexion::request::posts::ObjPostSaveGameOrder& body, Action callBackOk);

  Action _callbackSaveGameOrderOk;
  // Reloads sent after saves, and the latest of them whose answer went into the store.
  std::uint64_t _reloadsSent = 0;
  std::uint64_t _reloadStored = 0;
};

class SaveGameOrderForMatch : public RepositoryBase<SaveGameOrderForMatch> {
 public:
  using Action = std::function<void()>;
  // POST "/v1/user/gameOrderForMatchPositions", then the action; nothing is reloaded.
  void Save(const ServerConexion::request::posts::ObjPostSaveGameOrderForMatch& body,
            Action callBackOk);

  Action _callbackSaveGameOrderOk;
};

}  // namespace repositories::gameOrder
