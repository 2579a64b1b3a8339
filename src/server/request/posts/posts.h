#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The profile: a new club name, or a new e-mail and password, of the signed-in account.
struct ObjSaveProfile : ObjPostBase {
  std::string TeamNameField = "teamName";
  std::string TeamName;
  std::string UserNameField = "username";
  std::string UserName;
  std::string PasswordField = "password";
  core::SecretText Password;
  std::string LanguageField = "language";
  std::string Language;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TeamNameField, TeamName, UserNameField, UserName,
                        PasswordField, Password, LanguageField, Language)
};

// The user record: the session check's e-mail and language, and the body that updates the
// account after an e-mail change. The level is a number written with a decimal point whatever
// the culture (SetUserGeneralLevel), so it is held as its text.
struct ObjUserInfo : ObjPostBase {
  std::string TeamNameField = "teamName";
  std::string TeamName;
  std::string EmailField = "email";
  std::string Email;
  std::string LanguageField = "language";
  std::string Language;
  std::string UserGeneralLevelField = "userGeneralLevel";
  std::string UserGeneralLevel = "0";
  std::string StatusField = "status";
  std::int32_t Status = 0;
  void SetUserGeneralLevel(float level);
  HOOPREIGN_POST_FIELDS(ObjPostBase, TeamNameField, TeamName, EmailField, Email, LanguageField,
                        Language, UserGeneralLevelField, UserGeneralLevel, StatusField, Status)
};

// Never sent: the delete request carries no body.
struct ObjPostDeleteAccount : ObjPostBase {
  std::string NoneField = "none";
  std::string None;
  HOOPREIGN_POST_FIELDS(ObjPostBase, NoneField, None)
};

struct ObjSaveRate : ObjPostBase {
  static constexpr std::string_view Five = "FIVE";
  static constexpr std::string_view Less = "LESS";
  std::string RatingField = "rating";
  std::string Rating;
  HOOPREIGN_POST_FIELDS(ObjPostBase, RatingField, Rating)
};

// The game-services account linked to the club; the token and the code are credentials.
struct ObjPostGpgsServerAuth : ObjPostBase {
  std::string EmailField = "email";
  std::string Email;
  std::string IdTokenField = "idToken";
  core::SecretText IdToken;
  std::string ServerAuthCodeField = "serverAuthCode";
  core::SecretText ServerAuthCode;
  std::string UserIdField = "userId";
  std::string UserId;
  std::string DisplayNameField = "displayName";
  std::string DisplayName;
  std::string ImageUrlField = "imageUrl";
  std::string ImageUrl;
  HOOPREIGN_POST_FIELDS(ObjPostBase, EmailField, Email, IdTokenField, IdToken, ServerAuthCodeField,
                        ServerAuthCode, UserIdField, UserId, DisplayNameField, DisplayName,
                        ImageUrlField, ImageUrl)
};

}  // namespace repositories::ServerConexion::request::posts
