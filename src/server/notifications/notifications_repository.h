#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app_core/obj_base.h"
#include "app_core/repository_base.h"
#include "app_core/utilities/date_helper.h"
#include "engine/json/json.h"
#include "server/request/posts/posts.h"

// The server's unread notifications (App::NotificationsUnRead) and the user's switches
// (App::UserNotificationsSettings). The client keeps no read state of its own: every answer of
// a mark or a flip replaces its whole slot. No request of these reads the response cache.
namespace repositories::notifications {

using Action = std::function<void()>;

struct ObjNotification : core::ObjBase {
  std::int32_t NotificationId = 0;     // "id"
  std::int32_t From = 0;               // "from"
  std::int32_t To = 0;                 // "to"
  std::string Url;                     // "url": the in-app link
  std::int32_t CategoryId = 0;         // "category_id"
  std::string Category;                // "category"
  std::string CategoryTextInfo;        // "text", kept
  std::string Content;                 // "extra": the text shown
  core::utilities::DateTime Datetime;  // "created_at", local time
  OBJ_FIELDS(core::ObjBase, NotificationId, From, To, Url, CategoryId, Category, CategoryTextInfo,
             Content, Datetime)
};

struct ObjNotificationSettings : core::ObjBase {
  std::string Type;             // "type"
  std::string Code;             // "code"; Code + "Notif" is the label's key
  bool NotifActivated = false;  // "notifActivated"
  OBJ_FIELDS(core::ObjBase, Type, Code, NotifActivated)
};

class NotificationsRepository : public RepositoryBase<NotificationsRepository> {
 public:
  // The callback of the last mark-all request.
  Action Callback;

  int CountUnread();
  // Oldest first; equal times keep the server's order. A record whose "created_at" is not a
  // date-time is left out and logged, so one bad record never hides the others.
  std::vector<ObjNotification> GetNotifications();
  std::vector<ObjNotificationSettings> GetUserSettings();

  void MarkOneAsRead(Action callBackOk, std::int32_t notificationId);
  void MarkAllAsRead(Action callBackOk);
  // The mark-all answer: its "result" becomes the unread list, then Callback runs (MarkedAll:
  // the given call's callback).
  void RequestOk(const engine::json::Node& answer);
  void MarkedAll(const engine::json::Node& answer, const Action& ok);
  // Flips one switch; `onKo` runs after the default failure handling.
  void ChangeStatusBetweenEnabledDisabled(
      const ServerConexion::request::posts::ObjPostNotificationEnableDisable& body, Action onOk,
      Action onKo);

 protected:
  bool DependencesStatus() override;
  void ReloadViewDependeces() override;

 private:
  friend class RepositoryBase<NotificationsRepository>;
  NotificationsRepository() = default;
};

class NotificationsSettings : public RepositoryBase<NotificationsSettings> {
 public:
  void ChangeBetweenStatus(
      const ServerConexion::request::posts::ObjPostNotificationEnableDisable& body, Action onOk,
      Action onKo);
  // The flip's answer: its "result" becomes the switches list.
  static void RequestOk(const engine::json::Node& answer);

 private:
  friend class RepositoryBase<NotificationsSettings>;
  NotificationsSettings() = default;
};

}  // namespace repositories::notifications
