/*
 * Builds the rows of the notifications and switches screens from NotificationsRepository and sends
 * the user's taps back through it. On enable, each screen adds its loader, which finds the view
 * object, waits a frame in a routine and then instantiates one template per record under the
 * view's parent. A built row carries its own action: a notification its link and id, a switch its
 * code and type. Standard exceptions from the repository calls are caught and logged here, so a
 * failed load adds no rows. Callbacks look their targets up again instead of keeping raw pointers.
 */
#include "season/views/notifications.h"

#include <exception>

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "season/redirects/load_go_to_from_url.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"

namespace Views::notifications {

namespace {

using repositories::notifications::NotificationsRepository;

// Returns null when the registry has no such template or the engine creates nothing, so callers
// must check. Moving the new object last keeps the rows in the order in which the caller creates
// them.
engine::Object* Instantiate(std::string_view entry, engine::Object& parent, std::string_view name) {
  engine::TemplateRef source = core::links::RegistryTemplate(entry);
  if (!source) {
    engine::LogError("notifications: no " + std::string(entry) + " template");
    return nullptr;
  }
  engine::Object* o = engine::Templates::Instantiate(source, &parent);
  if (o == nullptr) return nullptr;
  o->SetName(std::string(name));
  o->SetAsLastSibling();
  return o;
}

// The screen's rebuild after a mark-one answer, when the screen is still there.
void RefreshAfterMarkOne() {
  auto* view = engine::FindBehaviour<ObjViewNotification>();
  if (view == nullptr) return;
  // Clearing must come before the load: LoadNotificationsIfAny only adds items, so the remaining
  // notifications would otherwise appear twice. ClearItems also shows the empty-list child, which
  // the load then sets again from the unread count.
  view->ClearItems();
  if (auto* screen = engine::FindBehaviour<Notifications>())
    screen->GetOrAddBehaviour<LoadNotifications>()->LoadNotificationsIfAny();
}

}  // namespace

// The kept children are matched by name, not by identity, so another child sharing the name of the
// title or of the empty-list child survives too. A handle that is not set protects nothing.
void ObjViewNotification::ClearItems() {
  engine::Object* parent = NotificationsParent.Get();
  if (parent == nullptr) return;
  const std::string keepEmpty = NoNotificationsChild ? NoNotificationsChild->Name() : "";
  const std::string keepTitle = NotificationTitle ? NotificationTitle->Name() : "";
  for (int i = 0; i < parent->ChildCount(); ++i) {
    engine::Object* child = parent->GetChild(i);
    if ((!keepEmpty.empty() && child->Name() == keepEmpty) ||
        (!keepTitle.empty() && child->Name() == keepTitle))
      child->SetActive(true);
    else
      engine::Destroy(child);
  }
}

void LoadNotifications::OnCreate() {
  _objViewNotification = engine::FindBehaviour<ObjViewNotification>();
}

// Settles the empty-list child at once from the unread count and leaves the items to BuildItems.
// The routine is not started when the view is missing or the count throws.
void LoadNotifications::LoadNotificationsIfAny() {
  // A second lookup, for the case where OnCreate found no view.
  if (!_objViewNotification) _objViewNotification = engine::FindBehaviour<ObjViewNotification>();
  ObjViewNotification* view = _objViewNotification.Get();
  if (view == nullptr) {
    engine::LogError("notifications: no ObjViewNotification on screen");
    return;
  }
  try {
    const int unread = NotificationsRepository::Instance().CountUnread();
    // A count of 0 shows the child, a count of 1 or more hides it.
    if (engine::Object* empty = view->NoNotificationsChild.Get()) empty->SetActive(unread <= 0);
  } catch (const std::exception& e) {
    engine::LogError(std::string("notifications: ") + e.what());
    return;
  }
  StartRoutine(BuildItems());
}

// The view and its parent are resolved after the wait, because the screen may go away during that
// frame; the routine then ends quietly.
engine::Routine LoadNotifications::BuildItems() {
  co_await engine::NextFrame{};
  ObjViewNotification* view = _objViewNotification.Get();
  engine::Object* parent = view ? view->NotificationsParent.Get() : nullptr;
  if (parent == nullptr) co_return;
  std::vector<repositories::notifications::ObjNotification> list;
  try {
    list = NotificationsRepository::Instance().GetNotifications();
  } catch (const std::exception& e) {
    engine::LogError(std::string("notifications: ") + e.what());
    co_return;
  }
  for (const auto& record : list) {
    engine::Object* item =
        Instantiate("Notification", *parent, configs::Prefabs::NotificationsContent::Name);
    // Every record uses the same template, so the first failure ends the build instead of logging
    // the same error once per record.
    if (item == nullptr) co_return;
    // The texts are optional: an item without the holder still gets its link and its id below.
    if (auto* holder = item->GetBehaviour<ObjViewNotificationPrefab>()) {
      if (auto* label = holder->NewNotification.Get())
        label->SetText(core::links::Translate("newMessage", true));
      if (auto* label = holder->NotificationTime.Get())
        label->SetText(core::utilities::DateHelper::MonthDayHourHuman(record.Datetime));
      if (auto* label = holder->NotificationMessage.Get()) label->SetText(record.Content);
    }
    item->AddBehaviour<redirectsUrl::LoadGoToFromUrl>()->AddGoTo(record.Url);
    // MarkOneAsRead starts with id 0 and sends whatever it holds, so the id has to be set while
    // the item is built.
    item->AddBehaviour<MarkOneAsRead>()->NotificationId = record.NotificationId;
  }
}

void Notifications::OnCreate() {
  if (!ObjViewNotification)
    ObjViewNotification = GetObject().GetBehaviour<Views::notifications::ObjViewNotification>();
  // Turns on EnableLoading for the mark-all button; MarkAllAsRead::OnClickAction is what completes
  // the loading step or closes the overlay.
  if (auto* view = ObjViewNotification.Get())
    if (auto* button = view->MarkAllAsRead.Get()) button->EnableLoading = true;
}

void Notifications::OnEnableView() {
  AddComponent<LoadNotifications>()->LoadNotificationsIfAny();
}

// The list is left alone here and rebuilt by RefreshAfterMarkOne when the repository calls back.
// That is a free function with no pointer to this action, because the rebuild destroys the item
// that carries it.
void MarkOneAsRead::OnClickAction() {
  try {
    NotificationsRepository::Instance().MarkOneAsRead(RefreshAfterMarkOne, NotificationId);
  } catch (const std::exception& e) {
    engine::LogError(std::string("notifications: ") + e.what());
  }
}

// The callback empties the list, which also brings up the empty-list child, and completes a
// loading step. When the call throws, the overlay is closed here instead, so that it does not stay
// over the screen.
void MarkAllAsRead::OnClickAction() {
  try {
    NotificationsRepository::Instance().MarkAllAsRead([] {
      if (auto* view = engine::FindBehaviour<ObjViewNotification>()) view->ClearItems();
      core::Loading::AddStepCompleted();
    });
  } catch (const std::exception& e) {
    engine::LogError(std::string("notifications: ") + e.what());
    core::LoadingOverlayPrefab::Close();
  }
}

void LoadNotificationSetup::OnCreate() {
  _objViewNotificationSetup = engine::FindBehaviour<ObjViewNotificationSetup>();
}

void LoadNotificationSetup::LoadNotificationsSettings() {
  if (!_objViewNotificationSetup)
    _objViewNotificationSetup = engine::FindBehaviour<ObjViewNotificationSetup>();
  StartRoutine(BuildOptions());
}

engine::Routine LoadNotificationSetup::BuildOptions() {
  co_await engine::NextFrame{};
  ObjViewNotificationSetup* view = _objViewNotificationSetup.Get();
  engine::Object* parent = view ? view->NotificationsParent.Get() : nullptr;
  if (parent == nullptr) {
    engine::LogError("notifications: no ObjViewNotificationSetup on screen");
    co_return;
  }
  try {
    // Kept in a member because Settings() hands the list out. When GetUserSettings throws, the
    // previous list stays in place.
    _listSettings = NotificationsRepository::Instance().GetUserSettings();
  } catch (const std::exception& e) {
    engine::LogError(std::string("notifications: ") + e.what());
    co_return;
  }
  for (const auto& setting : _listSettings) {
    engine::Object* option = Instantiate("NotificationSetupOption", *parent,
                                         configs::Prefabs::NotificationsSetupContent::Name);
    if (option == nullptr) co_return;
    auto* holder = option->GetBehaviour<ObjViewNotificationOptionPrefab>();
    // Unlike a missing template, an option without its holder or check box costs only itself: the
    // loop goes on with the next setting.
    if (holder == nullptr) continue;
    // The translation key is the code with "Notif" appended, so a code of "abc" looks up
    // "abcNotif".
    if (auto* label = holder->NotificationOptionText.Get())
      label->SetText(core::links::Translate(setting.Code + "Notif", true));
    engine::Object* box = holder->CheckBox.Get();
    auto* toggle = box ? box->GetBehaviour<EnableDisableOption>() : nullptr;
    if (toggle == nullptr) continue;
    // Needed before the first tap: ChangeOptionState sends this pair and FromServer searches by
    // it.
    toggle->SetNotification(setting.Code, setting.Type);
    if (setting.NotifActivated)
      toggle->SetEnabled();
    else
      toggle->SetDisabled();
  }
}

void NotificationsSetup::OnEnableView() {
  AddComponent<LoadNotificationSetup>()->LoadNotificationsSettings();
}

void EnableDisableOption::SetNotification(std::string code, std::string type) {
  _code = std::move(code);
  _type = std::move(type);
}

// Sets the state and both images together so that they cannot disagree. Only colours change:
// enabled gives a White tick over a Clear box, disabled a Clear tick and a GreyLight box.
void EnableDisableOption::Show(bool enabled) {
  using core::utilities::ColorHelper;
  OptionState = enabled;
  if (auto* tick = CheckmarkImage.Get())
    tick->color = ColorHelper::ToColor(enabled ? configs::Colors::White : configs::Colors::Clear);
  if (auto* box = EmptyBoxImage.Get())
    box->color =
        ColorHelper::ToColor(enabled ? configs::Colors::Clear : configs::Colors::GreyLight);
}

void EnableDisableOption::SetEnabled() {
  Show(true);
}

void EnableDisableOption::SetDisabled() {
  Show(false);
}

// Code and type must both match. An exception is logged and reported as false, so the caller falls
// back just as it does for an unknown switch.
bool EnableDisableOption::FromServer() {
  try {
    for (const auto& s : NotificationsRepository::Instance().GetUserSettings()) {
      if (s.Code == _code && s.Type == _type) {
        Show(s.NotifActivated);
        return true;
      }
    }
  } catch (const std::exception& e) {
    engine::LogError(std::string("notifications: ") + e.what());
  }
  return false;
}

// Flips the box before the request goes out; the body carries the code and type but not the wanted
// state. With OptionState true, the tap shows false, and a refusal with no matching switch in the
// store shows true again.
void EnableDisableOption::ChangeOptionState() {
  const bool before = OptionState;
  Show(!before);
  repositories::ServerConexion::request::posts::ObjPostNotificationEnableDisable body;
  body.Code = _code;
  body.Type = _type;
  // The answer may arrive after the box is destroyed, so the callbacks hold a handle and test it
  // instead of using this.
  engine::Handle<EnableDisableOption> self(this);
  // One flip at a time; a refused one shows the switch as the server last reported it (the
  // state before the tap when the store holds no such switch).
  auto work = HoldWork();
  try {
    NotificationsRepository::Instance().ChangeStatusBetweenEnabledDisabled(
        body,
        [self, work]() mutable {
          // Done before the box is looked up, so the hold ends even when the box is gone.
          work.Done();
          // The result is not used on success: with no matching switch in the store, the box keeps
          // the state the tap gave it.
          if (auto* option = self.Get()) option->FromServer();
        },
        [self, before, work]() mutable {
          work.Done();
          if (auto* option = self.Get(); option && !option->FromServer()) option->Show(before);
        });
  } catch (const std::exception& e) {
    engine::LogError(std::string("notifications: ") + e.what());
    Show(before);
  }
}

}  // namespace Views::notifications

namespace N = Views::notifications;
// The registered names are plain strings, so renaming a class does not change the name it is
// registered under.
ENGINE_REGISTER_BEHAVIOUR(N::ObjViewNotification, "Views.notifications.ObjViewNotification")
ENGINE_REGISTER_BEHAVIOUR(N::ObjViewNotificationPrefab,
                          "Views.notifications.ObjViewNotificationPrefab")
ENGINE_REGISTER_BEHAVIOUR(N::LoadNotifications, "Views.notifications.LoadNotifications")
ENGINE_REGISTER_BEHAVIOUR(N::Notifications, "Views.notifications.Notifications")
ENGINE_REGISTER_BEHAVIOUR(N::MarkOneAsRead, "Views.notifications.MarkOneAsRead")
ENGINE_REGISTER_BEHAVIOUR(N::MarkAllAsRead, "Views.notifications.MarkAllAsRead")
ENGINE_REGISTER_BEHAVIOUR(N::ObjViewNotificationSetup,
                          "Views.notifications.ObjViewNotificationSetup")
ENGINE_REGISTER_BEHAVIOUR(N::ObjViewNotificationOptionPrefab,
                          "Views.notifications.ObjViewNotificationOptionPrefab")
ENGINE_REGISTER_BEHAVIOUR(N::LoadNotificationSetup, "Views.notifications.LoadNotificationSetup")
ENGINE_REGISTER_BEHAVIOUR(N::NotificationsSetup, "Views.notifications.NotificationsSetup")
ENGINE_REGISTER_BEHAVIOUR(N::EnableDisableOption, "Views.notifications.EnableDisableOption")
