#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app_core/obj_base.h"
#include "app_core/repository_base.h"
#include "engine/json/json.h"
#include "server/request/obj_error.h"
#include "server/request/posts/posts.h"

// The player's session: the stored token and its check at start-up. Log-in, sign-up, the guest
// account, the restore at start-up and log-out have their own headers beside this one.
//
// A token is stored only from a successful log-in and only when it is usable (not empty, no
// control characters, no blanks); a failed log-in leaves the stored token as it was.
namespace repositories::session {

using Node = engine::json::Node;
using ObjError = ServerConexion::request::ObjError;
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
  // The stored "sessionToken", the empty text when there is none: the one place it is read.
  static std::string StoredToken();
  // What follows "Bearer " in the Authorization header: the stored token, also when it is empty
  // or "logOut" (the server rejects those itself). None for a token that is neither empty nor
  // usable (control characters, blanks): the request then carries no credential at all.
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

// The user query fills its e-mail and language.
using ObjUserInfo = ServerConexion::request::posts::ObjUserInfo;

class SessionRepository : public RepositoryBase<SessionRepository> {
 public:
  SessionRepository() = default;

  // GET /v1/auth: ok on any success; 401 and 110001 run ko; anything else (time-outs
  // included) opens the error pop-up and runs nothing.
  void CheckSession(Action ok, Action ko);
  void GetUserSessionInfo(const ObjUserInfo& unused, std::function<void(const ObjUserInfo&)> ok,
                          Action ko);
  // Stores the log-in's token; false (and nothing stored) when the token is not usable.
  bool SaveUserSession(const ObjLogIn& login);
  void DeleteSession();
  void TruncateSession();
  void CloseUserSession(Action ok);
  std::string GetToken() const;
  bool IsTokenSet() const;
  bool IsInvited() const;
  static bool IsLogged();

  // Failure of the session check and of the user query.
  void RequestKo(const Node& answer, const ObjError& error);

 private:
  Action _callbackOk;
  Action _callbackKo;
  std::function<void(const ObjUserInfo&)> _callbackCredsOk;
  std::optional<ObjUserInfo> _objUserInfo;
};

}  // namespace repositories::session
