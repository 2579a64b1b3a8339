/*
 * Signs the player in to the platform's game services and links that account to the club on the
 * server. Connect sets up the client and calls Autenticate, whose result reaches ActionCallback.
 * Success posts the account, and the server's acceptance then stores the identity token and loads
 * the achievements; failure signs out and stores the refusal. The token and the refusal live in
 * the preferences, and _gpgsToken is a working copy of the token.
 */
#include "server/session/gpgs.h"

#include "app_core/app.h"
#include "engine/core/log.h"
#include "engine/platform/game_services.h"
#include "engine/platform/preferences.h"
#include "engine/platform/settings.h"
#include "server/configs/urls.h"
#include "server/loaders/loaders.h"
#include "server/session/session_call.h"

namespace repositories::session {
namespace {

engine::platform::Preferences& Prefs() {
  return engine::platform::Preferences::Current();
}

engine::platform::GameServices& Client() {
  return engine::platform::GameServices::Current();
}

}  // namespace

void GpgsRepository::Connect() {
  engine::platform::GameServicesConfig config;
  config.request_email = true;
  config.request_server_auth_code = true;
  config.force_refresh_auth_code = false;
  config.request_id_token = true;
  config.web_client_id = std::string(engine::platform::Settings::Current().Get(
      engine::platform::setting::kGameServicesWebClientId));
  Client().Initialize(config);
  Client().Activate();
  Autenticate(nullptr, nullptr);
}

void GpgsRepository::Autenticate(Action ok, Action ko) {
  _requestOk = std::move(ok);
  _requestKo = std::move(ko);
  // The lambda holds a bare this, so the repository must still exist when the sign-in ends. A
  // second call before then replaces both callbacks.
  Client().Authenticate([this](bool success) { ActionCallback(success); });
}

void GpgsRepository::ActionCallback(bool success) {
  if (success) {
    // The token is kept only once the game server has linked the account (PostPlayerData).
    PostPlayerData();
    // Reports the sign-in, not the link: it runs even if the server refuses the account.
    if (_requestOk) _requestOk();
    return;
  }
  CancelUserAuthentication();
  if (_requestKo) _requestKo();
}

bool GpgsRepository::HasPermissionToConnect() {
  // Only the stored refusal forbids; a different value permits.
  return Prefs().Get(Session::GpgsPermissionToConnect) != Denied;
}

void GpgsRepository::CancelUserAuthentication() {
  Client().SignOut();
  Prefs().Set(Session::GpgsPermissionToConnect, std::string(Denied));
}

void GpgsRepository::GetAndSavePlayerIdToken() {
  // Read from the client again once the server has accepted, not taken from the body that was
  // posted.
  SavegpgsIdToken(Client().LocalUserIdToken());
}

void GpgsRepository::SavegpgsIdToken(const std::string& token) {
  _gpgsToken = token;
  Prefs().Set(Session::GpgsTokenDatabase, token);
}

void GpgsRepository::GetGpgsIdToken() {
  _gpgsToken = Prefs().Get(Session::GpgsTokenDatabase);
}

bool GpgsRepository::IsGpgsIdTokenSet() {
  // Reloads from the store first, so this test also overwrites _gpgsToken. Both an empty token and
  // the log-out mark count as not set.
  GetGpgsIdToken();
  return !_gpgsToken.empty() && _gpgsToken != Session::LoggedOut;
}

void GpgsRepository::DeleteGpgsIdToken() {
  // The store gets the log-out mark while the field is emptied; the next GetGpgsIdToken brings the
  // mark into the field.
  Prefs().Set(Session::GpgsTokenDatabase, std::string(Session::LoggedOut));
  _gpgsToken.clear();
  core::Garbage::Clean();
}

void GpgsRepository::PostPlayerData() {
  const engine::platform::GameServicesAccount account = Client().Account();
  ObjPostGpgsServerAuth body;
  body.Email = account.email;
  body.IdToken = account.id_token;
  body.ServerAuthCode = account.server_auth_code;
  body.UserId = account.user_id;
  body.DisplayName = account.display_name;
  body.ImageUrl = account.image_url;
  GpgsServerAuth::Instance().PostPlayerData(body, [this] {
    GetAndSavePlayerIdToken();
    Achievements();
  });
}

void GpgsRepository::Achievements() {
  // The achievement loaders belong to a feature above this layer: reached through the table.
  for (std::string_view name : {"ServerDataAchievements", "ServerDataAchievementsDoneCollected"}) {
    const ServerConexion::LoaderInfo* info = ServerConexion::FindLoader(name);
    // A missing loader is logged and the other one still runs.
    if (info == nullptr) {
      engine::LogError("game services: no loader " + std::string(name));
      continue;
    }
    info->Make()->GetFromServer(false);
  }
}

void GpgsServerAuth::PostPlayerData(const ObjPostGpgsServerAuth& body, Action ok) {
  // Each call answers to its own callback; the field shows the latest call.
  _callbackOk = ok;
  auto call = NewCall(configs::Urls::GooglePlayServices(), false);
  call->SetForm(body.GetWwwForm());
  call->SetRequestOk([ok = std::move(ok)](const Node&) {
    if (ok) ok();
  });
  call->PostToServerGetJson(false);
}

void GpgsServerAuth::RequestOk(const Node&) {
  if (_callbackOk) _callbackOk();
}

}  // namespace repositories::session
