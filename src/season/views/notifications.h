#pragma once

#include <string>
#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "server/notifications/notifications_repository.h"
#include "ui_kit/action_base.h"
#include "ui_kit/view_base.h"

// The notifications screen ("notifications": one item per unread notification, oldest first;
// a tap follows the item's link and marks it read) and the switches screen
// ("notificationsSetup": one check box per switch). Both fill themselves one frame after they
// open, from NotificationsRepository.
namespace Views::notifications {

class MarkAllAsRead;

class ObjViewNotification : public core::SceneAgentBase {
 public:
  engine::Handle<Views::notifications::MarkAllAsRead> MarkAllAsRead;
  engine::Handle<engine::Object> NotificationsParent;
  engine::Handle<engine::Object> NotificationTitle;
  engine::Handle<engine::Object> NoNotificationsChild;
  ENGINE_FIELDS(MarkAllAsRead, NotificationsParent, NotificationTitle, NoNotificationsChild)

  // Keeps the title and the empty-list child (shown), destroys every other child.
  void ClearItems();
};

class ObjViewNotificationPrefab : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> NewNotification;
  engine::Handle<engine::Label> NotificationMessage;
  engine::Handle<engine::Label> NotificationTime;
  ENGINE_FIELDS(NewNotification, NotificationMessage, NotificationTime)
};

class LoadNotifications : public core::SceneAgentBase {
 public:
  void LoadNotificationsIfAny();

 protected:
  void OnCreate() override;

 private:
  engine::Routine BuildItems();
  engine::Handle<ObjViewNotification> _objViewNotification;
};

class Notifications : public core::ViewBase {
 public:
  engine::Handle<Views::notifications::ObjViewNotification> ObjViewNotification;
  ENGINE_FIELDS_WITH_BASE(core::ViewBase, ObjViewNotification)

 protected:
  void OnCreate() override;
  void OnEnableView() override;
};

class MarkOneAsRead : public core::ActionBase {
 public:
  MarkOneAsRead() { SingleFlight = true; }
  std::int32_t NotificationId = 0;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, NotificationId)

 protected:
  void OnClickAction() override;
};

class MarkAllAsRead : public core::ActionBase {
 public:
  MarkAllAsRead() { SingleFlight = true; }

 protected:
  void OnClickAction() override;
};

class ObjViewNotificationSetup : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> NotificationsParent;
  engine::Handle<engine::Object> NotificationTitle;
  engine::Handle<engine::Object> NotificationMobileTitle;
  ENGINE_FIELDS(NotificationsParent, NotificationTitle, NotificationMobileTitle)
};

class ObjViewNotificationOptionPrefab : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> NotificationOptionText;
  engine::Handle<engine::Object> CheckBox;
  ENGINE_FIELDS(NotificationOptionText, CheckBox)
};

class LoadNotificationSetup : public core::SceneAgentBase {
 public:
  void LoadNotificationsSettings();
  const std::vector<repositories::notifications::ObjNotificationSettings>& Settings() const {
    return _listSettings;
  }

 protected:
  void OnCreate() override;

 private:
  engine::Routine BuildOptions();
  engine::Handle<ObjViewNotificationSetup> _objViewNotificationSetup;
  std::vector<repositories::notifications::ObjNotificationSettings> _listSettings;
};

class NotificationsSetup : public core::ViewBase {
 protected:
  void OnEnableView() override;
};

// A switch's check box. A tap flips it and sends its code and type (no overlay); the box then
// follows the server: the answer's state on success, the state before the tap on failure.
class EnableDisableOption : public core::ActionBase {
 public:
  EnableDisableOption() { SingleFlight = true; }
  engine::Handle<engine::Image> CheckmarkImage;
  engine::Handle<engine::Image> EmptyBoxImage;
  bool OptionState = true;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, CheckmarkImage, EmptyBoxImage, OptionState)

  void SetNotification(std::string code, std::string type);
  void SetEnabled();
  void SetDisabled();
  void ChangeOptionState();

 protected:
  void OnClickAction() override { ChangeOptionState(); }

 private:
  void Show(bool enabled);
  // Shows the switch as the store holds it; false when the store has no such switch.
  bool FromServer();
  std::string _code;
  std::string _type;
};

}  // namespace Views::notifications
