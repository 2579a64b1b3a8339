/*
 * Prepares the public screens each time they are enabled: translated texts, button labels and
 * colours, cleared alerts, and the actions that do the real work on a click. A missing view ends
 * its method quietly, and a missing part is skipped while the rest still loads. CreatingUser is
 * different: it follows a sign-up and asks the server again and again until the team exists, then
 * loads the game, or returns to the choice of sign-up when the session is refused.
 */
#include "accounts/sign_up_screens.h"

#include <string>

#include "accounts/account_helpers.h"
#include "accounts/sign_up_actions.h"
#include "app_core/configs/colors.h"
#include "app_core/configs/scenes.h"
#include "engine/behaviour/registry.h"
#include "server/configs/urls.h"
#include "server/session/session.h"
#include "server/session/session_call.h"
#include "server/session/session_seams.h"
#include "server/session/validators.h"
#include "ui_kit/loading.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/ui_links.h"

namespace Views::session {
namespace {

using configs::Colors;
using repositories::session::ObjViewPrefabInput;

// Takes the result of a handle's Get() directly, so callers need no null check of their own.
void SetText(engine::Label* label, std::string_view key) {
  if (label != nullptr) label->SetText(core::links::Translate(key, true));
}

// Removes the message a former visit may have left under the input.
void EmptyAlert(engine::Object* container) {
  if (container == nullptr) return;
  if (auto* holder = container->GetBehaviour<ObjViewPrefabInput>()) {
    if (engine::Label* alert = holder->Alert.Get()) alert->SetText("");
  }
}

}  // namespace

void SignUpSelected::OnEnableView() {
  // Comes first, before any button can start a new session. Failed sign-ups and refused sessions
  // lead back to this screen, and what they left must not mix with the next attempt.
  repositories::session::SessionRepository::Instance().TruncateSession();
  SetSignWithFacebook();
  SetSignAsInvited();
  SetAlreadyHaveAccount();
}

void SignUpSelected::SetSignWithFacebook() {
  Views::session::ObjViewSignUpSelect* view = ObjViewSignUpSelect.Get();
  if (view == nullptr) return;
  SetText(view->BtnFacebookText.Get(), "loginFacebook");
  if (engine::Object* button = view->BtnFacebook.Get()) {
    // Enabling can happen many times for one screen. Adding without looking would pile up actions,
    // and one click would then send several sign-ups. The action sits directly on the object,
    // which keeps its template look; only the text is set.
    button->GetOrAddBehaviour<Actions::session::ActionFacebookSignUp>();
  }
}

void SignUpSelected::SetSignAsInvited() {
  Views::session::ObjViewSignUpSelect* view = ObjViewSignUpSelect.Get();
  if (view == nullptr) return;
  if (auto* button = LoadCustomButton(view->BtnPlayNow.Get(), "playAsInvited", Colors::OrangeBtn)) {
    // Set on the action returned by SetAction, so the overlay setting belongs to this button
    // alone.
    button->SetAction<Actions::session::ActionSilentSignUp>()->EnableLoading = true;
  }
}

void SignUpSelected::SetAlreadyHaveAccount() {
  if (Views::session::ObjViewSignUpSelect* view = ObjViewSignUpSelect.Get()) {
    SetText(view->HaveAccount.Get(), "alreadyHaveAccount");
  }
}

void SignUpSelected::SetSignWithEmail() {
  Views::session::ObjViewSignUpSelect* view = ObjViewSignUpSelect.Get();
  if (view == nullptr) return;
  if (auto* button = LoadCustomButton(view->BtnEmail.Get(), "signInWithEmail", Colors::Blue)) {
    button->SetAction<redirects::signUpLogin::GoSignUpLogIn>();
  }
}

void Login::OnEnableView() {
  Views::session::ObjViewLogIn* view = ObjViewLogIn.Get();
  if (view == nullptr) return;
  // Here the alert labels are held by the view itself, while the sign-up screen reaches them
  // through its input containers.
  if (engine::Label* alert = view->EmailValidationError.Get()) alert->SetText("");
  if (engine::Label* alert = view->PasswordValidationError.Get()) alert->SetText("");
  SetText(view->LogInTouYourAccount.Get(), "logInTouYourAccount");
  SetText(view->OnlyForOldUsers.Get(), "onlyForOldUsers");
  if (auto* button = LoadCustomButton(view->BtnLogin.Get(), "logIn", Colors::GreenBtn)) {
    button->SetAction<Actions::session::ActionLogIn>()->EnableLoading = true;
  }
}

void SignUp::OnEnableView() {
  // The view is looked up on this same object; the other screens with a view keep a handle to it.
  auto* view = GetObject().GetBehaviour<ObjViewSignUp>();
  if (view == nullptr) return;
  if (auto* button = LoadCustomButton(view->BtnSignUp.Get(), "signUp", Colors::YellowBtn)) {
    button->SetAction<Actions::session::ActionSignUp>()->EnableLoading = true;
  }
  EmptyAlert(view->EmailContainer.Get());
  EmptyAlert(view->PasswordContainer.Get());
}

void SignUpLogin::OnEnableView() {
  // Where the two lead is the template's navigation.
  LoadCustomButton(BtnSignUp.Get(), "signUp", Colors::GreenBtn);
  LoadCustomButton(BtnHaveAccount.Get(), "iHaveAccount", Colors::OrangeBtn);
}

void CreatingUser::Start() {
  // Completes the step still open from the sign-up chain, whose CallbackOk completes only one
  // before loading this scene.
  core::Loading::AddStepCompleted();
  // With a delay of 0 the first check comes at once, then one every PollSeconds. The id is kept
  // because three places stop the poll: leaving the screen, success and a refused session.
  _poll = InvokeRepeating([this] { CheckTeamCreated(); }, 0, PollSeconds);
}

void CreatingUser::OnDisable() {
  CancelInvoke(_poll);
}

void CreatingUser::CheckTeamCreated() {
  auto call = repositories::session::NewCall(configs::Urls::TeamInfo(), false);
  // The answer's content is not read: a successful call is itself the sign that the team exists.
  call->SetRequestOk(this, [this](const engine::json::Node&) {
    // A parked screen would otherwise keep asking, and open "loadGame" again and again.
    CancelInvoke(_poll);
    repositories::session::LoadScene(configs::Scenes::LoadGame);
  });
  // Only a 401 ends the waiting. With a code of 500, for example, the handler returns, the poll
  // keeps running and the next tick asks again.
  call->SetRequestKo(this, [this](const engine::json::Node&,
                                  const repositories::ServerConexion::request::ObjError& error) {
    // A refused session never becomes a club: stop asking.
    if (error.Code != 401) return;
    CancelInvoke(_poll);
    // That screen clears the stored session when it is enabled, so the refused one is not used
    // again.
    repositories::session::LoadScene(configs::Scenes::SignUpSelect);
  });
  call->GetFromServer(false);
}

}  // namespace Views::session

ENGINE_REGISTER_BEHAVIOUR(Views::session::ObjViewSignUpSelect, "Views.session.ObjViewSignUpSelect")
ENGINE_REGISTER_BEHAVIOUR(Views::session::SignUpSelected, "Views.session.SignUpSelected")
ENGINE_REGISTER_BEHAVIOUR(Views::session::ObjViewLogIn, "Views.session.ObjViewLogIn")
ENGINE_REGISTER_BEHAVIOUR(Views::session::Login, "Views.session.Login")
ENGINE_REGISTER_BEHAVIOUR(Views::session::ObjViewSignUp, "Views.session.ObjViewSignUp")
ENGINE_REGISTER_BEHAVIOUR(Views::session::SignUp, "Views.session.SignUp")
ENGINE_REGISTER_BEHAVIOUR(Views::session::SignUpLogin, "Views.session.SignUpLogin")
ENGINE_REGISTER_BEHAVIOUR(Views::session::CreatingUser, "Views.session.CreatingUser")
ENGINE_REGISTER_BEHAVIOUR(Views::session::LoginAsInvited, "Views.session.LoginAsInvited")
