/*
 * Keeps the session token in the preferences and asks the server about it. Reads go through
 * StoredToken, and a log-in's token is written only after it passes the usability test. Leaving a
 * session stores the "logOut" mark instead of removing the key. The user query also fills a cached
 * record, from which IsInvited gets its answer.
 */
#include "server/session/session.h"

#include <string>

#include "app_core/app.h"
#include "app_core/configs/scenes.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "server/configs/urls.h"
#include "server/session/guest_account.h"
#include "server/session/session_call.h"
#include "server/session/session_seams.h"

namespace repositories::session {
namespace {

using core::utilities::JsonHelper;

engine::platform::Preferences& Prefs() {
  return engine::platform::Preferences::Current();
}

}  // namespace

bool Session::IsUsableToken(std::string_view token) {
  if (token.empty()) return false;
  for (unsigned char c : token) {
    // Only bytes 0x21 to 0x7E pass: "ab c" fails at the blank, and every byte of a non-ASCII UTF-8
    // character fails for being above 0x7E. The unsigned type keeps those bytes from turning
    // negative.
    if (c <= 0x20 || c >= 0x7F) return false;
  }
  return true;
}

std::string Session::StoredToken() {
  return Prefs().Get(TokenDatabase);
}

std::optional<std::string> Session::BearerToken() {
  std::string token = StoredToken();
  if (!token.empty() && !IsUsableToken(token)) {
    engine::LogWarning("stored session token is not usable: sent without a credential");
    return std::nullopt;
  }
  return token;
}

void SessionRepository::CheckSession(Action ok, Action ko) {
  // Each call answers to its own callbacks (the session check and the user query share the
  // failure field); the fields show the latest call.
  _callbackOk = ok;
  _callbackKo = ko;
  auto call = NewCall(configs::Urls::CheckSession(), false);
  call->SetRequestOk([ok = std::move(ok)](const Node&) {
    if (ok) ok();
  });
  call->SetRequestKo([ko = std::move(ko)](const Node&, const ObjError& error) {
    // CheckLogin stands first because it also reports the error and opens the pop-up; testing ko
    // first would skip that for a caller without a failure action.
    if (CheckLogin(error) && ko) ko();
  });
  call->GetFromServer(false);
}

void SessionRepository::GetUserSessionInfo(const ObjUserInfo&,
                                           std::function<void(const ObjUserInfo&)> ok, Action ko) {
  _callbackKo = ko;
  _callbackCredsOk = ok;
  auto call = NewCall(configs::Urls::CheckSession(), true);
  call->SetRequestOk([this, ok = std::move(ok)](const Node& answer) {
    ObjUserInfo info;
    info.Email = JsonHelper::GetStrings(answer, "email", "");
    info.Language = JsonHelper::GetStrings(answer, "language", "");
    // Stored before ok runs, so the callback can already ask IsInvited.
    _objUserInfo = info;
    if (ok) ok(info);
  });
  call->SetRequestKo([ko = std::move(ko)](const Node&, const ObjError& error) {
    if (CheckLogin(error) && ko) ko();
  });
  call->GetFromServer(false);
}

void SessionRepository::RequestKo(const Node&, const ObjError& error) {
  if (CheckLogin(error) && _callbackKo) _callbackKo();
}

bool SessionRepository::SaveUserSession(const ObjLogIn& login) {
  const std::string& token = login.Token.Reveal();
  // "logOut" is printable and would pass IsUsableToken, so it needs its own test: stored as a
  // token, it could not be told from a closed session.
  if (!Session::IsUsableToken(token) || token == Session::LoggedOut) {
    engine::LogWarning("log-in answer without a usable token: nothing stored");
    return false;
  }
  Prefs().Set(Session::TokenDatabase, token);
  return true;
}

void SessionRepository::DeleteSession() {
  Prefs().Set(Session::TokenDatabase, std::string(Session::LoggedOut));
}

void SessionRepository::TruncateSession() {
  Prefs().Set(Session::TokenDatabase, "");
}

void SessionRepository::CloseUserSession(Action ok) {
  // The token is replaced before the scene loads, so the log-in screen never starts with the old
  // session still stored.
  DeleteSession();
  LoadScene(configs::Scenes::Login);
  if (ok) ok();
}

std::string SessionRepository::GetToken() const {
  return Session::StoredToken();
}

// Only the empty text counts as unset: after DeleteSession the stored "logOut" still gives true,
// after TruncateSession the answer is false.
bool SessionRepository::IsTokenSet() const {
  return !GetToken().empty();
}

// False until GetUserSessionInfo has succeeded once, since nothing else fills the record.
bool SessionRepository::IsInvited() const {
  return _objUserInfo &&
         _objUserInfo->Email.find(SignUpAsInvited::InvitedMark) != std::string::npos;
}

// Goes by the loaded team record, not by the stored token.
bool SessionRepository::IsLogged() {
  return core::App::TeamInfo != nullptr;
}

}  // namespace repositories::session
