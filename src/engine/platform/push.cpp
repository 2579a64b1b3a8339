/*
 * Registers handlers under ids and answers registration from settings or random text, before the
 * call returns. Configure has to supply both values first. The first registration that succeeds
 * fixes the token and hardware id for the object's lifetime; later ones report the same token to
 * all current subscribers.
 */
#include "engine/platform/push.h"

#include <utility>
#include <vector>

#include "engine/platform/device.h"
#include "engine/platform/service_slot.h"
#include "engine/platform/settings.h"

namespace engine::platform {
namespace {

constinit ServiceSlot<PushService> current(&MakeService<PushService, LocalPushService>);

}  // namespace

PushService& PushService::Current() {
  return current.Get();
}

void PushService::SetCurrent(std::shared_ptr<PushService> service) {
  current.Set(std::move(service));
}

void LocalPushService::Configure(std::string app_code, std::string sender_number) {
  app_code_ = std::move(app_code);
  sender_number_ = std::move(sender_number);
}

int LocalPushService::Subscribe(PushHandlers handlers) {
  // Ids count up and are not reused, so a stale id cannot remove a later subscriber.
  int id = next_id_++;
  subscribers_.emplace(id, std::move(handlers));
  return id;
}

void LocalPushService::Unsubscribe(int id) {
  subscribers_.erase(id);
}

void LocalPushService::RegisterForPushNotifications() {
  // Handlers may subscribe or unsubscribe while being called: call a copy.
  std::vector<PushHandlers> handlers;
  for (const auto& [id, h] : subscribers_) handlers.push_back(h);
  if (app_code_.empty() || sender_number_.empty()) {
    for (const PushHandlers& h : handlers) {
      if (h.failed) h.failed("not configured");
    }
    return;
  }
  // The settings are consulted only while there is no token, so changing them afterwards has no
  // effect on this object.
  if (token_.empty()) {
    const Settings& settings = Settings::Current();
    token_ = settings.Get(setting::kSandboxPushToken);
    if (token_.empty()) token_ = RandomHex(32);
    hardware_id_ = settings.Get(setting::kSandboxPushHardwareId);
    if (hardware_id_.empty()) hardware_id_ = RandomHex(16);
  }
  for (const PushHandlers& h : handlers) {
    if (h.registered) h.registered(token_);
  }
}

}  // namespace engine::platform
