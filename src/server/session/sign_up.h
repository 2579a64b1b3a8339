/*
 * Declares two independent steps of signing up: the request that creates the account, and the
 * social log-in that yields an identifier. The second sends no sign-up request itself; its caller
 * does that from the action given to Init.
 */
#pragma once

#include <string>

#include "app_core/repository_base.h"
#include "server/request/posts/posts.h"
#include "server/session/session.h"

namespace repositories::session {

using ServerConexion::request::posts::ObjPostSignUp;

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
  // The action runs only after a successful log-in; a cancel or an error drops it silently.
  void Init(Action action);
  std::string GetUserName() const { return _email; }
  std::string GetPasswordFacebook() const { return _userId; }
  std::string GetIdentifierFacebook() const { return _userId; }

 private:
  void FBlogin();
  void AuthCallback(bool loggedIn);
  // Empty until AuthCallback finds the service logged in.
  std::string _userId;
  std::string _email;
  Action _callback;
};

}  // namespace repositories::session
