#pragma once

#include <functional>

#include "app_core/repository_base.h"
#include "server/request/posts/posts.h"
#include "server/session/session.h"

namespace repositories::session {

using ServerConexion::request::posts::ObjPostLogIn;

// The e-mail, social and post-sign-up log-in. The stored token is replaced only by a
// successful answer.
class LogInRepository : public RepositoryBase<LogInRepository> {
 public:
  LogInRepository() = default;
  std::function<void(const ObjLogIn&)> CallbackLogInOk;
  Action CallbackLogInKo;

  virtual void LogInUser(const ObjPostLogIn& body, std::function<void(const ObjLogIn&)> ok,
                         Action ko);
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

}  // namespace repositories::session
