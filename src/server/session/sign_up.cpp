/*
 * Sends the sign-up form, and runs the social log-in that supplies a user id. SignUpUser drops the
 * current session before its request. The social road goes from Init through FBlogin to
 * AuthCallback, with the game's time scale set to zero on the way and back to 1 at the end.
 */
#include "server/session/sign_up.h"

#include "engine/core/log.h"
#include "engine/platform/social_login.h"
#include "engine/time/time.h"
#include "server/configs/urls.h"
#include "server/session/session_call.h"
#include "server/session/session_seams.h"

namespace repositories::session {

void SignUpRepository::SignUpUser(const ObjPostSignUp& body, Action ok, Action ko) {
  SessionRepository::Instance().DeleteSession();
  // Each call answers to its own callbacks; the fields show the latest call.
  CallbackSignUpOk = ok;
  CallbackSignUpKo = ko;
  auto call = NewCall(configs::Urls::SignUp(), false);
  call->SetForm(body.GetWwwForm());
  call->SetRequestOk([ok = std::move(ok)](const Node&) {
    if (ok) ok();
  });
  call->SetRequestKo([ko = std::move(ko)](const Node&, const ObjError& error) {
    if (CheckSignUp(error)) return;  // 401: nothing shown, nothing run
    if (ko) ko();
  });
  call->PostToServerGetJson(false);
}

void SignUpWithFacebook::Init(Action action) {
  _callback = std::move(action);
  auto& service = engine::platform::SocialLogin::Current();
  // An initialized service goes straight to the log-in, so time is stopped here; otherwise the
  // log-in waits for Initialize, whose second callback stops and restarts time as the game is
  // hidden and shown.
  if (service.IsInitialized()) {
    engine::Time::SetTimeScale(0);
    FBlogin();
    return;
  }
  service.Initialize([this] { FBlogin(); },
                     [](bool gameShown) { engine::Time::SetTimeScale(gameShown ? 1.0 : 0.0); });
}

void SignUpWithFacebook::FBlogin() {
  engine::platform::SocialLogin::Current().LogIn({"public_profile", "email"},
                                                 [this](bool loggedIn) { AuthCallback(loggedIn); });
}

void SignUpWithFacebook::AuthCallback(bool) {
  auto& service = engine::platform::SocialLogin::Current();
  // The service's own state decides, not the callback's argument. The id is stored before the
  // callback runs, so the callback can read it through the getters.
  if (service.IsLoggedIn()) {
    _userId = service.UserId();
    if (_callback) _callback();
  } else {
    CompleteLoadingStep();
    engine::LogDebug("User cancelled login or error");
  }
  // Runs after success and cancel alike; without it the game would stay frozen.
  engine::Time::SetTimeScale(1);
}

}  // namespace repositories::session
