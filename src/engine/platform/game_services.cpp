/*
 * Simulates the account sign-in from the sandbox settings, reached through a replaceable slot.
 * Initialize and Activate must both precede Authenticate, which rebuilds the account and reports
 * the outcome; the getters then expose it only while signed in.
 */
#include "engine/platform/game_services.h"

#include <utility>

#include "engine/platform/service_slot.h"
#include "engine/platform/settings.h"

namespace engine::platform {
namespace {

constinit ServiceSlot<GameServices> current(&MakeService<GameServices, LocalGameServices>);

}  // namespace

GameServices& GameServices::Current() {
  return current.Get();
}

void GameServices::SetCurrent(std::shared_ptr<GameServices> service) {
  current.Set(std::move(service));
}

void LocalGameServices::Initialize(const GameServicesConfig& config) {
  config_ = config;
  initialized_ = true;
  // Initialising again drops the current sign-in but leaves activation as it was.
  signed_in_ = false;
}

void LocalGameServices::Authenticate(std::function<void(bool)> done) {
  const Settings& s = Settings::Current();
  // Starts from a blank account so nothing from an earlier sign-in survives a changed
  // configuration.
  account_ = GameServicesAccount{};
  account_.user_id = s.Get(setting::kSandboxGamesUserId);
  signed_in_ = initialized_ && active_ && !account_.user_id.empty();
  if (signed_in_) {
    account_.display_name = s.Get(setting::kSandboxGamesDisplayName);
    account_.image_url = s.Get(setting::kSandboxGamesImageUrl);
    if (config_.request_email) account_.email = s.Get(setting::kSandboxGamesEmail);
    if (config_.request_id_token) account_.id_token = s.Get(setting::kSandboxGamesIdToken);
    if (config_.request_server_auth_code) {
      account_.server_auth_code = s.Get(setting::kSandboxGamesAuthCode);
    }
  } else {
    account_ = GameServicesAccount{};
  }
  // Runs before Authenticate returns, with the state already updated, so the callback can read
  // Account() at once.
  if (done) done(signed_in_);
}

GameServicesAccount LocalGameServices::Account() const {
  return signed_in_ ? account_ : GameServicesAccount{};
}

std::string LocalGameServices::LocalUserIdToken() const {
  return signed_in_ ? account_.id_token : std::string();
}

}  // namespace engine::platform
