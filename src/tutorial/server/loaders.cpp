/*
 * Fills the form of the tutorial status request with the app version, read anew each time SetForm
 * runs.
 */
#include "tutorial/server/loaders.h"

#include "app_core/app_repository.h"
#include "tutorial/server/posts.h"

namespace repositories::ServerConexion {

using request::posts::ObjPostGetTutorial;

void ServerDataGetTutorial::SetForm() {
  ObjPostGetTutorial body;
  body.AppVersion = AppRepository::Instance().GetAppVersion();
  Form = body.GetWwwForm();
}

}  // namespace repositories::ServerConexion
