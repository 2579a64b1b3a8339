/*
 * Sends the player's asynchronous POSTs and turns their JSON answers into records. The record and
 * career requests share one path: post the form, read "result" into a record, then hand it to the
 * callback the request carries. The career reader builds its record from the last games, the list
 * of seasons and the current season, reading both kinds of season alike. Firing has no record to
 * read; its success handler starts two game-order reloads and then calls back.
 */
#include "team/repositories/player_requests.h"

#include <memory>
#include <utility>

#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "game_order/server/loaders.h"
#include "season/repositories/game_result_filler.h"
#include "season/repositories/game_simulation_repository.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "team/repositories/player_filled.h"

namespace repositories::players {
namespace {

using core::utilities::JsonHelper;
using ServerConexion::CustomServerData;
using ServerConexion::Node;
using ServerConexion::ServerDataRepository;

// The answer is read before delivery: one that does not read is a failure (code 0) and never
// reaches the callback.
template <class Record>
void PostAndRead(std::string url, engine::net::Form form, Record (*read)(const Node&),
                 std::function<void(const Record&)> callback) {
  auto call = ServerDataRepository::Make<regularSeason::GameResultServerData>();
  call->SetUrlName(std::move(url));
  call->SetForm(std::move(form));
  call->SetCallDefaultRequestKo(true);
  // Works in two stages: the outer function reads and, only if that does not raise, returns the
  // inner one, which delivers. Record and callback are held by value, so neither depends on the
  // requesting object still being there.
  call->SetReader([read, callback = std::move(callback)](const Node& answer) {
    Record record = read(JsonHelper::GetData(answer, "result"));
    return std::function<void()>([callback, record = std::move(record)] {
      // An empty callback is allowed; calling an empty std::function would throw.
      if (callback) callback(record);
    });
  });
  call->PostToServerGetJson(false);
}

objects::ObjPlayer ReadPlayer(const Node& result) {
  return PlayerFilled::FillPlayerData(result);
}

}  // namespace

void helpers::Player::Get(const ServerConexion::request::posts::ObjPostPlayer& body,
                          std::function<void(const objects::ObjPlayer&)> callback) {
  // Copied, since the callback is moved into the request just below. The member keeps the latest
  // callback only, while delivery uses the request's own, so overlapping calls do not mix up their
  // callbacks.
  _callbackOk = callback;
  PostAndRead<objects::ObjPlayer>(configs::Urls::Player(), body.GetWwwForm(), &ReadPlayer,
                                  std::move(callback));
}

objects::ObjPlayerCareer PlayerCareerFilled::FillData(const Node& career) {
  // A part fetched with Require must be there or the whole career fails, whereas a missing "per"
  // just reads as 0.
  const Node lastGames = JsonHelper::Require(career, "lastGames");
  objects::ObjPlayerCareer out;
  out.PlayerEfficiencyRating = JsonHelper::GetFloat(lastGames, "per", 0);
  out.GamesInfo = FillList(JsonHelper::Require(lastGames, "gamesInfo"));
  out.Career = FillCareerSeasonGames(JsonHelper::Require(career, "career"));
  out.CurrentSeason = FillSeasonGame(JsonHelper::Require(career, "currentSeason"));
  return out;
}

std::vector<objects::ObjPlayerGamInfo> PlayerCareerFilled::FillList(const Node& gamesInfo) {
  // Raising keeps a malformed answer apart from a player without games, whose empty array gives an
  // empty vector.
  if (!gamesInfo->IsArray()) throw core::exceptions::MissingValueException("gamesInfo is no list");
  std::vector<objects::ObjPlayerGamInfo> out;
  for (const Node& game : gamesInfo->Elements()) {
    objects::ObjPlayerGamInfo info;
    // A game without its summary or stats raises and so discards the whole career, not just that
    // game.
    info.GameSumary =
        regularSeason::GameResultFiller::FillSummary(JsonHelper::Require(game, "gameSummary"));
    info.PlayerStats = PlayerFilled::GetPlayerStatsObj(JsonHelper::Require(game, "gameStats"));
    out.push_back(std::move(info));
  }
  return out;
}

std::vector<objects::ObjPlayerCareerStats> PlayerCareerFilled::FillCareerSeasonGames(
    const Node& seasons) {
  if (!seasons->IsArray()) throw core::exceptions::MissingValueException("career is no list");
  std::vector<objects::ObjPlayerCareerStats> out;
  for (const Node& season : seasons->Elements()) out.push_back(FillSeasonGame(season));
  return out;
}

objects::ObjPlayerCareerStats PlayerCareerFilled::FillSeasonGame(const Node& season) {
  const objects::ObjPlayerStats stats = PlayerFilled::GetPlayerStatsObj(season);
  objects::ObjPlayerCareerStats out;
  // Assigns the inherited stats part alone. It has to come before Fitness is cleared, or the copy
  // would bring the read value back.
  static_cast<objects::ObjPlayerStats&>(out) = stats;
  out.Fitness = 0;  // not part of a season's figures
  out.SeasonNumber = JsonHelper::GetInt(season, "seasonNumber", 0);
  out.SeasonGames = JsonHelper::GetInt(season, "seasonGames", 0);
  return out;
}

void PlayerCareer::GetCareer(const ServerConexion::request::posts::ObjPostPlayerCareer& body,
                             std::function<void(const objects::ObjPlayerCareer&)> callback) {
  // The request gets its own callback below and never reads this member, so the object may be
  // destroyed while the request is under way.
  _callbackOk = callback;
  PostAndRead<objects::ObjPlayerCareer>(configs::Urls::PlayerCareer(), body.GetWwwForm(),
                                        &PlayerCareerFilled::FillData, std::move(callback));
}

void FirePlayer::Fire(const ServerConexion::request::posts::ObjPostFirePlayer& body,
                      std::function<void()> callback) {
  // The next Fire on this shared instance overwrites the member, so the handler below uses the
  // callback it captured.
  CallbackFiredOk = callback;
  auto call = ServerDataRepository::Make<CustomServerData>();
  call->SetUrlName(configs::Urls::FirePlayer());
  call->SetForm(body.GetWwwForm());
  call->SetCallDefaultRequestKo(true);
  // Orders loaded before the firing can still name the player, hence the two reloads. The body of
  // the answer is not read.
  call->SetRequestOk([callback = std::move(callback)](const Node&) {
    ServerDataRepository::Make<ServerConexion::ServerDataGameOrderRepository>()->GetFromServer(
        false);
    ServerDataRepository::Make<ServerConexion::ServerDataBestGameOrder>()->GetFromServer(false);
    if (callback) callback();
  });
  call->PostToServerGetJson(false);
}

}  // namespace repositories::players
