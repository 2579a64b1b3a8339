#pragma once

#include <memory>

#include "app_core/analytics/analytics_manager.h"
#include "app_core/app.h"
#include "app_core/event_dispatcher.h"
#include "app_core/language/language.h"
#include "engine/platform/analytics.h"
#include "engine/platform/device.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/ui_runtime.h"

// A fresh engine and UI for a screen benchmark: no server, analytics recorded locally, a fake
// device, the built-in texts in English.
inline void StartOfflineClient() {
  engine::ResetEngine();
  engine::InstallUi();
  core::Garbage::Clean();
  core::App::SystemReferences = nullptr;
  core::EventDispatcher::ClearAll();
  core::analytics::ServerLink().Send = nullptr;
  auto analytics = std::make_shared<engine::platform::RecordingAnalytics>();
  engine::platform::AnalyticsService::SetAppAnalytics(analytics);
  engine::platform::AnalyticsService::SetSocialAppEvents(analytics);
  engine::platform::Device::SetCurrent(std::make_shared<engine::platform::FakeDevice>());
  core::Language::Language::Instance();
  core::App::UserLanguage = "en";
}
