#pragma once

#include <functional>

#include "app_core/scene_agent_base.h"
#include "engine/json/json.h"
#include "server/request/obj_error.h"

namespace repositories::session {

// Whether the game server can be reached: the device's reachability, then GET /v1/network.
// Exactly one of the two actions runs per check, except when the probe times out without an
// answer (the request layer then reports a failure, which runs the unavailable one).
class NetworkChecker : public core::SceneAgentBase {
 public:
  using Action = std::function<void()>;

  void CheckForInternet(Action onInternetAvailable, Action onInternetUnavailable);
  // True when the device reports a carrier or local network.
  static bool IsInternetReachable();
  void CheckForInternetConnectivityIEnum();
  void RequestOk(const engine::json::Node& answer);
  void RequestKo(const engine::json::Node& answer, const ServerConexion::request::ObjError& error);

 private:
  Action _onInternetAvailable;
  Action _onInternetUnavailable;
};

}  // namespace repositories::session
