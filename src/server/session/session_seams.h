#pragma once

#include <string_view>

// What the session flows ask of the screens: open a scene, finish one loading step, empty the
// view pool.
namespace repositories::session {

void LoadScene(std::string_view sceneName);
void CompleteLoadingStep();
void CleanUpViewPool();

}  // namespace repositories::session
