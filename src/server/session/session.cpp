#include "server/session/session.h"

#include <memory>
#include <random>
#include <string>

#include "app_core/app.h"
#include "app_core/configs/scenes.h"
#include "app_core/configs/setting_keys.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/platform/settings.h"
#include "engine/platform/social_login.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "server/session/session_seams.h"

namespace repositories::session {

namespace {

using ServerConexion::CustomServerData;
using ServerConexion::ServerDataRepository;
using core::utilities::JsonHelper;

engine::platform::Preferences& Prefs() { return engine::platform::Preferences::Current(); }

std::shared_ptr<CustomServerData> NewCall(std::string url, bool defaultKo) {
  auto call = ServerDataRepository::Make<CustomServerData>();
  call->SetUrlName(std::move(url));
  call->SetCallDefaultRequestKo(defaultKo);
  return call;
}

// 128 bits from the system's random source, as 32 hex digits.
std::string RandomSecret() {
  std::random_device source;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  for (int i = 0; i < 4; ++i) {
    std::uint32_t word = source();
    for (int j = 0; j < 8; ++j) {
      out.push_back(kHex[word & 0xF]);
      word >>= 4;
    }
  }
  return out;
}

}  // namespace

// ---- Session ----

bool Session::IsUsableToken(std::string_view token) {
  if (token.empty()) return false;
  for (unsigned char c : token) {
    if (c <= 0x20 || c >= 0x7F) return false;
  }
  return true;
}

std::optional<std::string> Session::BearerToken() {
  std::optional<std::string> token = Prefs().Find(TokenDatabase);
  if (!token || !IsUsableToken(*token)) return std::nullopt;
  return token;
}

// ---- SessionRepository ----

void SessionRepository::CheckSession(Action ok, Action ko) {
  _callbackOk = std::move(ok);
  _callbackKo = std::move(ko);
  auto call = NewCall(configs::Urls::CheckSession(), false);
  call->SetRequestOk([this](const Node&) {
    if (_callbackOk) _callbackOk();
  });
  call->SetRequestKo([this](const Node& answer, const ObjError& error) { RequestKo(answer, error); });
  call->GetFromServer(false);
}

void SessionRepository::GetUserSessionInfo(const ObjUserInfo&, std::function<void(const ObjUserInfo&)> ok,
                                           Action ko) {
  _callbackKo = std::move(ko);
  _callbackCredsOk = std::move(ok);
  auto call = NewCall(configs::Urls::CheckSession(), true);
  call->SetRequestOk([this](const Node& answer) {
    ObjUserInfo info;
    info.Email = JsonHelper::GetStrings(answer, "email", "");
    info.Language = JsonHelper::GetStrings(answer, "language", "");
    _objUserInfo = info;
    if (_callbackCredsOk) _callbackCredsOk(info);
  });
  call->SetRequestKo([this](const Node& answer, const ObjError& error) { RequestKo(answer, error); });
  call->GetFromServer(false);
}

void SessionRepository::RequestKo(const Node&, const ObjError& error) {
  if (CheckLogin(error) && _callbackKo) _callbackKo();
}

bool SessionRepository::SaveUserSession(const ObjLogIn& login) {
  const std::string& token = login.Token.Reveal();
  if (!Session::IsUsableToken(token) || token == Session::LoggedOut) {
    engine::LogWarning("log-in answer without a usable token: nothing stored");
    return false;
  }
  _token = token;
  Prefs().Set(Session::TokenDatabase, token);
  return true;
}

void SessionRepository::DeleteSession() {
  _token = std::string(Session::LoggedOut);
  Prefs().Set(Session::TokenDatabase, _token);
}

void SessionRepository::TruncateSession() {
  _token.clear();
  Prefs().Set(Session::TokenDatabase, "");
}

void SessionRepository::CloseUserSession(Action ok) {
  DeleteSession();
  LoadScene(configs::Scenes::Login);
  if (ok) ok();
}

void SessionRepository::GetSessionInfo() { _token = Prefs().Get(Session::TokenDatabase); }

std::string SessionRepository::GetToken() {
  GetSessionInfo();
  return _token;
}

bool SessionRepository::IsTokenSet() { return !GetToken().empty(); }

bool SessionRepository::IsInvited() const {
  return _objUserInfo && _objUserInfo->Email.find(SignUpAsInvited::InvitedMark) != std::string::npos;
}

bool SessionRepository::IsLogged() { return core::App::TeamInfo != nullptr; }

// ---- Log-in ----

ObjLogIn LogInRepository::FillObjectLogIn(const Node& result) {
  const Node user = JsonHelper::GetData(result, "user");
  if (!user) throw core::exceptions::MissingValueException("user");
  ObjLogIn login;
  login.UsersId = JsonHelper::GetInt(user, "id", 0);
  login.Name = JsonHelper::GetStrings(user, "name", "");
  login.Email = JsonHelper::GetStrings(user, "email", "");
  login.IdentifierFb = JsonHelper::GetStrings(user, "indentifier_fb", "");
  login.IdentifierTw = JsonHelper::GetStrings(user, "indentifier_tw", "");
  login.Token = JsonHelper::GetStrings(result, "token", "");
  return login;
}

bool LogInRepository::SaveLogIn(const ObjLogIn& login) { return SessionRepository::Instance().SaveUserSession(login); }

void LogInRepository::LogInUser(const ObjPostLogIn& body, std::function<void(const ObjLogIn&)> ok, Action ko) {
  // The stored token stays until a new one arrives: a refused log-in must not end a session
  // that is still valid.
  CallbackLogInOk = std::move(ok);
  CallbackLogInKo = std::move(ko);
  auto call = NewCall(configs::Urls::Login(), true);
  call->SetForm(body.GetWwwForm());
  call->SetRequestOk([this](const Node& answer) {
    ObjLogIn login = FillObjectLogIn(JsonHelper::GetData(answer, "result"));
    if (CallbackLogInOk) CallbackLogInOk(login);
  });
  call->SetRequestKo([this](const Node& answer, const ObjError& error) { RequestKo(answer, error); });
  call->PostToServerGetJson(false);
}

void LogInRepository::RequestKo(const Node&, const ObjError&) {
  if (CallbackLogInKo) CallbackLogInKo();
}

void LogInAsInvited::LogInUser(const ObjPostLogIn& body, std::function<void(const ObjLogIn&)> ok, Action ko) {
  CallbackLogInOk = std::move(ok);
  CallbackLogInKo = std::move(ko);
  auto call = NewCall(configs::Urls::Login(), false);
  call->SetForm(body.GetWwwForm());
  call->SetRequestOk([this](const Node& answer) {
    ObjLogIn login = LogInRepository::FillObjectLogIn(JsonHelper::GetData(answer, "result"));
    if (CallbackLogInOk) CallbackLogInOk(login);
  });
  call->SetRequestKo([this](const Node& answer, const ObjError& error) { RequestKo(answer, error); });
  call->PostToServerGetJson(false);
}

void LogInAsInvited::RequestKo(const Node&, const ObjError& error) {
  if (CheckLogin(error) && CallbackLogInKo) CallbackLogInKo();
}

// ---- Sign-up ----

void SignUpRepository::SignUpUser(const ObjPostSignUp& body, Action ok, Action ko) {
  SessionRepository::Instance().DeleteSession();
  CallbackSignUpOk = std::move(ok);
  CallbackSignUpKo = std::move(ko);
  auto call = NewCall(configs::Urls::SignUp(), false);
  call->SetForm(body.GetWwwForm());
  call->SetRequestOk([this](const Node&) {
    if (CallbackSignUpOk) CallbackSignUpOk();
  });
  call->SetRequestKo([this](const Node&, const ObjError& error) {
    if (CheckSignUp(error)) return;  // 401: nothing shown, nothing run
    if (CallbackSignUpKo) CallbackSignUpKo();
  });
  call->PostToServerGetJson(false);
}

void SignUpWithFacebook::Init(Action action) {
  _callback = std::move(action);
  auto& service = engine::platform::SocialLogin::Current();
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
  if (service.IsLoggedIn()) {
    _userId = service.UserId();
    if (_callback) _callback();
  } else {
    CompleteLoadingStep();
    engine::LogDebug("User cancelled login or error");
  }
  engine::Time::SetTimeScale(1);
}

// ---- Guest account ----

std::string SignUpAsInvited::GetUserName() {
  const std::string domain(
      engine::platform::Settings::Current().Get(configs::SettingKeys::GuestMailDomain));
  return engine::platform::Device::Current().UniqueId() + std::string(InvitedMark) + domain;
}

std::string SignUpAsInvited::GetPasswordInvited() {
  std::optional<std::string> secret = Prefs().Find(Session::GuestSecretDatabase);
  if (secret && Session::IsUsableToken(*secret)) return *secret;
  std::string made = RandomSecret();
  if (!Prefs().Set(Session::GuestSecretDatabase, made)) {
    engine::LogWarning("guest secret could not be written: it lasts for this run only");
  }
  return made;
}

// ---- Session restore ----

void LogInManager::Run(Action callOnLogged) {
  _callOnLogged = std::move(callOnLogged);
  engine::Handle<LogInManager> self(this);
  SessionRepository::Instance().CheckSession(
      [self] {
        if (LogInManager* m = self.Get(); m != nullptr && m->_callOnLogged) m->_callOnLogged();
      },
      [self] {
        if (LogInManager* m = self.Get()) m->LoginAsInvited();
      });
}

void LogInManager::LoginAsInvited() {
  ObjPostLogIn body;
  body.Username = SignUpAsInvited::GetUserName();
  body.Password = SignUpAsInvited::GetPasswordInvited();
  engine::Handle<LogInManager> self(this);
  LogInAsInvited::Instance().LogInUser(
      body,
      [self](const ObjLogIn& login) {
        if (LogInManager* m = self.Get()) m->CallOnLogged(login);
      },
      [] { LoadScene(configs::Scenes::SignUpSelect); });
}

void LogInManager::CallOnLogged(const ObjLogIn& login) {
  if (!SessionRepository::Instance().SaveUserSession(login)) {
    // A log-in without a usable token cannot continue as logged in.
    LoadScene(configs::Scenes::SignUpSelect);
    return;
  }
  if (_callOnLogged) _callOnLogged();
}

// ---- Log-out ----

void LogOut::OnEnable() {
  if (auto* button = GetObject().GetBehaviour<engine::Button>()) {
    _listener = button->onClick.Add([this] { TaskOnClick(); });
  }
}

void LogOut::OnDisable() {
  if (auto* button = GetObject().GetBehaviour<engine::Button>(); button != nullptr && _listener != 0) {
    button->onClick.Remove(_listener);
  }
  _listener = 0;
}

void LogOut::TaskOnClick() { SessionRepository::Instance().CloseUserSession(&LogOut::ActionOk); }

void LogOut::ActionOk() { CleanUpViewPool(); }

}  // namespace repositories::session

ENGINE_REGISTER_BEHAVIOUR(repositories::session::LogInManager, "repositories.session.LogInManager")
ENGINE_REGISTER_BEHAVIOUR(repositories::session::LogOut, "redirects.session.LogOut")
ENGINE_REGISTER_BEHAVIOUR(repositories::session::SignUpAsInvited, "repositories.session.SignUpAsInvited")
