#pragma once

#include <string>

#include "app_core/scene_agent_base.h"
#include "server/request/posts/obj_post_base.h"

// Push registration: the device registers with the push service and its token and hardware id
// go to the game server, once per session, through one registrar per process.
namespace repositories::push {

struct ObjPostPushNotification : ServerConexion::request::posts::ObjPostBase {
  std::string PushlaneAppTokenField = "pushlaneAppToken";
  core::SecretText PushlaneAppToken;  // a device credential: never printed
  std::string PushlaneAppIdField = "pushlaneAppId";
  std::string PushlaneAppId;
  HOOPREIGN_POST_FIELDS(ObjPostBase, PushlaneAppTokenField, PushlaneAppToken, PushlaneAppIdField,
                        PushlaneAppId)
};

// The registrar: subscribes to the push service when it starts and sends the registration on
// the first token the service reports to it.
class PushNotificator : public core::SceneAgentBase {
 public:
  static constexpr std::string_view ObjectName = "PushNotificator";
  // The last values sent.
  static inline std::string Token;
  static inline std::string Hwid;

  void OnRegisteredForPushNotifications(const std::string& token);
  void OnFailedToRegisteredForPushNotifications(const std::string&) {}
  void OnPushNotificationsReceived(const std::string&) {}
  // A new session: the registration is sent once more, under the new session token.
  void NewSession();
  bool ConexionAttempted() const { return _conexionAttempted; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SendRegistration();
  bool _started = false;
  bool _conexionAttempted = false;
  int _subscription = 0;
};

class PushNotificatorLauncher : public core::SceneAgentBase {
 public:
  // Creates the process's registrar, or hands the new session to the one that exists.
  void Load();
  static PushNotificator* Existing();
};

}  // namespace repositories::push
