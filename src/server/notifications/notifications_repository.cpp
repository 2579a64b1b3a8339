#include "server/notifications/notifications_repository.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "engine/net/url.h"
#include "server/configs/urls.h"
#include "server/loaders/loaders.h"
#include "server/loaders/server_data_repository.h"
#include "server/loaders/server_error_policy.h"

namespace repositories::notifications {

namespace {

using core::utilities::JsonHelper;
using engine::json::Node;
namespace conexion = repositories::ServerConexion;

const engine::json::Value::Array* ArrayOf(const Node& slot) {
  return slot && slot->IsArray() ? &slot->Elements() : nullptr;
}

// The answer's "result" into a slot; false when the slot cannot take it.
bool StoreResult(std::string_view slot, const Node& answer) {
  if (std::optional<std::string> refused = conexion::ServerDataRepository::Refusal(slot, answer)) {
    engine::LogError("notifications: " + *refused);
    return false;
  }
  core::App::SetSlot(slot, answer->Get("result"));
  return true;
}

}  // namespace

int NotificationsRepository::CountUnread() {
  const auto* list = ArrayOf(core::App::NotificationsUnRead);
  return list ? static_cast<int>(list->size()) : 0;
}

std::vector<ObjNotification> NotificationsRepository::GetNotifications() {
  std::vector<ObjNotification> out;
  const auto* list = ArrayOf(core::App::NotificationsUnRead);
  if (list == nullptr) return out;
  for (const Node& item : *list) {
    ObjNotification n;
    n.NotificationId = JsonHelper::GetInt(item, "id", 0);
    try {
      n.Datetime = core::utilities::DateHelper::ParseServerDateTime(
          JsonHelper::GetStrings(item, "created_at", ""));
    } catch (const std::exception&) {
      engine::LogError("notifications: notification " + std::to_string(n.NotificationId) +
                       " left out: \"created_at\" is not a date-time");
      continue;
    }
    n.From = JsonHelper::GetInt(item, "from", 0);
    n.To = JsonHelper::GetInt(item, "to", 0);
    n.Url = JsonHelper::GetStrings(item, "url", "");
    n.CategoryId = JsonHelper::GetInt(item, "category_id", 0);
    n.Category = JsonHelper::GetStrings(item, "category", "");
    n.CategoryTextInfo = JsonHelper::GetStrings(item, "text", "");
    n.Content = JsonHelper::GetStrings(item, "extra", "");
    out.push_back(std::move(n));
  }
  std::stable_sort(out.begin(), out.end(), [](const ObjNotification& a, const ObjNotification& b) {
    return a.Datetime.Millis < b.Datetime.Millis;
  });
  return out;
}

std::vector<ObjNotificationSettings> NotificationsRepository::GetUserSettings() {
  std::vector<ObjNotificationSettings> out;
  const auto* list = ArrayOf(core::App::UserNotificationsSettings);
  if (list == nullptr) return out;
  for (const Node& item : *list) {
    ObjNotificationSettings s;
    s.Type = JsonHelper::GetStrings(item, "type", "");
    s.Code = JsonHelper::GetStrings(item, "code", "");
    s.NotifActivated = JsonHelper::GetBool(item, "notifActivated", false);
    out.push_back(std::move(s));
  }
  return out;
}

void NotificationsRepository::MarkOneAsRead(Action callBackOk, std::int32_t notificationId) {
  auto loader = conexion::ServerDataRepository::Make<conexion::ServerDataMarkNotificationAsRead>();
  loader->SetNotificationId(notificationId);
  loader->SetActionOnOk(std::move(callBackOk));
  loader->GetFromServer(false);
}

void NotificationsRepository::MarkAllAsRead(Action callBackOk) {
  // Each call answers to its own callback; the field shows the latest call.
  Callback = callBackOk;
  auto loader = conexion::ServerDataRepository::Make<conexion::CustomServerData>();
  loader->SetUrlName(configs::Urls::MarkAllAsRead());
  loader->SetForm(conexion::request::posts::ObjPostNotificationsUnRead{}.GetWwwForm());
  loader->SetRequestOk([ok = std::move(callBackOk)](const Node& answer) {
    NotificationsRepository::Instance().MarkedAll(answer, ok);
  });
  loader->PostToServerGetJson(false);
}

void NotificationsRepository::RequestOk(const Node& answer) {
  MarkedAll(answer, Callback);
}

void NotificationsRepository::MarkedAll(const Node& answer, const Action& ok) {
  if (!StoreResult("NotificationsUnRead", answer)) {
    // As a loader does with such an answer: the default failure road, code 0.
    conexion::ServerErrorPolicy::Current().DefaultRequestKo(conexion::ObjError{
        0, "Answer without result", engine::net::UrlPathFromV1(configs::Urls::MarkAllAsRead())});
    return;
  }
  if (ok) ok();
}

void NotificationsRepository::ChangeStatusBetweenEnabledDisabled(
    const conexion::request::posts::ObjPostNotificationEnableDisable& body, Action onOk,
    Action onKo) {
  NotificationsSettings::Instance().ChangeBetweenStatus(body, std::move(onOk), std::move(onKo));
}

bool NotificationsRepository::DependencesStatus() {
  return !core::App::UserNotificationsSettings || !core::App::NotificationsUnRead;
}

void NotificationsRepository::ReloadViewDependeces() {
  SlotReloaders::Reload("NotificationsUnRead");
  SlotReloaders::Reload("UserNotificationsSettings");
}

void NotificationsSettings::ChangeBetweenStatus(
    const conexion::request::posts::ObjPostNotificationEnableDisable& body, Action onOk,
    Action onKo) {
  auto loader = conexion::ServerDataRepository::Make<conexion::CustomServerData>();
  loader->SetUrlName(configs::Urls::UserSettingsNotif());
  loader->SetForm(body.GetWwwForm());
  loader->SetRequestOk([onOk, onKo](const Node& answer) {
    if (StoreResult("UserNotificationsSettings", answer)) {
      if (onOk) onOk();
    } else if (onKo) {
      onKo();
    }
  });
  loader->SetRequestKo([onKo](const Node&, const conexion::ObjError&) {
    if (onKo) onKo();
  });
  loader->PostToServerGetJson(false);
}

void NotificationsSettings::RequestOk(const Node& answer) {
  StoreResult("UserNotificationsSettings", answer);
}

}  // namespace repositories::notifications
