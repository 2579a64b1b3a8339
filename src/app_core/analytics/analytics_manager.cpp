/*
 * Sends game events to as many as three receivers: the hook in ServerLink, the app analytics
 * service and the social app events. Plain events and scenes go to all three, server exceptions to
 * the last two and server infos to the app analytics alone. Analytics::OnCreate makes the object
 * that carries AnalyticsManager, which in turn adds the FacebookSdk that initialises the social
 * events; until that is done, events for them are dropped.
 */
#include "app_core/analytics/analytics_manager.h"

#include <cmath>
#include <cstdint>

#include "app_core/analytics/analytics_events.h"
#include "app_core/app.h"
#include "app_core/dont_destroy_for_request.h"
#include "app_core/utilities/json_helper.h"
#include "engine/platform/social_login.h"
#include "engine/time/time.h"

namespace core::analytics {
namespace {

using engine::platform::AnalyticsParameter;
using engine::platform::AnalyticsService;

std::string Text(std::string_view s) {
  return std::string(s);
}

}  // namespace

// One link shared by all callers, made on the first call; while its Send is null, SendData does
// nothing.
ServerAnalyticsLink& ServerLink() {
  static ServerAnalyticsLink link;
  return link;
}

void FacebookSdk::OnCreate() {
  engine::Handle<FacebookSdk> self(this);
  auto& login = engine::platform::SocialLogin::Current();
  if (!login.IsInitialized()) {
    login.Initialize({}, [self](bool shown) {
      if (FacebookSdk* sdk = self.Get()) sdk->OnHideEmber(shown);
    });
  }
  AnalyticsService& events = AnalyticsService::SocialAppEvents();
  // A service that is already initialised is activated here; otherwise InitCallback does it when
  // initialising has finished.
  if (events.IsInitialized()) {
    events.ActivateApp();
  } else {
    events.Initialize([self] {
      if (FacebookSdk* sdk = self.Get()) sdk->InitCallback();
    });
  }
}

void FacebookSdk::InitCallback() {
  AnalyticsService& events = AnalyticsService::SocialAppEvents();
  if (events.IsInitialized()) events.ActivateApp();
}

// Scale 0 stops scaled game time while the game is hidden, and 1 lets it run again.
void FacebookSdk::OnHideEmber(bool isGameShown) {
  engine::Time::SetTimeScale(isGameShown ? 1.0 : 0.0);
}

void FacebookSdk::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters,
                           std::optional<double> valueToSum) {
  AnalyticsService& events = AnalyticsService::SocialAppEvents();
  // Dropped, not queued for later.
  if (!events.IsInitialized()) return;
  events.LogEvent(name, parameters, valueToSum);
}

void AnalyticsManager::OnCreate() {
  facebook_ = GetOrAddBehaviour<FacebookSdk>();
}

void AnalyticsManager::LogEvent(std::string_view action, std::string_view label, float value) {
  AnalyticsQ7::LogEvent(action, label, value);
  // The app analytics get the label only; value goes to the hook and to the social events.
  AnalyticsService::AppAnalytics().LogEvent(action, {AnalyticsParameter{"label", Text(label)}});
  FacebookSdk::LogEvent(action, {AnalyticsParameter{"label", Text(label)}},
                        static_cast<double>(value));
}

void AnalyticsManager::LogScene(std::string_view sceneName) {
  AnalyticsQ7::LogScene(sceneName);
  AnalyticsService::AppAnalytics().SetCurrentScreen(sceneName, GetObject().Name());
  FacebookSdk::LogEvent("scene", {AnalyticsParameter{"name", Text(sceneName)}});
}

void AnalyticsManager::LogServerException(std::string_view message, std::int32_t code,
                                          std::string_view url) {
  ReportServerException(message, code, url);
}

void AnalyticsManager::LogServerInfo(std::string_view url) {
  ReportServerInfo(url);
}

void AnalyticsManager::ReportServerException(std::string_view message, std::int32_t code,
                                             std::string_view url) {
  using E = configs::AnalyticsEvents::ServerExceptions;
  // The code goes as text here and as an integer below: 404 is sent first as a string, then as a
  // number.
  AnalyticsService::AppAnalytics().LogEvent(
      E::Action,
      {AnalyticsParameter{"message", Text(message)},
       AnalyticsParameter{"code", std::to_string(code)}, AnalyticsParameter{"url", Text(url)}});
  FacebookSdk::LogEvent(E::Action,
                        {AnalyticsParameter{"message", Text(message)},
                         AnalyticsParameter{"code", static_cast<std::int64_t>(code)},
                         AnalyticsParameter{"url", Text(url)}},
                        static_cast<double>(E::Value));
}

void AnalyticsManager::ReportServerInfo(std::string_view url) {
  using I = configs::AnalyticsEvents::ServerInfos;
  AnalyticsService::AppAnalytics().LogEvent(
      I::Action, {AnalyticsParameter{Text(I::ParameterTimeOut),
                                     static_cast<std::int64_t>(ServerLink().TimeOut)},
                  AnalyticsParameter{Text(I::ParameterUrl), Text(url)}});
}

void AnalyticsQ7::LogEvent(std::string_view action, std::string_view label, float value) {
  SendData(action, label, value);
}

void AnalyticsQ7::LogScene(std::string_view sceneName) {
  // A scene travels as an ordinary event, with its name as the label and 1 as the value.
  SendData("scene", sceneName, 1);
}

void AnalyticsQ7::SendData(std::string_view action, std::string_view label, float value) {
  if (ServerLink().Send == nullptr) return;
  // Truncated toward zero; what does not fit an integer is no sum anyone sends.
  const double whole = std::trunc(static_cast<double>(value));
  // The range is tested before the cast, because casting a double that does not fit is undefined.
  // So 2.9 gives 2, -2.9 gives -2, and 3e9 or NaN gives 0.
  const std::int32_t sum = std::isfinite(whole) && whole >= INT32_MIN && whole <= INT32_MAX
                               ? static_cast<std::int32_t>(whole)
                               : 0;
  ServerLink().Send(GetUsersId(), action, label, sum);
}

std::string AnalyticsQ7::GetUsersId() {
  try {
    return core::utilities::JsonHelper::GetStrings(core::App::TeamInfo, "usersId", "");
  } catch (const std::exception&) {
    // Team data that cannot be read gives an empty id, and the event is still sent.
    return {};
  }
}

void Analytics::OnCreate() {
  // The object is created here in code, not looked up in a scene, and its handle is kept in
  // created_.
  engine::Object* object = engine::Object::Create("Analytics");
  object->GetOrAddBehaviour<AnalyticsManager>();
  object->AddBehaviour<repositories::ServerConexion::request::DontDestroyForRequest>();
  created_ = object->GetHandle();
}

}  // namespace core::analytics
