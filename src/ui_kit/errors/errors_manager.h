#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app_core/scene_agent_base.h"
#include "engine/net/http_client.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "server/loaders/server_error_policy.h"
#include "server/request/obj_error.h"

// The error policy: every failed server call ends here. A failure callback makes an
// ErrorsManager for its ObjError and runs the check of its context; a code the check does not
// tolerate is reported to analytics and raised as ServerErrorException (message: the code in
// decimal), which the caller hands with the ObjError to ErrorPopUpLauncher::Open.
//
//   check     tolerated
//   CheckAll  150006 (nothing), 401 (loads "login"), a time-out (nothing)
//   CheckSignUp  401;  CheckLogin  401, 110001;  CheckAchievements  401, 2300001..2300003
namespace repositories::ServerConexion {

using request::ObjError;

class ServerErrorException : public std::runtime_error {
 public:
  explicit ServerErrorException(std::int32_t code)
      : std::runtime_error(std::to_string(code)), code_(code) {}
  std::int32_t Code() const { return code_; }

 private:
  std::int32_t code_;
};

class ErrorsManager {
 public:
  explicit ErrorsManager(const ObjError& error)
      : _code(error.Code), _message(error.Message), _url(error.Url) {}

  // A transfer without a usable answer (aborted, connection timed out): its HTTP status.
  static ObjError GetObjError(const engine::net::HttpResponse& response, std::string_view path);
  // An error answer: the code and message of its "error" object; 0 and "Possible Time Out"
  // when it is not JSON or has none.
  static ObjError GetObjError(std::string_view answer, std::string_view path);

  void CheckAll();
  void CheckSignUp();
  void CheckLogin();
  void CheckAchievements();
  // Runs one check in the guarded block every failure callback uses: true when the code is
  // tolerated; otherwise the error pop-up opens and the answer is false.
  static bool RunCheck(const ObjError& error, void (ErrorsManager::*check)());

  // Reports the failure to analytics and raises it.
  [[noreturn]] void ServerError();

 private:
  void MakeActions();
  std::int32_t _code;
  std::string _message;
  std::string _url;
};

// The error pop-up: an information pop-up on its own object, carrying the failed call's path.
// Its message is shown as it is: the error table's text is already in the player's language and
// names no text key.
class ShowErrorPopUp : public core::SceneAgentBase {
 public:
  std::string Url;
  void Open(const std::string& message);
};

// Opens the error pop-up on a new object "Error-" + code, or the not-enough-gems pop-up for
// 140003. The message follows the code the raised error carries.
class ErrorPopUpLauncher {
 public:
  static void Open(const ObjError& error, const std::exception& raised);
  // The same pop-up with a text of the caller's, by its key (a failure that is not the
  // server's).
  static void OpenMessage(const ObjError& error, const std::string& messageKey);
  // Whether the last error pop-up opened is still on screen.
  static bool IsOpen();

 private:
  static void Show(engine::Object& o, const ObjError& error, const std::string& message);
  static inline engine::Handle<engine::Object> _shown;
};

// The policy the loaders call: the default check (overlay closed first), the achievements'
// check, and failures raised while an answer was handled.
class UiErrorPolicy : public ServerErrorPolicy {
 public:
  void DefaultRequestKo(const ObjError& error) override;
  bool AchievementsRequestKo(const ObjError& error) override;
  void HandlerFailure(const ObjError& error, const std::exception& raised) override;
};

}  // namespace repositories::ServerConexion
