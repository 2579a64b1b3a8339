#include "server/push/push_notificator.h"

#include <string>

#include "app_core/app.h"
#include "app_core/configs/setting_keys.h"
#include "app_core/system_references/system_references.h"
#include "engine/behaviour/registry.h"
#include "engine/platform/push.h"
#include "engine/platform/settings.h"
#include "server/loaders/loaders.h"
#include "server/request/request.h"

namespace repositories::push {

namespace {
// Kept here too, so a second launcher finds the registrar without the system object.
engine::Handle<PushNotificator>& Registrar() {
  static engine::Handle<PushNotificator> registrar;
  return registrar;
}
}  // namespace

PushNotificator* PushNotificatorLauncher::Existing() {
  PushNotificator* p = Registrar().Get();
  return p != nullptr && !p->IsDestroying() ? p : nullptr;
}

void PushNotificatorLauncher::Load() {
  if (PushNotificator* existing = Existing()) {
    existing->NewSession();
    return;
  }
  engine::Object* object = engine::Object::Create(std::string(PushNotificator::ObjectName));
  object->AddBehaviour<ServerConexion::request::DontDestroyForRequest>();
  auto* notificator = object->AddBehaviour<PushNotificator>();
  Registrar() = engine::Handle<PushNotificator>(notificator);
  if (core::SystemReferences* refs = core::App::SystemReferences.Get()) {
    refs->PushNotificator = engine::Handle<engine::Behaviour>(notificator);
  }
}

void PushNotificator::Start() {
  using configs::SettingKeys;
  using engine::platform::Settings;
  auto& service = engine::platform::PushService::Current();
  service.Configure(Settings::Current().Get(SettingKeys::PushAppCode),
                    Settings::Current().Get(SettingKeys::PushSenderNumber));
  engine::Handle<PushNotificator> self(this);
  engine::platform::PushHandlers handlers;
  handlers.registered = [self](const std::string& token) {
    if (PushNotificator* p = self.Get()) p->OnRegisteredForPushNotifications(token);
  };
  handlers.failed = [self](const std::string& error) {
    if (PushNotificator* p = self.Get()) p->OnFailedToRegisteredForPushNotifications(error);
  };
  handlers.received = [self](const std::string& payload) {
    if (PushNotificator* p = self.Get()) p->OnPushNotificationsReceived(payload);
  };
  _subscription = service.Subscribe(std::move(handlers));
  _started = true;
  service.RegisterForPushNotifications();
  service.SetMultipleNotifications(true);
}

void PushNotificator::OnDestroy() {
  if (_subscription != 0) engine::platform::PushService::Current().Unsubscribe(_subscription);
  _subscription = 0;
}

void PushNotificator::OnRegisteredForPushNotifications(const std::string&) {
  if (_conexionAttempted) return;
  _conexionAttempted = true;
  SendRegistration();
}

void PushNotificator::NewSession() {
  _conexionAttempted = false;
  // Before Start the service has not been asked yet; its first report sends the registration.
  if (!_started) return;
  if (!engine::platform::PushService::Current().PushToken().empty()) {
    OnRegisteredForPushNotifications(engine::platform::PushService::Current().PushToken());
  }
}

void PushNotificator::SendRegistration() {
  auto& service = engine::platform::PushService::Current();
  Hwid = service.HardwareId();
  Token = service.PushToken();
  ObjPostPushNotification body;
  body.PushlaneAppToken = Token;
  body.PushlaneAppId = Hwid;
  auto loader =
      ServerConexion::ServerDataRepository::Make<ServerConexion::ServerDataPushNotification>();
  loader->SetFormPush(body.GetWwwForm());
  loader->PostToServerGetJson(false);
}

}  // namespace repositories::push

ENGINE_REGISTER_BEHAVIOUR(repositories::push::PushNotificator, "repositories.push.PushNotificator")
ENGINE_REGISTER_BEHAVIOUR(repositories::push::PushNotificatorLauncher,
                          "repositories.push.PushNotificatorLauncher")
