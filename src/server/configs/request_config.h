#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/configs/urls.h"

namespace configs {

struct RequestConfig {
  // Lifetime in minutes of a cached answer; the match summaries keep theirs far longer.
  static constexpr int ExpiredMinsLevel0 = 3;
  static constexpr int ExpiredMinsLevelMax = 3600;
  // The figure the analytics time-out record reports.
  static constexpr int TimeOut = 10;

  // The code of the failure a request that timed out ends in. No server code or HTTP status is
  // negative, so the error policy can tell a time-out from everything else.
  static constexpr std::int32_t TimeOutErrorCode = -1;
  static constexpr std::string_view TimeOutMessage = "Time Out";

  // The blocking request stops the main thread, so it must not wait as long as the
  // asynchronous one may.
  static constexpr std::chrono::milliseconds SyncConnectTimeOut{10000};
  static constexpr std::chrono::milliseconds SyncTimeOut{20000};

  // Answers of these paths (and only of these exact URLs) are never cached: they change or
  // reveal server state.
  static constexpr std::array<std::string_view, 32> CacheExcludedPaths{
      "/v1/auth",
      "/v1/signup",
      "/v1/user/deleteAccount",
      "/v1/user/notifications",
      "/v1/user/notificationsMarkAllAsRead",
      "/v1/user/notificationsMarkOneAsRead/",
      "/v1/user/level-upgrade",
      "/v1/user/buyLevelUpgrade",
      "/v1/user/economy-collect",
      "/v1/user/gameOrderForMatchPositions",
      "/v1/user/getGameOrderForMatchPositions",
      "/v1/user/players-fa",
      "/v1/user/makeOffer",
      "/v1/user/consumePurchase",
      "/v1/user/sellPlayer",
      "/v1/user/firePlayer",
      "/v1/user/challenge/postTeamToChallenge",
      "/v1/user/v2/challenge/configuration",
      "/v1/user/v1/challenge/simulation",
      "/v1/user/challenge/buyAlarm",
      "/v1/pushNotifications/saveUserData",
      "/v1/players/",
      "/v1/player",
      "/v1/user/tasks/done",
      "/v1/user/rewards",
      "/v1/google/signInUser",
      "/v1/user/warmUp/buy",
      "/v1/user/warmUp/refreshStatus",
      "/v1/user/warmUp/finishAll",
      "/v1/user/warmUp/creating",
      "/v1/user/intensifiers/buy",
      "/v1/user/noLevelGemsOffer",
  };

  // The full URLs of the excluded paths under the current server root.
  static std::vector<std::string> CacheExcludedList() {
    std::vector<std::string> urls;
    urls.reserve(CacheExcludedPaths.size());
    for (std::string_view path : CacheExcludedPaths) urls.push_back(Urls::Of(path));
    return urls;
  }
};

}  // namespace configs
