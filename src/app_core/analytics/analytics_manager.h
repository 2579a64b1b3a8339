#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/behaviour.h"
#include "engine/platform/analytics.h"

// Analytics: every record goes to the game server (AnalyticsQ7), to the app-analytics service
// and to the social network's app events (FacebookSdk), in that order. Nothing here reports a
// failure to its caller, and no record carries a credential.
namespace core::analytics {

class FacebookSdk : public core::SceneAgentBase {
 public:
  void InitCallback();
  // The service's own screens hide the game: its clock stands still under them.
  void OnHideEmber(bool isGameShown);
  // Dropped while the service is not initialised.
  static void LogEvent(std::string_view name,
                       const std::vector<engine::platform::AnalyticsParameter>& parameters,
                       std::optional<double> valueToSum = std::nullopt);

 protected:
  void OnCreate() override;
};

class AnalyticsManager : public core::SceneAgentBase {
 public:
  void LogEvent(std::string_view action, std::string_view label, float value);
  void LogScene(std::string_view sceneName);
  void LogServerException(std::string_view message, std::int32_t code, std::string_view url);
  void LogServerInfo(std::string_view url);

  // For code without a scene object at hand (the request layer): the same records.
  static void ReportServerInfo(std::string_view url);
  static void ReportServerException(std::string_view message, std::int32_t code,
                                    std::string_view url);

  FacebookSdk* Facebook() const { return facebook_; }

 protected:
  void OnCreate() override;

 private:
  FacebookSdk* facebook_ = nullptr;
};

// The game server's copy.
class AnalyticsQ7 {
 public:
  static void LogEvent(std::string_view action, std::string_view label, float value);
  static void LogScene(std::string_view sceneName);
  // Posts one record; its answer and any failure are ignored.
  static void SendData(std::string_view action, std::string_view label, float value);
  // "usersId" of the team information; empty before it is loaded or when it cannot be read.
  static std::string GetUsersId();
};

// The game server's copy goes out through the request layer, which sits above the analytics: it
// registers its sender at start-up, with the figure the time-out record reports. Until then the
// game server's copy is dropped.
struct ServerAnalyticsLink {
  void (*Send)(std::string_view usersId, std::string_view action, std::string_view label,
               std::int32_t value) = nullptr;
  int TimeOut = 0;
};
ServerAnalyticsLink& ServerLink();

// Creates a persistent object "Analytics" with its own manager (the game uses the one on the
// system references; this serves scenes built without them).
class Analytics : public core::SceneAgentBase {
 protected:
  void OnCreate() override;

 private:
  engine::Handle<engine::Object> created_;
};

}  // namespace core::analytics
