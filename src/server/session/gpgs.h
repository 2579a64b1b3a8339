#pragma once

#include <functional>
#include <string>

#include "app_core/repository_base.h"
#include "server/request/posts/posts.h"
#include "server/session/session.h"

// The game-services account linked to the club. The identity token is kept under "ggpsIdToken"
// once the game server has linked the account; a failed or refused sign-in stores "denied"
// under "gpgsAllowToConnect" for good. Log-out leaves both alone.
namespace repositories::session {

using ServerConexion::request::posts::ObjPostGpgsServerAuth;

class GpgsRepository : public RepositoryBase<GpgsRepository> {
 public:
  GpgsRepository() = default;
  static constexpr std::string_view Denied = "denied";

  // Configures the client (e-mail, server code without refresh, identity token), initialises,
  // activates and signs in.
  void Connect();
  void Autenticate(Action ok, Action ko);
  void ActionCallback(bool success);
  static bool HasPermissionToConnect();
  static void CancelUserAuthentication();
  void GetAndSavePlayerIdToken();
  void SavegpgsIdToken(const std::string& token);
  void GetGpgsIdToken();
  bool IsGpgsIdTokenSet();
  // Nothing calls it: "logOut" and an empty store.
  void DeleteGpgsIdToken();
  void PostPlayerData();
  // Both achievement slots, asynchronously and without the cache.
  static void Achievements();

 private:
  std::string _gpgsToken;
  Action _requestOk;
  Action _requestKo;
};

class GpgsServerAuth : public RepositoryBase<GpgsServerAuth> {
 public:
  GpgsServerAuth() = default;
  // POST /v1/google/signInUser without the default failure handling and without a failure
  // action: a refusal passes silently.
  void PostPlayerData(const ObjPostGpgsServerAuth& body, Action ok);
  void RequestOk(const Node& answer);

 private:
  Action _callbackOk;
};

}  // namespace repositories::session
