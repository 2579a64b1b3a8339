#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/setting_keys.h"
#include "boot/start_up.h"
#include "engine/net/default_client.h"
#include "engine/platform/analytics.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/platform/settings.h"
#include "engine/time/frame_loop.h"
#include "market/views/show_offers_pop_up.h"
#include "server/cache/cache_server_data.h"
#include "server/configs/urls.h"
#include "server/loaders/loaders.h"
#include "server/loaders/server_error_policy.h"
#include "server/request/request.h"
#include "test_server.h"
#include "ui_kit/pop_up_launcher.h"

// The in-process test game server as the server root, with a fresh preferences file that holds
// the demo account's token, and the client started as the executable starts it (boot::StartUp).
//
// What a test runs differently from the executable, on purpose, is set here and in
// ServerRoadTest only:
// - the server root (a setting, as --server sets it) and a preferences file of the test's own
//   (as --config-dir gives one);
// - the start-up pop-up queue without the daily reward and the shop's offers, which would open
//   over home in every test (QuietStartUpQueue; the tests of those pop-ups put them back);
// - in ServerRoadTest: a fake device, recording analytics and time-outs of 3 s.
class TestServerRoad {
 protected:
  void StartRoad() {
    server_.Start();
    // The root is a setting like any other: a copy of the process's settings with this server.
    auto settings =
        std::make_shared<engine::platform::Settings>(engine::platform::Settings::Current());
    settings->Set(configs::SettingKeys::ServerRoot, server_.Url());
    engine::platform::Settings::SetCurrent(settings);
    prefs_file_ =
        std::filesystem::temp_directory_path() / ("hoopreign-road-" + std::to_string(::getpid()) +
                                                  "-" + std::to_string(++counter_) + ".json");
    std::filesystem::remove(prefs_file_);
    prefs_ = std::make_shared<engine::platform::Preferences>(prefs_file_);
    engine::platform::Preferences::SetCurrent(prefs_);
    prefs_->Set("sessionToken", server_.IssueToken());
    repositories::ServerConexion::CacheServerData::Instance().Clear();
    policy_ = repositories::ServerConexion::ServerErrorPolicy::Installed();
    QuietStartUpQueue();
    boot::StartUp();
  }
  void StopRoad() {
    core::PopUpLauncherQueue::Launchers() = launchers_;
    UndoSlotReloaders();
    repositories::ServerConexion::ServerErrorPolicy::SetCurrent(policy_);
    server_.Stop();
    engine::platform::Settings::SetCurrent(nullptr);
    repositories::ServerConexion::CacheServerData::Instance().Clear();
    engine::platform::Preferences::SetCurrent(nullptr);
    std::filesystem::remove(prefs_file_);
  }
  static constexpr const char* DailyRewardLauncher = "Views.home.LoadRecurrenceDay";
  // Every launcher of the game back in the start-up queue.
  void QueueAllLaunchers() { core::PopUpLauncherQueue::Launchers() = launchers_; }

  // Requests the server saw on a path, in order.
  std::vector<testserver::LoggedRequest> RequestsTo(const std::string& path) const {
    std::vector<testserver::LoggedRequest> out;
    for (auto& r : server_.Requests()) {
      if (r.path == path) out.push_back(r);
    }
    return out;
  }

  testserver::TestServer server_;
  std::shared_ptr<engine::platform::Preferences> prefs_;
  std::shared_ptr<repositories::ServerConexion::ServerErrorPolicy> policy_;
  std::filesystem::path prefs_file_;
  std::vector<core::PopUpLauncherQueue::LauncherKind> launchers_;
  static inline int counter_ = 0;

 private:
  void QuietStartUpQueue() {
    auto& kinds = core::PopUpLauncherQueue::Launchers();
    launchers_ = kinds;
    std::erase_if(kinds, [](const core::PopUpLauncherQueue::LauncherKind& k) {
      return k.FullName == DailyRewardLauncher;
    });
    Views::home::ShowOffersPopUp::_popUpShownThisSeason = true;
  }
  // A test that follows in this process and reaches no server finds no reloader, as before
  // start-up.
  static void UndoSlotReloaders() {
    for (const auto& info : repositories::ServerConexion::ServerDataLoaders()) {
      for (std::string_view slot : info.Slots) repositories::SlotReloaders::Unregister(slot);
    }
    repositories::SlotReloaders::Unregister("NewSession");
    repositories::SlotReloaders::Unregister("UserLanguage");
    repositories::SlotReloaders::Unregister("Languages");
  }
};

// A clean engine and store against the in-process test game server: the server root points at
// it, the demo account's token is stored, and analytics and the device are fakes.
class ServerRoadTest : public ::testing::Test, protected TestServerRoad {
 protected:
  void SetUp() override {
    engine::ResetEngine();
    StartRoad();
    device_ = std::make_shared<engine::platform::FakeDevice>();
    engine::platform::Device::SetCurrent(device_);
    app_analytics_ = std::make_shared<engine::platform::RecordingAnalytics>();
    social_ = std::make_shared<engine::platform::RecordingAnalytics>();
    engine::platform::AnalyticsService::SetAppAnalytics(app_analytics_);
    engine::platform::AnalyticsService::SetSocialAppEvents(social_);
    core::Garbage::Clean();
    core::App::ErrorsToIgnore = 0;
    repositories::ServerConexion::request::RequestSync::SetTimeouts(
        {std::chrono::seconds(3), std::chrono::seconds(3)});
    engine::net::Http().SetTimeouts({std::chrono::seconds(3), std::chrono::seconds(3)});
  }

  void TearDown() override {
    engine::ResetEngine();
    StopRoad();
    core::Garbage::Clean();
    engine::platform::Device::SetCurrent(nullptr);
    engine::platform::AnalyticsService::SetAppAnalytics(nullptr);
    engine::platform::AnalyticsService::SetSocialAppEvents(nullptr);
  }

  // Runs frames until `done` holds (bounded: a broken road fails fast instead of hanging).
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(8)) {
    const auto give_up = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      engine::net::Http().WaitForActivity(std::chrono::milliseconds(10));
      engine::FrameLoop::RunFrame();
    }
    return true;
  }
  // Runs frames until every request has been delivered.
  bool Drain() {
    return RunUntil([] { return engine::net::Http().Pending() == 0; });
  }

  std::shared_ptr<engine::platform::FakeDevice> device_;
  std::shared_ptr<engine::platform::RecordingAnalytics> app_analytics_;
  std::shared_ptr<engine::platform::RecordingAnalytics> social_;
};
