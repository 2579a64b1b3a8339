#include "server/session/log_in.h"

#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "server/configs/urls.h"
#include "server/session/session.h"
#include "server/session/session_call.h"
#include "server/session/session_seams.h"

namespace repositories::session {
namespace {

using core::utilities::JsonHelper;

}  // namespace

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
  // A log-in without a token logged nobody in: the answer does not read as one.
  if (login.Token.Reveal().empty()) throw core::exceptions::MissingValueException("token");
  return login;
}

bool LogInRepository::SaveLogIn(const ObjLogIn& login) {
  return SessionRepository::Instance().SaveUserSession(login);
}

void LogInRepository::LogInUser(const ObjPostLogIn& body, std::function<void(const ObjLogIn&)> ok,
                                Action ko) {
  // A log-in under way, and a refused one, leave no session behind: the player chose to leave it.
  SessionRepository::Instance().DeleteSession();
  // Each call answers to its own callbacks; the fields show the latest call.
  CallbackLogInOk = ok;
  CallbackLogInKo = ko;
  auto call = NewCall(configs::Urls::Login(), true);
  call->SetForm(body.GetWwwForm());
  // An answer that does not read as a log-in raises here and takes the failure road.
  call->SetRequestOk([ok = std::move(ok)](const Node& answer) {
    ObjLogIn login = FillObjectLogIn(JsonHelper::GetData(answer, "result"));
    if (ok) ok(login);
  });
  call->SetRequestKo([ko = std::move(ko)](const Node&, const ObjError&) {
    if (ko) ko();
  });
  call->PostToServerGetJson(false);
}

void LogInRepository::RequestKo(const Node&, const ObjError&) {
  if (CallbackLogInKo) CallbackLogInKo();
}

void LogInAsInvited::LogInUser(const ObjPostLogIn& body, std::function<void(const ObjLogIn&)> ok,
                               Action ko) {
  CallbackLogInOk = ok;
  CallbackLogInKo = ko;
  auto call = NewCall(configs::Urls::Login(), false);
  call->SetForm(body.GetWwwForm());
  call->SetRequestOk([ok = std::move(ok)](const Node& answer) {
    ObjLogIn login = LogInRepository::FillObjectLogIn(JsonHelper::GetData(answer, "result"));
    if (ok) ok(login);
  });
  call->SetRequestKo([ko = std::move(ko)](const Node&, const ObjError& error) {
    if (CheckLogin(error) && ko) ko();
  });
  call->PostToServerGetJson(false);
}

void LogInAsInvited::RequestKo(const Node&, const ObjError& error) {
  if (CheckLogin(error) && CallbackLogInKo) CallbackLogInKo();
}

}  // namespace repositories::session
