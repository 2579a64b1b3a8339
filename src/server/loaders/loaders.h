#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/language/language_loaders.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "server/request/posts/posts.h"

// The endpoint table of the server-data loaders, and the server's own loaders. Each feature's
// loaders live in its folder (server/loaders.h); every loader is listed once, where it is
// declared, and that line also puts it in the table.
namespace repositories::ServerConexion {

// One loader class with its path, the slots it fills and the sends it takes.
struct LoaderInfo {
  enum Send : unsigned { Get = 1, GetSync = 2, Post = 4, PostSync = 8 };
  static constexpr unsigned Gets = Get | GetSync;
  static constexpr unsigned Posts = Post | PostSync;
  std::string_view Name;
  std::string_view Path;
  std::vector<std::string_view> Slots;
  unsigned Sends = 0;
  std::function<std::shared_ptr<ServerDataRepository>()> Make;
};

// Every listed loader, by name.
const std::vector<LoaderInfo>& ServerDataLoaders();
// The listed loader of that name, or none.
const LoaderInfo* FindLoader(std::string_view name);

// Puts a loader in the table; a name listed twice stops the program at start.
bool ListLoader(LoaderInfo info);

template <class T>
std::shared_ptr<ServerDataRepository> MakeListedLoader() {
  return std::static_pointer_cast<ServerDataRepository>(ServerDataRepository::Make<T>());
}

// What the listing line calls. Out of line and with plain arguments: the line sits in a header,
// and every file that includes it carries its (guarded) initialiser.
bool ListLoader(std::string_view name, std::string_view path, unsigned sends,
                std::initializer_list<std::string_view> slots,
                std::shared_ptr<ServerDataRepository> (*make)());

// Lists the loader class Name (declared just above) with the path of configs::Urls::UrlName, its
// sends (LoaderInfo::Gets, LoaderInfo::Get, ...) and the slots it fills.
#define HOOPREIGN_LIST_LOADER(Name, UrlName, Sends, ...)                       \
  inline const bool Name##Listed = ::repositories::ServerConexion::ListLoader( \
      #Name, configs::Urls::UrlName##Path, Sends, {__VA_ARGS__},               \
      &::repositories::ServerConexion::MakeListedLoader<Name>);

// An endpoint whose answer's "result" fills one slot, with nothing else of its own; listed too.
#define HOOPREIGN_SLOT_LOADER(Name, UrlName, Sends, Slot)      \
  class Name : public ServerDataRepository {                   \
   public:                                                     \
    Name() = default;                                          \
                                                               \
   protected:                                                  \
    void SetUrl() override { Url = configs::Urls::UrlName(); } \
    void SetAppName() override { AppVarName = Slot; }          \
  };                                                           \
  HOOPREIGN_LIST_LOADER(Name, UrlName, Sends, Slot)

HOOPREIGN_SLOT_LOADER(ServerDataUserNotificationSettings, UserSettingsNotif, LoaderInfo::Gets,
                      "UserNotificationsSettings")

// One analytics record; its answer and any failure are ignored, and it is never cached.
class ServerDataAnalytics : public ServerDataRepository {
 public:
  void SetFormAnalytics(const request::posts::ObjPostAnayticsEvent& body) {
    _body = body;
    Form = body.GetWwwForm();
  }
  void RequestOk(const Node&) override {}
  void RequestKo(const Node&, const ObjError&) override {}

 protected:
  void SetUrl() override { Url = configs::Urls::Analytics(); }

 private:
  request::posts::ObjPostAnayticsEvent _body;
};
HOOPREIGN_LIST_LOADER(ServerDataAnalytics, Analytics, LoaderInfo::Post)

class ServerDataMarkNotificationAsRead : public ServerDataRepository {
 public:
  // The mark-one URL followed by the id's digits (the path already ends in "/").
  void SetNotificationId(std::int32_t id) {
    Url = configs::Urls::MarkOneAsRead() + std::to_string(id);
  }

 protected:
  void SetUrl() override { Url = configs::Urls::MarkOneAsRead(); }
  void SetAppName() override { AppVarName = "NotificationsUnRead"; }
};
HOOPREIGN_LIST_LOADER(ServerDataMarkNotificationAsRead, MarkOneAsRead, LoaderInfo::Get,
                      "NotificationsUnRead")

class ServerDataNotificationsRepository : public ServerDataRepository {
 protected:
  void SetUrl() override { Url = configs::Urls::NotificationsUnread(); }
  void SetForm() override { Form = request::posts::ObjPostNotificationsUnRead{}.GetWwwForm(); }
  void SetAppName() override { AppVarName = "NotificationsUnRead"; }
};
HOOPREIGN_LIST_LOADER(ServerDataNotificationsRepository, NotificationsUnread, LoaderInfo::Posts,
                      "NotificationsUnRead")

// The device's push registration; its answer and any failure are ignored.
class ServerDataPushNotification : public ServerDataRepository {
 public:
  void SetFormPush(engine::net::Form form) { Form = std::move(form); }
  void RequestOk(const Node&) override {}
  void RequestKo(const Node&, const ObjError&) override {}

 protected:
  void SetUrl() override { Url = configs::Urls::SavePushUserData(); }
};
HOOPREIGN_LIST_LOADER(ServerDataPushNotification, SavePushUserData, LoaderInfo::Post)

// A slot whose blocking reload is more than its loader's plain send, listed beside that loader;
// it replaces the plain one.
bool ListSlotReload(std::string_view slot, std::function<void()> reload);

// Registers, for every slot a loader can fill with a blocking send, that reload with the
// repository base: the first such loader by name. Start-up calls it before any repository is
// reached; calling it again replaces the registrations.
void RegisterSlotReloaders();

}  // namespace repositories::ServerConexion
