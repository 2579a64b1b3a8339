/*
 * Fills the form of the training-blocks request, which asks for type "daily" and training
 * "technical" on each load.
 */
#include "training/server/loaders.h"

#include "training/server/posts.h"

namespace repositories::ServerConexion {

using request::posts::ObjPostDailyTraining;

void ServerDataTrainingBlocksRepository::SetForm() {
  ObjPostDailyTraining body;
  body.Type = "daily";
  body.Training = "technical";
  Form = body.GetWwwForm();
}

}  // namespace repositories::ServerConexion
