#pragma once

#include <string>

#include "app_core/obj_base.h"
#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/widgets.h"
#include "server/request/posts/posts.h"
#include "server/session/session.h"
#include "ui_kit/action_base.h"

// The buttons of the public screens: sign-up as a guest, by e-mail or through the social
// network, then the log-in with the same credentials; the e-mail log-in; the show-password
// toggle. Credentials are held as secrets: never logged, never shown.
namespace Actions::session {

using repositories::session::ObjLogIn;

class ActionSilentSignUp : public core::ActionBase {
 public:
  ActionSilentSignUp() { SingleFlight = true; }
  std::string UserName;
  core::SecretText Password;
  repositories::ServerConexion::request::posts::ObjPostSignUp ObjPostSignUp;

  virtual void SignUpRequest();
  virtual void SignUpOk();
  virtual void SetObjPostSignUp();
  // One overlay step; the sign-up, then SignUpOk or CallbackKo. A request that cannot start
  // completes the step and shows the error pop-up.
  void RunSignUp();
  void CallbackOk(const ObjLogIn& login);
  // Two steps completed (the sign-up's and the log-in's), then "signUpSelect".
  void CallbackKo();

 protected:
  void OnClickAction() override;
  // The log-in with the signed-up credentials, closed by CallbackOk or CallbackKo.
  void LogInAfterSignUp(const repositories::ServerConexion::request::posts::ObjPostLogIn& body);
};

class ActionSignUp : public ActionSilentSignUp {
 public:
  // The e-mail and password of the current screen's ObjViewSignUp.
  void SignUpRequest() override;
};

class ActionFacebookSignUp : public ActionSilentSignUp {
 public:
  std::string FacebookId;

  void SignUpRequest() override;
  void SignUpOk() override;
  void SetObjPostSignUp() override;
  void SetData();

 protected:
  void OnClickAction() override;
};

class ActionLogIn : public core::ActionBase {
 public:
  ActionLogIn() { SingleFlight = true; }
  void LoginRequest();
  // The step, the session, the log-in event, "loadGame", the view pool emptied.
  void CallbackOk(const ObjLogIn& login);
  // The step only: the player stays, with the default handling's pop-up.
  void CallbackKo();

 protected:
  void OnClickAction() override;
};

// Switches the current screen's "PasswordContainer" input between plain and masked text.
class ActionShowPassword : public engine::Toggle {
 public:
  void OnPointerClick(engine::PointerEvent& event) override;
  // Plain while on, masked while off, for the input of that container.
  static void ShowPassword(engine::Object* passwordContainer, bool plain);
};

}  // namespace Actions::session
