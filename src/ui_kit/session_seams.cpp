/*
 * Implements the session code's hooks for changing scene, counting loading steps and checking
 * login and sign-up errors by forwarding each call to the UI kit, which keeps the UI includes in
 * this file and out of the callers.
 */
#include "server/session/session_seams.h"

#include <string>

#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"

namespace repositories::session {

void LoadScene(std::string_view sceneName) {
  core::SceneHelper::LoadScene(std::string(sceneName), false);
}

void CompleteLoadingStep() {
  core::Loading::AddStepCompleted();
}

bool CheckLogin(const ServerConexion::request::ObjError& error) {
  return ServerConexion::ErrorsManager::RunCheck(error, &ServerConexion::ErrorsManager::CheckLogin);
}

bool CheckSignUp(const ServerConexion::request::ObjError& error) {
  return ServerConexion::ErrorsManager::RunCheck(error,
                                                 &ServerConexion::ErrorsManager::CheckSignUp);
}

}  // namespace repositories::session
