/*
 * Holds the process's current log-in service in one slot and implements the local one, which does
 * its work inside the call: LogIn takes the user id from the settings and runs its callbacks
 * before it returns. Initialize has to come first, because a log-in without it ends as if the
 * player had cancelled.
 */
#include "engine/platform/social_login.h"

#include <utility>

#include "engine/platform/service_slot.h"
#include "engine/platform/settings.h"

namespace engine::platform {
namespace {

constinit ServiceSlot<SocialLogin> current(&MakeService<SocialLogin, LocalSocialLogin>);

}  // namespace

SocialLogin& SocialLogin::Current() {
  return current.Get();
}

void SocialLogin::SetCurrent(std::shared_ptr<SocialLogin> service) {
  current.Set(std::move(service));
}

void LocalSocialLogin::Initialize(std::function<void()> on_initialized,
                                  std::function<void(bool)> on_hide_game) {
  initialized_ = true;
  on_hide_game_ = std::move(on_hide_game);
  if (on_initialized) on_initialized();
}

void LocalSocialLogin::LogIn(const std::vector<std::string>& read_permissions,
                             std::function<void(bool)> done) {
  permissions_ = read_permissions;
  // The log-in dialogue covers the game while it is open.
  if (on_hide_game_) on_hide_game_(false);
  // Set before done runs, so the callback can already ask UserId.
  user_id_ = initialized_ ? Settings::Current().Get(setting::kSandboxSocialUserId) : std::string();
  if (on_hide_game_) on_hide_game_(true);
  if (done) done(!user_id_.empty());
}

}  // namespace engine::platform
