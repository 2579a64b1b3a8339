/*
 * Fetches the summary or the box score of a game and delivers it as a record. Each request builds
 * its own call in Send, with a reader that checks and fills the record and returns a function that
 * delivers it. When the answer arrives, RequestOk runs the reader, caches the answer and only then
 * runs the delivery. The repository class at the end just forwards to the two fetchers.
 */
#include "season/repositories/game_simulation_repository.h"

#include <exception>
#include <utility>

#include "app_core/utilities/json_helper.h"
#include "season/repositories/game_result_filler.h"
#include "server/cache/cache_server_data.h"
#include "server/configs/urls.h"

namespace repositories::regularSeason {

using core::utilities::JsonHelper;
using ServerConexion::CacheServerData;
using ServerConexion::Node;
using ServerConexion::ServerDataRepository;

void GameResultServerData::RequestOk(const Node& answer) {
  std::function<void()> deliver;
  try {
    // Only the reading is inside the try. An exception thrown by the caller's own callback in
    // deliver() is therefore not reported as a failed request.
    deliver = _reader(answer);
  } catch (const std::exception& e) {
    RequestKo(answer, ServerConexion::ObjError{0, e.what(), Path()});
    return;
  }
  // Reached only after a successful read, and placed before the delivery so that the answer is
  // already stored when the callback runs.
  CacheServerData::Instance().CacheRequest(Url, Form, answer);
  if (deliver) deliver();
}

namespace {

void Send(std::string url, engine::net::Form form, GameResultServerData::Reader reader,
          std::function<void()> failed = {}) {
  auto call = ServerDataRepository::Make<GameResultServerData>();
  if (failed)
    call->SetRequestKo([failed](const Node&, const ServerConexion::ObjError&) { failed(); });
  call->SetUrlName(std::move(url));
  call->SetForm(std::move(form));
  // Stays on even when a handler was set above, so `failed` adds to the default failure handling
  // instead of replacing it.
  call->SetCallDefaultRequestKo(true);
  call->SetReader(std::move(reader));
  call->PostToServerGetJson(true);
}

}  // namespace

void GameSummary::GetGameSumary(const ServerConexion::request::posts::ObjPostGameSumary& body,
                                SummaryCallback callback) {
  Send(configs::Urls::GameSummary(), body.GetWwwForm(),
       [callback = std::move(callback)](const Node& answer) -> std::function<void()> {
         const Node result = JsonHelper::GetData(answer, "result");
         GameResultFiller::CheckSummary(result);
         objects::ObjGameSumary record = GameResultFiller::FillSummary(result);
         // The delivery owns the record and a copy of the callback, so it no longer needs the JSON
         // or the reader once it is returned.
         return [callback, record = std::move(record)] {
           if (callback) callback(record);
         };
       });
}

void GameBoxScore::GetGameBoxScore(const ServerConexion::request::posts::ObjPostGameBoxScore& body,
                                   BoxScoreCallback callback, std::function<void()> failed) {
  Send(
      configs::Urls::GameBoxScore(), body.GetWwwForm(),
      [callback = std::move(callback)](const Node& answer) -> std::function<void()> {
        const Node result = JsonHelper::GetData(answer, "result");
        GameResultFiller::CheckBoxScore(result);
        objects::ObjGameBoxScore record = GameResultFiller::FillBoxScore(result);
        return [callback, record = std::move(record)] {
          // An empty callback is allowed: the answer is still fetched, checked and cached.
          if (callback) callback(record);
        };
      },
      std::move(failed));
}

void GameSimulationRepository::GetGameSumary(
    const ServerConexion::request::posts::ObjPostGameSumary& body, SummaryCallback callback) {
  GameSummary::Instance().GetGameSumary(body, std::move(callback));
}

void GameSimulationRepository::GetBoxScore(
    const ServerConexion::request::posts::ObjPostGameBoxScore& body, BoxScoreCallback callback,
    std::function<void()> failed) {
  GameBoxScore::Instance().GetGameBoxScore(body, std::move(callback), std::move(failed));
}

}  // namespace repositories::regularSeason
