#include "server/session/session_seams.h"

#include <string>

#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/loading.h"
#include "ui_kit/pooling.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace repositories::session {

void LoadScene(std::string_view sceneName) {
  core::SceneHelper::LoadScene(std::string(sceneName), false);
}

void CompleteLoadingStep() {
  core::Loading::AddStepCompleted();
}

void CleanUpViewPool() {
  if (core::Pooling* pool = core::links::ViewPool()) pool->CleanUp();
}

bool CheckLogin(const ServerConexion::request::ObjError& error) {
  return ServerConexion::ErrorsManager::RunCheck(error, &ServerConexion::ErrorsManager::CheckLogin);
}

bool CheckSignUp(const ServerConexion::request::ObjError& error) {
  return ServerConexion::ErrorsManager::RunCheck(error,
                                                 &ServerConexion::ErrorsManager::CheckSignUp);
}

}  // namespace repositories::session
