#pragma once

// Hooks the UI into the frame loop: trigger step, input, tweens (after the timers), the layout
// pass with visibility notifications, and drawing. Stays installed across ResetEngine, which
// also clears the UI's input state and tweens. Idempotent.
namespace engine {

void InstallUi();

}  // namespace engine
