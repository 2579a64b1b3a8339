/*
 * Tells the caller whether the game server answers, in two stages. The device's own reachability
 * comes first and can end the check at once; otherwise a probe request goes out and its answer
 * picks the action. Both actions wait in fields until then, so a new check replaces the pair that
 * a pending probe will run.
 */
#include "server/session/network_checker.h"

#include <string>

#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"

namespace repositories::session {

void NetworkChecker::CheckForInternet(Action onInternetAvailable, Action onInternetUnavailable) {
  _onInternetAvailable = std::move(onInternetAvailable);
  _onInternetUnavailable = std::move(onInternetUnavailable);
  // Without a network the unavailable action runs inside this call, before it returns, and no
  // request is sent.
  if (!IsInternetReachable()) {
    engine::LogWarning("network check: the device reports no network");
    if (_onInternetUnavailable) _onInternetUnavailable();
    return;
  }
  CheckForInternetConnectivityIEnum();
}

bool NetworkChecker::IsInternetReachable() {
  return engine::platform::Device::Current().NetworkReachability() !=
         engine::platform::Reachability::None;
}

void NetworkChecker::CheckForInternetConnectivityIEnum() {
  auto probe = ServerConexion::ServerDataRepository::Make<ServerConexion::CustomServerData>();
  probe->SetUrlName(configs::Urls::Network());
  // The default failure handling is off, so a failed probe is dealt with in RequestKo alone.
  probe->SetCallDefaultRequestKo(false);
  // Guarded: a checker destroyed before the answer is not called back.
  probe->SetRequestOk(this, [this](const engine::json::Node& answer) { RequestOk(answer); });
  probe->SetRequestKo(
      this, [this](const engine::json::Node& answer,
                   const ServerConexion::request::ObjError& error) { RequestKo(answer, error); });
  probe->GetFromServer(false);
}

void NetworkChecker::RequestOk(const engine::json::Node&) {
  if (_onInternetAvailable) _onInternetAvailable();
}

// An error without a message is logged by its number: an empty Message with Code 503 gives
// "network check failed: code 503".
void NetworkChecker::RequestKo(const engine::json::Node&,
                               const ServerConexion::request::ObjError& error) {
  // The toast says only "no connection": the log keeps why (refused, time-out, bad answer).
  const std::string why =
      error.Message.empty() ? "code " + std::to_string(error.Code) : error.Message;
  engine::LogWarning("network check failed: " + why);
  if (_onInternetUnavailable) _onInternetUnavailable();
}

}  // namespace repositories::session

ENGINE_REGISTER_BEHAVIOUR(repositories::session::NetworkChecker,
                          "repositories.session.NetworkChecker")
