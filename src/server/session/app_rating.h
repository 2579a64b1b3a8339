#pragma once

#include <functional>
#include <memory>

#include "app_core/obj_base.h"
#include "app_core/repository_base.h"
#include "server/request/posts/posts.h"
#include "server/session/session.h"

// Whether the server wants the app-rating prompt now, and the player's answer.
namespace repositories::session {

using ServerConexion::request::posts::ObjSaveRate;

struct ObjCanRate : core::ObjBase {
  bool ShowPopUp = false;
  OBJ_FIELDS(core::ObjBase, ShowPopUp)
};

class UserAppRatingRepository : public RepositoryBase<UserAppRatingRepository> {
 public:
  UserAppRatingRepository() = default;
  // GET /v1/user/getPopUpToShow with the default failure handling, then ko.
  void UserCanRate(std::function<void(const ObjCanRate&)> ok, Action ko);
  // Records the rating; ok only after the server accepted it.
  static void UserRateApp(const ObjSaveRate& body, Action ok);

 private:
  std::function<void(const ObjCanRate&)> _callbackOk;
  Action _callbackKo;
};

class SaveRate : public std::enable_shared_from_this<SaveRate> {
 public:
  // POST /v1/user/postRateApp with the default failure handling and no failure action. Made with
  // std::make_shared: the request keeps the sender alive until it ends.
  void UserRateApp(const ObjSaveRate& body, Action ok);

 private:
  Action _callbackOk;
};

}  // namespace repositories::session
