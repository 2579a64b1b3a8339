#include "boot/boot_screens.h"

#include <exception>

#include "app_core/configs/scenes.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "server/errors/errors_repository.h"
#include "tutorial/tutorial_repository.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups_warning.h"
#include "ui_kit/scene_helper.h"

namespace core {

void ShowNoInternetWarning(engine::Object& parent, std::string_view text) {
  // The English text in every language: the texts may be what could not be reached.
  if (ShowWarningAndFadeout* warning = ShowWarningAndFadeout::Create(parent, text, false)) {
    warning->GetObject().SetAsLastSibling();
  }
}

void LoadBuiltInErrors() {
  repositories::ServerConexion::ServerDataErrors::GetFromServer(false);
}

void OpenStartUpLoading() {
  Loading::Open(1);
  Loading::AddSteps(1);
}

std::string FirstSceneName() {
  using repositories::tutorial::TutorialRepository;
  try {
    // No sign-up tutorial in the status: nothing to resume, so the game starts at home.
    if (repositories::tutorial::IsTutorialDoneOrUnlisted(TutorialRepository::TypeSignup,
                                                         "start-up"))
      return std::string(configs::Scenes::Home);
    return configs::Scenes::StepScene(
        TutorialRepository::Instance().GetLastStepDone(TutorialRepository::TypeSignup));
  } catch (const std::exception& e) {
    // The status itself does not read: home rather than a step scene that may not exist.
    engine::LogWarning(std::string("tutorial status: ") + e.what() + "; opening home");
    return std::string(configs::Scenes::Home);
  }
}

void LoadFirstScene(const std::string& sceneName) {
  SceneHelper::LoadScene(sceneName, false);
}

std::string CurrentSceneName() {
  return SceneHelper::CurrentSceneName();
}

}  // namespace core
