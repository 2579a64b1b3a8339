#pragma once

#include <string>
#include <string_view>

namespace engine {
class Object;
}

// What start-up asks of the screens: the no-connection toast, the built-in error table, the
// loading overlay over the change of screen, and the first screen.
namespace core {

void ShowNoInternetWarning(engine::Object& parent, std::string_view text);
void LoadBuiltInErrors();
void OpenStartUpLoading();
// "home" once the sign-up tutorial is done, else "step" and the step the server recorded.
std::string FirstSceneName();
void LoadFirstScene(const std::string& sceneName);
// The screen shown now (a template screen's name, else the engine scene's).
std::string CurrentSceneName();

}  // namespace core
