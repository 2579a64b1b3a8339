#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app_core/obj_base.h"
#include "app_core/scene_agent_base.h"
#include "engine/json/json.h"
#include "app_core/repository_base.h"
#include "server/request/obj_error.h"
#include "server/request/posts/posts.h"

// The player's session: the stored token, its check at start-up, the guest account of this
// installation, log-in, sign-up and log-out.
//
//   LogInManager* login = object.AddBehaviour<LogInManager>();
//   login->Run([] { /* logged in: the stored token is valid */ });
//
// A token is stored only from a successful log-in and only when it is usable (not empty, no
// control characters, no blanks); a failed log-in leaves the stored token as it was.
namespace repositories::session {

using Node = engine::json::Node;
using ObjError = ServerConexion::request::ObjError;
using ServerConexion::request::posts::ObjPostLogIn;
using ServerConexion::request::posts::ObjPostSignUp;
using Action = std::function<void()>;

// The stored-preference keys of the game and the values with a meaning of their own.
struct Session {
  static constexpr std::string_view TokenDatabase = "sessionToken";
  static constexpr std::string_view GpgsTokenDatabase = "ggpsIdToken";
  static constexpr std::string_view GpgsPermissionToConnect = "gpgsAllowToConnect";
  // The guest account's password: random, made once per installation.
  static constexpr std::string_view GuestSecretDatabase = "guestSecret";
  static constexpr std::string_view LoggedOut = "logOut";

  // Printable ASCII without blanks, and not empty: what may be stored and sent as a bearer.
  static bool IsUsableToken(std::string_view token);
  // The stored token when it is usable; none otherwise. The request layer sends no credential
  // at all then, which the server rejects like a bad token.
  static std::optional<std::string> BearerToken();
};

// The signed-in user as a log-in answer describes it.
struct ObjLogIn : core::ObjBase {
  std::int32_t UsersId = 0;
  std::string Name;
  std::string Email;
  std::string IdentifierFb;
  std::string IdentifierTw;
  core::SecretText Token;
  OBJ_FIELDS(core::ObjBase, UsersId, Name, Email, IdentifierFb, IdentifierTw, Token)
};

// What the user query reads of the signed-in user.
struct ObjUserInfo : core::ObjBase {
  std::string Email;
  std::string Language;
  OBJ_FIELDS(core::ObjBase, Email, Language)
};

class SessionRepository : public RepositoryBase<SessionRepository> {
 public:
  SessionRepository() = default;

  // GET /v1/auth: ok on any success; 401 and 110001 run ko; anything else (time-outs
  // included) opens the error pop-up and runs nothing.
  void CheckSession(Action ok, Action ko);
  void GetUserSessionInfo(const ObjUserInfo& unused, std::function<void(const ObjUserInfo&)> ok, Action ko);
  // Stores the log-in's token; false (and nothing stored) when the token is not usable.
  bool SaveUserSession(const ObjLogIn& login);
  void DeleteSession();
  void TruncateSession();
  void CloseUserSession(Action ok);
  void GetSessionInfo();
  std::string GetToken();
  bool IsTokenSet();
  bool IsInvited() const;
  static bool IsLogged();

  // Failure of the session check and of the user query.
  void RequestKo(const Node& answer, const ObjError& error);

 private:
  std::string _token;
  Action _callbackOk;
  Action _callbackKo;
  std::function<void(const ObjUserInfo&)> _callbackCredsOk;
  std::optional<ObjUserInfo> _objUserInfo;
};

// The e-mail, social and post-sign-up log-in. The stored token is replaced only by a
// successful answer.
class LogInRepository : public RepositoryBase<LogInRepository> {
 public:
  LogInRepository() = default;
  std::function<void(const ObjLogIn&)> CallbackLogInOk;
  Action CallbackLogInKo;

  virtual void LogInUser(const ObjPostLogIn& body, std::function<void(const ObjLogIn&)> ok, Action ko);
  virtual void RequestKo(const Node& answer, const ObjError& error);
  // The answer's "result": "user" with "id", "name", "email", "indentifier_fb",
  // "indentifier_tw", and "token". Raises core::exceptions::MissingValueException without
  // "user".
  static ObjLogIn FillObjectLogIn(const Node& result);
  bool SaveLogIn(const ObjLogIn& login);
};

// The guest log-in of the session restore.
class LogInAsInvited : public RepositoryBase<LogInAsInvited> {
 public:
  LogInAsInvited() = default;
  std::function<void(const ObjLogIn&)> CallbackLogInOk;
  Action CallbackLogInKo;

  void LogInUser(const ObjPostLogIn& body, std::function<void(const ObjLogIn&)> ok, Action ko);
  virtual void RequestKo(const Node& answer, const ObjError& error);
};

class SignUpRepository : public RepositoryBase<SignUpRepository> {
 public:
  SignUpRepository() = default;
  Action CallbackSignUpOk;
  Action CallbackSignUpKo;

  // POST /v1/signup. 401 ends silently; other codes show the error pop-up, then ko.
  void SignUpUser(const ObjPostSignUp& body, Action ok, Action ko);
};

class SignUpWithFacebook : public RepositoryBase<SignUpWithFacebook> {
 public:
  SignUpWithFacebook() = default;
  void Init(Action action);
  std::string GetUserName() const { return _email; }
  std::string GetPasswordFacebook() const { return _userId; }
  std::string GetIdentifierFacebook() const { return _userId; }

 private:
  void FBlogin();
  void AuthCallback(bool loggedIn);
  std::string _userId;
  std::string _email;
  Action _callback;
};

// The guest credentials of this installation.
class SignUpAsInvited : public core::SceneAgentBase {
 public:
  static constexpr std::string_view InvitedMark = ".invited@";
  // The device id, ".invited@" and the mail domain of the setting support.guest_mail_domain.
  static std::string GetUserName();
  // A random secret made on first use and kept in the preferences (never the device id).
  static std::string GetPasswordInvited();
};

// Restores the session at start-up: the stored token, else the guest account, else the
// sign-up choice screen.
class LogInManager : public core::SceneAgentBase {
 public:
  void Run(Action callOnLogged);

 private:
  void LoginAsInvited();
  void CallOnLogged(const ObjLogIn& login);
  Action _callOnLogged;
};

// The log-out button: the token becomes "logOut" and the log-in screen opens.
class LogOut : public core::SceneAgentBase {
 public:
  void TaskOnClick();
  static void ActionOk();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int _listener = 0;
};

// Where the session's requests meet the error policy: the log-in check (401 and 110001
// tolerated) and the sign-up check (401 tolerated). They answer true when the code is tolerated;
// otherwise the failure has been reported and the error pop-up opened.
bool CheckLogin(const ObjError& error);
bool CheckSignUp(const ObjError& error);

}  // namespace repositories::session
