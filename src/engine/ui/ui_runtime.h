#pragma once

// Hooks the UI into the frame loop: trigger step, input, tweens (after the timers), the layout
// pass with visibility notifications, and drawing. Stays installed across ResetEngine, which
// also clears the UI's input state and tweens. Idempotent.
namespace engine {

namespace platform {
class Settings;
}

void InstallUi();

// Takes the root canvas size from the setting "ui.canvas_size" ("WIDTHxHEIGHT"). A missing
// value keeps the current size; a malformed one is logged and also keeps it. InstallUi calls it
// with the process settings.
void ApplyUiSettings(const platform::Settings& settings);

}  // namespace engine
