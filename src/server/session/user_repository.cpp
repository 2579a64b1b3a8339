#include "server/session/user_repository.h"

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/language/lang_token_manager.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "server/configs/urls.h"
#include "server/session/session_call.h"
#include "server/session/session_seams.h"

namespace repositories::session {
namespace {

// The "gpsName" token asks the account for the player's name.
const bool kNameSourceSet = [] {
  core::Language::LangTokenManager::SetUserNameSource(&UserRepository::GetUserRealName);
  return true;
}();

}  // namespace

void UserRepository::PostProfile(const engine::net::Form& form, Action ok, Action ko) {
  // Each call answers to its own callbacks: a rename sent during a slow mail change must not
  // take over the mail change's answer, nor it the rename's. The fields show the latest call.
  CallbackOk = ok;
  CallbackKo = ko;
  auto call = NewCall(configs::Urls::Profile(), false);
  call->SetForm(form);
  call->SetRequestOk([ok = std::move(ok)](const Node& answer) { Answered(answer, ok); });
  call->SetRequestKo([ko = std::move(ko)](const Node& answer, const ObjError& error) {
    Refused(answer, error, ko);
  });
  call->PostToServerGetJson(false);
}

void UserRepository::SaveTeamName(const ObjSaveProfile& body, Action ok, Action ko) {
  PostProfile(body.GetWwwForm(), std::move(ok), std::move(ko));
}

void UserRepository::SaveNewMailAndPass(const ObjSaveProfile& body, Action ok, Action ko) {
  PostProfile(body.GetWwwForm(), std::move(ok), std::move(ko));
}

void UserRepository::UpdateUserInfo(const ObjUserInfo& body, Action ok, Action ko) {
  PostProfile(body.GetWwwForm(), std::move(ok), std::move(ko));
}

bool UserRepository::DeleteAccount(const ObjPostDeleteAccount&, Action ok) {
  CallbackOk = ok;
  CallbackKo = nullptr;
  try {
    auto call = NewCall(configs::Urls::DeleteAccount(), true);
    call->SetRequestOk([ok = std::move(ok)](const Node& answer) { Answered(answer, ok); });
    call->DeleteFromServer();
  } catch (const std::exception& e) {
    engine::LogError(std::string("delete account: the request could not be sent: ") + e.what());
    return false;
  }
  return true;
}

void UserRepository::RequestOk(const Node& answer) {
  Answered(answer, CallbackOk);
}

void UserRepository::RequestKo(const Node& answer, const ObjError& error) {
  Refused(answer, error, CallbackKo);
}

void UserRepository::Answered(const Node&, const Action& ok) {
  if (ok) ok();
}

void UserRepository::Refused(const Node&, const ObjError& error, const Action& ko) {
  // 401 passes the sign-up check in silence (other codes open the error pop-up); either way the
  // caller's failure road runs, so a refused change ends its loading and closes its editor.
  CheckSignUp(error);
  if (ko) ko();
}

std::optional<core::utilities::DateTime> UserRepository::GetLastConnection() {
  const std::string text =
      core::utilities::JsonHelper::GetStrings(core::App::TeamInfo, "lastSession", "");
  if (text.empty()) return std::nullopt;
  try {
    return core::utilities::DateHelper::ParseServerDateTime(text);
  } catch (const core::exceptions::ExceptionBase&) {
    engine::LogWarning("team record: lastSession is not a date: " + text);
    return std::nullopt;
  }
}

}  // namespace repositories::session
