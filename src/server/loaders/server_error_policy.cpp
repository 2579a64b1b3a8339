#include "server/loaders/server_error_policy.h"

#include <string>

#include "engine/core/log.h"

namespace repositories::ServerConexion {
namespace {

std::shared_ptr<ServerErrorPolicy>& InstalledPolicy() {
  static std::shared_ptr<ServerErrorPolicy> policy;
  return policy;
}

std::string Describe(const request::ObjError& error) {
  return "code " + std::to_string(error.Code) + " (" + error.Message + ") at " + error.Url;
}

}  // namespace

ServerErrorPolicy& ServerErrorPolicy::Current() {
  static LoggingErrorPolicy fallback;
  if (InstalledPolicy()) return *InstalledPolicy();
  return fallback;
}

void ServerErrorPolicy::SetCurrent(std::shared_ptr<ServerErrorPolicy> policy) {
  InstalledPolicy() = std::move(policy);
}

std::shared_ptr<ServerErrorPolicy> ServerErrorPolicy::Installed() {
  return InstalledPolicy();
}

void LoggingErrorPolicy::DefaultRequestKo(const ObjError& error) {
  if (error.IsTimeOut() || error.Code == 150006) return;
  engine::LogWarning("Server failure: " + Describe(error));
}

bool LoggingErrorPolicy::AchievementsTolerates(int code) {
  return code == 401 || (code >= 2300001 && code <= 2300003);
}

bool LoggingErrorPolicy::AchievementsRequestKo(const ObjError& error) {
  if (AchievementsTolerates(error.Code)) return true;
  engine::LogWarning("Server failure: " + Describe(error));
  return false;
}

void LoggingErrorPolicy::HandlerFailure(const ObjError& error, const std::exception& raised) {
  engine::LogError("Failure while handling " + error.Url + ": " + raised.what());
}

}  // namespace repositories::ServerConexion
