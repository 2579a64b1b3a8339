#pragma once

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/components.h"
#include "engine/ui/widgets.h"
#include "ui_kit/view_base.h"

// The public screens of a player without a session: the sign-up choice, the e-mail log-in and
// sign-up, the page that offers both, and the wait while the server creates the club.
namespace Views::session {

class ObjViewSignUpSelect : public core::ObjViewBase {
 public:
  engine::Handle<engine::Object> BtnEmail;
  engine::Handle<engine::Object> BtnFacebook;
  engine::Handle<engine::Label> BtnFacebookText;
  engine::Handle<engine::Object> BtnPlayNow;
  engine::Handle<engine::Label> HaveAccount;
  ENGINE_FIELDS(BtnEmail, BtnFacebook, BtnFacebookText, BtnPlayNow, HaveAccount)
};

// "signUpSelect": empties the stored token first, so a restart from here tries the guest.
class SignUpSelected : public core::ViewBase {
 public:
  engine::Handle<Views::session::ObjViewSignUpSelect> ObjViewSignUpSelect;
  ENGINE_FIELDS_WITH_BASE(core::ViewBase, ObjViewSignUpSelect)

  void SetSignWithFacebook();
  void SetSignAsInvited();
  void SetAlreadyHaveAccount();
  // Not run by the opening: the e-mail button stays as the template has it.
  void SetSignWithEmail();

 protected:
  void OnEnableView() override;
};

class ObjViewLogIn : public core::SceneAgentBase {
 public:
  engine::Handle<engine::InputField> InputLoginEmail;
  engine::Handle<engine::Label> EmailValidationError;
  engine::Handle<engine::InputField> InputLoginPassword;
  engine::Handle<engine::Label> PasswordValidationError;
  engine::Handle<engine::Label> LogInTouYourAccount;
  engine::Handle<engine::Label> OnlyForOldUsers;
  engine::Handle<engine::Object> PasswordContainer;
  engine::Handle<engine::Object> BtnLogin;
  ENGINE_FIELDS(InputLoginEmail, EmailValidationError, InputLoginPassword, PasswordValidationError,
                LogInTouYourAccount, OnlyForOldUsers, PasswordContainer, BtnLogin)
};

class Login : public core::ViewBase {
 public:
  engine::Handle<Views::session::ObjViewLogIn> ObjViewLogIn;
  ENGINE_FIELDS_WITH_BASE(core::ViewBase, ObjViewLogIn)

 protected:
  void OnEnableView() override;
};

class ObjViewSignUp : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> EmailContainer;
  engine::Handle<engine::Object> PasswordContainer;
  engine::Handle<engine::Toggle> ShowPass;
  engine::Handle<engine::Object> SelectCountry;
  engine::Handle<engine::Object> BtnSignUp;
  ENGINE_FIELDS(EmailContainer, PasswordContainer, ShowPass, SelectCountry, BtnSignUp)
};

class SignUp : public core::ViewBase {
 protected:
  void OnEnableView() override;
};

class SignUpLogin : public core::ViewBase {
 public:
  engine::Handle<engine::Object> BtnSignUp;
  engine::Handle<engine::Object> BtnHaveAccount;
  ENGINE_FIELDS_WITH_BASE(core::ViewBase, BtnSignUp, BtnHaveAccount)

 protected:
  void OnEnableView() override;
};

// "creatingUser": asks every 2.5 s of game time, the first at once, whether the club exists;
// a session the server refuses (401) ends the wait on "signUpSelect".
class CreatingUser : public core::PrefabBase {
 public:
  static constexpr double PollSeconds = 2.5;
  void CheckTeamCreated();

 protected:
  void Start() override;
  // Parked or gone, the screen asks no more.
  void OnDisable() override;

 private:
  engine::TimerId _poll = 0;
};

class LoginAsInvited : public core::SceneAgentBase {};

}  // namespace Views::session
