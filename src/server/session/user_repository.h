#pragma once

#include <optional>
#include <string>

#include "app_core/repository_base.h"
#include "app_core/utilities/date_helper.h"
#include "server/request/posts/posts.h"
#include "server/session/session.h"

// The account's profile requests, and two questions other screens ask of the account.
namespace repositories::session {

using ServerConexion::request::posts::ObjPostDeleteAccount;
using ServerConexion::request::posts::ObjSaveProfile;

class UserRepository : public RepositoryBase<UserRepository> {
 public:
  // The callbacks of the latest profile call (each call answers to its own).
  Action CallbackOk;
  Action CallbackKo;

  // POST /v1/user/profile; failures through the sign-up check (401: no pop-up; other codes:
  // reported and the error pop-up), then ko in both cases.
  void SaveTeamName(const ObjSaveProfile& body, Action ok, Action ko);
  void SaveNewMailAndPass(const ObjSaveProfile& body, Action ok, Action ko);
  void UpdateUserInfo(const ObjUserInfo& body, Action ok, Action ko);
  // DELETE /v1/user/deleteAccount without a body, with the default failure handling. False when
  // the request could not be sent.
  bool DeleteAccount(const ObjPostDeleteAccount& unused, Action ok);
  void RequestOk(const Node& answer);
  void RequestKo(const Node& answer, const ObjError& error);

  // No personal name is stored. Static: it reads nothing, so it never reloads the team record.
  static std::optional<std::string> GetUserRealName() { return std::nullopt; }
  // The team record's "lastSession" in local time; none when the record has no readable date.
  std::optional<core::utilities::DateTime> GetLastConnection();

 private:
  friend class RepositoryBase<UserRepository>;
  UserRepository() { DependsOn({"TeamInfo"}); }
  void PostProfile(const engine::net::Form& form, Action ok, Action ko);
  static void Answered(const Node& answer, const Action& ok);
  static void Refused(const Node& answer, const ObjError& error, const Action& ko);
};

}  // namespace repositories::session
