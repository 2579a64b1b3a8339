/*
 * Fetches the league leaders with one post per entry of Stats, either sent without waiting or one
 * after another through blocking requests. Both ways share the same form and handlers, so an
 * answer is treated alike however it was asked for.
 */
#include "season/server/loaders.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app_core/app.h"
#include "season/server/posts.h"
#include "server/loaders/server_error_policy.h"

namespace repositories::ServerConexion {

using request::Request;
using request::posts::ObjPostSeasonStats;

engine::net::Form ServerDataSeasonStatsRepository::FormOf(const Stat& stat) {
  ObjPostSeasonStats body;
  body.Stat = std::string(stat.Code);
  return body.GetWwwForm();
}

request::OkCallback ServerDataSeasonStatsRepository::StatHandler(const Stat& stat) {
  // Shared ownership keeps the loader alive until its answers arrive; shared_from_this needs the
  // loader to be held by a shared_ptr already.
  auto self = std::static_pointer_cast<ServerDataSeasonStatsRepository>(shared_from_this());
  std::string slot(stat.Slot);
  return [self, slot](const Node& answer) {
    if (std::optional<std::string> refused = Refusal(slot, answer)) {
      self->RequestKo(answer, ObjError{0, *refused, self->Path()});
      return;
    }
    try {
      core::App::SetSlot(slot, answer->Get("result"));
      // Runs once per accepted answer, so up to five times for one load; a standard exception it
      // throws is also reported as an unreadable answer.
      if (self->CallBackOkAction) self->CallBackOkAction();
    } catch (const std::exception& e) {
      self->UnreadableSuccess(answer, e);
    }
  };
}

void ServerDataSeasonStatsRepository::PostToServerGetJson(bool) {
  for (const Stat& stat : Stats)
    Request::Create()->PostUrl(Url, FormOf(stat), StatHandler(stat), KoHandler());
}

void ServerDataSeasonStatsRepository::PostToServerGetJsonSync() {
  for (const Stat& stat : Stats) {
    request::RequestSync::Create()->PostUrl(Url, FormOf(stat), StatHandler(stat), KoHandler());
  }
}

}  // namespace repositories::ServerConexion
