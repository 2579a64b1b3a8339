#pragma once

#include <string_view>

#include "server/request/obj_error.h"

// What the session flows ask of the screens: open a scene, finish one loading step, and the
// checks of the error policy.
namespace repositories::session {

void LoadScene(std::string_view sceneName);
void CompleteLoadingStep();

// Where the session's requests meet the error policy: the log-in check (401 and 110001
// tolerated) and the sign-up check (401 tolerated). They answer true when the code is tolerated;
// otherwise the failure has been reported and the error pop-up opened.
bool CheckLogin(const ServerConexion::request::ObjError& error);
bool CheckSignUp(const ServerConexion::request::ObjError& error);

}  // namespace repositories::session
