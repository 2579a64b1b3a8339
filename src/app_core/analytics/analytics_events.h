/*
 * Fixed names and values for analytics events; AnalyticsManager takes the action and value of its
 * server exception reports and the action and parameter names of its server info reports from
 * here.
 */
#pragma once

#include <string_view>

namespace configs {

struct AnalyticsEvents {
  struct ServerExceptions {
    static constexpr std::string_view Action = "Error";
    static constexpr std::string_view Label = "Systems";
    static constexpr int Value = 1;
  };
  struct ServerInfos {
    static constexpr std::string_view Action = "ServerInfo";
    static constexpr std::string_view ParameterTimeOut = "timeOut";
    static constexpr std::string_view ParameterUrl = "url";
  };
  struct Tutorial {
    static constexpr std::string_view TutorialStep = "TutorialStep";
  };
};

}  // namespace configs
