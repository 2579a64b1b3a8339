/*
 * Turns clicks on the public screens into sign-up and log-in requests and moves to the next scene
 * on their answers. ActionSilentSignUp carries the chain: gather credentials, fill the body, send
 * the sign-up, log in with the same credentials, save the session. The e-mail and social variants
 * override only the steps that differ, mostly where the credentials come from. Credentials live in
 * members because the second request needs them after the first has answered. The loading overlay
 * counts steps across these callbacks, so a new exit path must complete its own.
 */
#include "accounts/sign_up_actions.h"

#include <exception>
#include <string>

#include "accounts/account_helpers.h"
#include "accounts/sign_up_screens.h"
#include "app_core/app_repository.h"
#include "app_core/configs/scenes.h"
#include "app_core/configs/view_names.h"
#include "app_core/language/language.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "server/configs/urls.h"
#include "server/request/obj_error.h"
#include "server/session/guest_account.h"
#include "server/session/log_in.h"
#include "server/session/session_seams.h"
#include "server/session/sign_up.h"
#include "server/session/validators.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/loading.h"
#include "ui_kit/pooling.h"
#include "ui_kit/ui_links.h"

namespace Actions::session {
namespace {

using repositories::session::LogInRepository;
using repositories::session::ObjPostLogIn;
using repositories::session::SessionRepository;

// A missing container, holder or input reads as empty text, the same as a field left blank.
std::string TextOf(engine::Object* container) {
  if (container == nullptr) return "";
  auto* holder = container->GetBehaviour<repositories::session::ObjViewPrefabInput>();
  engine::InputField* input = holder != nullptr ? holder->Input.Get() : nullptr;
  return input != nullptr ? input->Text() : "";
}

}  // namespace

void ActionSilentSignUp::OnClickAction() {
  SignUpRequest();
}

void ActionSilentSignUp::SignUpRequest() {
  UserName = repositories::session::SignUpAsInvited::GetUserName();
  Password = repositories::session::SignUpAsInvited::GetPasswordInvited();
  // The body is filled from UserName and Password, so both are set first. The call is virtual,
  // which lets a subclass add its own fields.
  SetObjPostSignUp();
  RunSignUp();
}

void ActionSilentSignUp::SetObjPostSignUp() {
  const repositories::AppRepository& app = repositories::AppRepository::Instance();
  // Starting from an empty body keeps values of an earlier attempt out of this one.
  ObjPostSignUp = {};
  ObjPostSignUp.Username = UserName;
  ObjPostSignUp.Password = Password;
  // Only one password is ever gathered, so the repeated one is a copy and the two cannot differ.
  ObjPostSignUp.Password2 = Password;
  ObjPostSignUp.Language = core::Language::Language::Instance().GetUserLanguage();
  ObjPostSignUp.BundleCode = app.GetBundleCode();
  ObjPostSignUp.Version = app.GetAppVersion();
  ObjPostSignUp.Market = app.GetMarket();
  ObjPostSignUp.DeviceLang = app.GetDeviceLang();
}

void ActionSilentSignUp::RunSignUp() {
  core::Loading::SetSteps(1);
  // Both answers may arrive after the button's screen is gone; the handle then gives null and
  // nothing runs.
  engine::Handle<ActionSilentSignUp> self(this);
  try {
    repositories::session::SignUpRepository::Instance().SignUpUser(
        ObjPostSignUp,
        [self] {
          // Virtual: the social sign-up builds a different log-in body here.
          if (ActionSilentSignUp* a = self.Get()) a->SignUpOk();
        },
        [self] {
          if (ActionSilentSignUp* a = self.Get()) a->CallbackKo();
        });
  } catch (const std::exception& e) {
    // Nothing went out: the overlay would wait for an answer that never comes.
    engine::LogError(std::string("sign-up could not be sent: ") + e.what());
    // Neither callback completes the step on this path. Unlike CallbackKo, it loads no scene, so
    // the player stays on the same screen with the pop-up.
    core::Loading::AddStepCompleted();
    repositories::ServerConexion::ErrorPopUpLauncher::Open(
        repositories::ServerConexion::request::ObjError{0, e.what(), "/v1/signup"}, e);
  }
}

void ActionSilentSignUp::SignUpOk() {
  // Taken from the members and not read again from the screen, so edits made while the sign-up was
  // under way cannot change what is logged in with.
  ObjPostLogIn body;
  body.Username = UserName;
  body.Password = Password;
  LogInAfterSignUp(body);
}

void ActionSilentSignUp::LogInAfterSignUp(const ObjPostLogIn& body) {
  engine::Handle<ActionSilentSignUp> self(this);
  LogInRepository::Instance().LogInUser(
      body,
      [self](const ObjLogIn& login) {
        if (ActionSilentSignUp* a = self.Get()) a->CallbackOk(login);
      },
      [self] {
        if (ActionSilentSignUp* a = self.Get()) a->CallbackKo();
      });
}

void ActionSilentSignUp::CallbackOk(const ObjLogIn& login) {
  // The session is saved before the scene changes, since the next screen already makes calls with
  // it. If saving fails, the account has been created but the player is not logged in, and goes
  // back to choose again.
  if (!SessionRepository::Instance().SaveUserSession(login)) {
    CallbackKo();
    return;
  }
  // One step here; CreatingUser::Start completes another when its screen comes up.
  core::Loading::AddStepCompleted();
  repositories::session::LoadScene(configs::Scenes::CreatingUser);
}

void ActionSilentSignUp::CallbackKo() {
  core::Loading::AddStepCompleted();
  core::Loading::AddStepCompleted();
  repositories::session::LoadScene(configs::Scenes::SignUpSelect);
}

void ActionSignUp::SignUpRequest() {
  // Searched from the current screen, so the button may sit anywhere in it. Without a view both
  // credentials are empty and the request takes the same path.
  auto* view = Views::session::FindInCurrentScreen<Views::session::ObjViewSignUp>();
  UserName = view != nullptr ? TextOf(view->EmailContainer.Get()) : "";
  Password = view != nullptr ? TextOf(view->PasswordContainer.Get()) : "";
  SetObjPostSignUp();
  RunSignUp();
}

void ActionFacebookSignUp::OnClickAction() {
  SignUpRequest();
}

void ActionFacebookSignUp::SignUpRequest() {
  core::Loading::AddSteps(1);
  // The sign-up select screen adds this action without setting EnableLoading, so the overlay is
  // opened by hand, before the network's own start-up begins.
  core::Loading::Open(2);
  engine::Handle<ActionFacebookSignUp> self(this);
  repositories::session::SignUpWithFacebook::Instance().Init([self] {
    if (ActionFacebookSignUp* a = self.Get()) a->SetData();
  });
}

// Runs from Init's callback, since the user name, password and identifier are read from the social
// network's object only after it has started.
void ActionFacebookSignUp::SetData() {
  auto& facebook = repositories::session::SignUpWithFacebook::Instance();
  UserName = facebook.GetUserName();
  Password = facebook.GetPasswordFacebook();
  FacebookId = facebook.GetIdentifierFacebook();
  SetObjPostSignUp();
  RunSignUp();
}

void ActionFacebookSignUp::SetObjPostSignUp() {
  // The base call comes first because it resets the whole body; an identifier set before it would
  // be wiped.
  ActionSilentSignUp::SetObjPostSignUp();
  ObjPostSignUp.FacebookId = FacebookId;
}

void ActionFacebookSignUp::SignUpOk() {
  // Username stays empty: the identifier tells the server who is logging in.
  ObjPostLogIn body;
  body.Password = Password;
  body.FacebookId = FacebookId;
  LogInAfterSignUp(body);
}

void ActionLogIn::OnClickAction() {
  LoginRequest();
}

void ActionLogIn::LoginRequest() {
  auto* view = Views::session::FindInCurrentScreen<Views::session::ObjViewLogIn>();
  ObjPostLogIn body;
  if (view != nullptr) {
    // Each input is read on its own; one that is missing leaves its field empty and the request
    // still goes out.
    if (engine::InputField* mail = view->InputLoginEmail.Get()) body.Username = mail->Text();
    if (engine::InputField* pass = view->InputLoginPassword.Get()) body.Password = pass->Text();
  }
  engine::Handle<ActionLogIn> self(this);
  LogInRepository::Instance().LogInUser(
      body,
      [self](const ObjLogIn& login) {
        if (ActionLogIn* a = self.Get()) a->CallbackOk(login);
      },
      [self] {
        if (ActionLogIn* a = self.Get()) a->CallbackKo();
      });
}

void ActionLogIn::CallbackOk(const ObjLogIn& login) {
  // Completed before the session is tried, so the accepted and the refused answer both release the
  // overlay.
  core::Loading::AddStepCompleted();
  if (!SessionRepository::Instance().SaveUserSession(login)) {
    // An answer without a usable token: the player must see that the log-in did not happen.
    const repositories::ServerConexion::ServerErrorException refused(0);
    repositories::ServerConexion::ErrorPopUpLauncher::Open(
        repositories::ServerConexion::request::ObjError{0, "log-in answer without a usable token",
                                                        std::string(configs::Urls::LoginPath)},
        refused);
    return;
  }
  // Logged after the session is saved, so an answer without a usable token does not count as a
  // log-in.
  engine::platform::AnalyticsService::AppAnalytics().LogEvent("login", {});
  repositories::session::LoadScene(configs::Scenes::LoadGame);
  if (core::Pooling* pool = core::links::ViewPool()) pool->CleanUp();
}

void ActionLogIn::CallbackKo() {
  core::Loading::AddStepCompleted();
}

void ActionShowPassword::OnPointerClick(engine::PointerEvent& event) {
  // The base handler flips the toggle, so it must run before IsOn() is read: a click on an "off"
  // toggle gives true below, and the password turns plain.
  engine::Toggle::OnPointerClick(event);
  engine::Object* screen = Views::session::CurrentScreen();
  ShowPassword(screen != nullptr
                   ? screen->FindDeepChild(configs::ViewNames::Session::PasswordContainer)
                   : nullptr,
               IsOn());
}

void ActionShowPassword::ShowPassword(engine::Object* passwordContainer, bool plain) {
  if (passwordContainer == nullptr) return;
  auto* holder = passwordContainer->GetBehaviour<repositories::session::ObjViewPrefabInput>();
  engine::InputField* input = holder != nullptr ? holder->Input.Get() : nullptr;
  if (input == nullptr) return;
  input->contentType =
      plain ? engine::InputField::ContentType::Standard : engine::InputField::ContentType::Password;
  // The label is rewritten by hand so the change shows at once, without waiting for the next key.
  // Displayed() has to be called after contentType is set, or it would give the text in the old
  // form.
  if (engine::Label* shown = input->textLabel.Get()) shown->SetText(input->Displayed());
}

}  // namespace Actions::session

ENGINE_REGISTER_BEHAVIOUR(Actions::session::ActionSilentSignUp,
                          "Actions.session.ActionSilentSignUp")
ENGINE_REGISTER_BEHAVIOUR(Actions::session::ActionSignUp, "Actions.session.ActionSignUp")
ENGINE_REGISTER_BEHAVIOUR(Actions::session::ActionFacebookSignUp,
                          "Actions.session.ActionFacebookSignUp")
ENGINE_REGISTER_BEHAVIOUR(Actions::session::ActionLogIn, "Actions.session.ActionLogIn")
ENGINE_REGISTER_BEHAVIOUR(Actions::session::ActionShowPassword,
                          "Actions.session.ActionShowPassword")
