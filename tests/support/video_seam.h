#pragma once

#include <memory>
#include <string>

#include "engine/platform/settings.h"

// The rewarded-video seam for one test: whether an advert is ready and how a shown one ends
// ("finished", "skipped", "failed"). It writes a copy of the current settings, which the road
// fixtures drop at their end.
inline void ScriptVideoSeam(bool ready, const std::string& outcome = "finished") {
  namespace platform = engine::platform;
  auto settings = std::make_shared<platform::Settings>(platform::Settings::Current());
  settings->Set(platform::setting::kSandboxVideoReady, ready ? "true" : "false");
  settings->Set(platform::setting::kSandboxVideoOutcome, outcome);
  platform::Settings::SetCurrent(settings);
}
