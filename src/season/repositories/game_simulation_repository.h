#pragma once

#include <functional>
#include <memory>

#include "app_core/repository_base.h"
#include "season/objects/obj_game_result.h"
#include "season/server/posts.h"
#include "server/loaders/server_data_repository.h"

// The summary and box score of a finished game, each fetched with one POST that the response
// cache may answer (the summary for 3600 minutes, the box score for 3). The caller's callback is
// bound to its own request, so overlapping requests each reach their own caller. A failed
// request, or an answer that lacks a listed key or whose lists are not arrays, takes the
// default failure handling and never reaches the callback.
namespace repositories::regularSeason {

using SummaryCallback = std::function<void(const objects::ObjGameSumary&)>;
using BoxScoreCallback = std::function<void(const objects::ObjGameBoxScore&)>;

// A custom call whose answer is read before it is cached or delivered: a broken answer is a
// failure (code 0), so it is never kept in the cache.
class GameResultServerData : public ServerConexion::CustomServerData {
 public:
  // Reads the whole answer and gives back the delivery of the record; raises on a broken answer.
  using Reader = std::function<std::function<void()>(const ServerConexion::Node& answer)>;

  void SetReader(Reader reader) { _reader = std::move(reader); }
  void RequestOk(const ServerConexion::Node& answer) override;

 private:
  Reader _reader;
};

class GameSummary : public RepositoryBase<GameSummary> {
 public:
  void GetGameSumary(const ServerConexion::request::posts::ObjPostGameSumary& body,
                     SummaryCallback callback);
};

class GameBoxScore : public RepositoryBase<GameBoxScore> {
 public:
  // `failed` runs after the default failure handling (a refused or unreadable answer).
  void GetGameBoxScore(const ServerConexion::request::posts::ObjPostGameBoxScore& body,
                       BoxScoreCallback callback, std::function<void()> failed = {});
};

// What the screens call.
class GameSimulationRepository : public RepositoryBase<GameSimulationRepository> {
 public:
  void GetGameSumary(const ServerConexion::request::posts::ObjPostGameSumary& body,
                     SummaryCallback callback);
  void GetBoxScore(const ServerConexion::request::posts::ObjPostGameBoxScore& body,
                   BoxScoreCallback callback, std::function<void()> failed = {});
};

}  // namespace repositories::regularSeason
