#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/request/posts/obj_post_base.h"

// The server's own request bodies (session, analytics, notifications); each feature's are in
// its folder (server/posts.h), with their form keys in the order they are sent.
namespace repositories::ServerConexion::request::posts {

struct ObjPostAnayticsEvent : ObjPostBase {
  std::string UuidField = "uuid";
  std::string Uuid = DefaultUuid();
  std::string UsersIdField = "usersId";
  std::string UsersId;
  std::string ActionField = "action";
  std::string Action;
  std::string LabelField = "label";
  std::string Label;
  std::string ValueField = "value";
  std::int32_t Value = 0;
  // The installation's analytics id, never a credential.
  static std::string DefaultUuid();
  HOOPREIGN_POST_FIELDS(ObjPostBase, UuidField, Uuid, UsersIdField, UsersId, ActionField, Action,
                        LabelField, Label, ValueField, Value)
};

// Log-in by e-mail, guest or social account; the password is a secret and never printed.
struct ObjPostLogIn : ObjPostBase {
  std::string UsernameField = "username";
  std::string Username;
  std::string PasswordField = "password";
  core::SecretText Password;
  std::string FacebookIdField = "facebookId";
  std::string FacebookId;
  HOOPREIGN_POST_FIELDS(ObjPostBase, UsernameField, Username, PasswordField, Password,
                        FacebookIdField, FacebookId)
};

struct ObjPostSignUp : ObjPostBase {
  std::string UsernameField = "username";
  std::string Username;
  std::string PasswordField = "password";
  core::SecretText Password;
  std::string Password2Field = "password2";
  core::SecretText Password2;
  std::string FacebookIdField = "facebookId";
  std::string FacebookId;
  std::string TeamNameField = "teamName";
  std::string TeamName;
  std::string LanguageField = "language";
  std::string Language;
  std::string BundleCodeField = "bundleCode";
  std::string BundleCode;
  std::string VersionField = "version";
  std::string Version;
  std::string MarketField = "market";
  std::string Market;
  std::string DeviceLangField = "deviceLang";
  std::string DeviceLang;
  std::string DeviceLocationField = "deviceLocation";
  std::string DeviceLocation;
  HOOPREIGN_POST_FIELDS(ObjPostBase, UsernameField, Username, PasswordField, Password,
                        Password2Field, Password2, FacebookIdField, FacebookId, TeamNameField,
                        TeamName, LanguageField, Language, BundleCodeField, BundleCode,
                        VersionField, Version, MarketField, Market, DeviceLangField, DeviceLang,
                        DeviceLocationField, DeviceLocation)
};

struct ObjPostNotificationEnableDisable : ObjPostBase {
  std::string CodeField = "code";
  std::string Code;
  std::string TypeField = "type";
  std::string Type;
  HOOPREIGN_POST_FIELDS(ObjPostBase, CodeField, Code, TypeField, Type)
};

// Never set: both go empty.
struct ObjPostNotificationsUnRead : ObjPostBase {
  std::string LimitField = "limit";
  std::optional<std::int32_t> Limit;
  std::string PaginateField = "paginate";
  std::optional<std::int32_t> Paginate;
  HOOPREIGN_POST_FIELDS(ObjPostBase, LimitField, Limit, PaginateField, Paginate)
};

}  // namespace repositories::ServerConexion::request::posts
