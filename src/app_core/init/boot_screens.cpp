/*
 * Provides start-up steps: showing a connection warning, filling the error table, and choosing and
 * opening the first scene. The choice reads App::Tutorial, so without that data it falls back to
 * home.
 */
#include "app_core/init/boot_screens.h"

#include "app_core/app.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/scenes.h"
#include "app_core/language/hardcoded_strings.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "server/session/session_seams.h"

namespace core {

void ShowNoInternetWarning(engine::Object& parent, std::string_view) {
  const std::string_view name = configs::Prefabs::TutorialWarning::Name;
  engine::TemplateRef source = engine::Templates::Find(name);
  // A missing template or failed instantiation ends the call quietly, with nothing shown.
  if (!source) return;
  engine::Object* warning = engine::Templates::Instantiate(source, &parent);
  if (warning == nullptr) return;
  warning->SetAsLastSibling();
  warning->SetName(std::string(name));
}

// If the built-in table can't be parsed, Get logs why and ErrorList becomes an empty node.
void LoadBuiltInErrors() { App::ErrorList = hardcoded::ErrorsStrings().Get(); }

void OpenStartUpLoading() {}

std::string FirstSceneName() {
  using utilities::JsonHelper;
  const engine::json::Node list = JsonHelper::GetData(App::Tutorial, "tutorialByType");
  if (list && list->IsArray()) {
    for (std::size_t i = 0; i < list->Count(); ++i) {
      const engine::json::Node entry = list->At(i);
      // The first SIGNUP entry decides and later ones are not read: done gives home, otherwise
      // step 3 gives "step3", and an absent step gives "step0".
      if (JsonHelper::GetStrings(entry, "type", "") != "SIGNUP") continue;
      if (JsonHelper::GetBool(entry, "done", false)) return std::string(configs::Scenes::Home);
      return configs::Scenes::StepScene(JsonHelper::GetInt(entry, "step", 0));
    }
  }
  engine::LogWarning("tutorial status without the sign-up tutorial: opening home");
  return std::string(configs::Scenes::Home);
}

void LoadFirstScene(const std::string& sceneName) { repositories::session::LoadScene(sceneName); }

}  // namespace core

namespace core {
std::string CurrentSceneName() { return engine::Scenes::ActiveName(); }
}  // namespace core
