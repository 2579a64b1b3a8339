/*
 * Fills the form for buying a life with the club's team id, as the team repository gives it.
 */
#include "challenges/server/loaders.h"

#include "challenges/server/posts.h"
#include "team/repositories/team_repository.h"

namespace repositories::ServerConexion {

void ServerDataChallengeBuyLive::SetForm() {
  request::posts::ObjPostBuyLive body;
  body.TeamId = team::TeamRepository::Instance().GetTeamId();
  Form = body.GetWwwForm();
}

}  // namespace repositories::ServerConexion
