#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app_core/repository_base.h"
#include "engine/json/json.h"
#include "team/objects/obj_player.h"
#include "team/objects/obj_player_career.h"
#include "team/server/posts.h"

namespace repositories::team {

// Player questions by id over the roster (App::Roster); players outside it come from the server.
class PlayerRepository : public RepositoryBase<PlayerRepository> {
 public:
  using ObjPlayer = players::objects::ObjPlayer;
  using ObjPlayerCareer = players::objects::ObjPlayerCareer;
  using ObjPostPlayer = ServerConexion::request::posts::ObjPostPlayer;
  using ObjPostFirePlayer = ServerConexion::request::posts::ObjPostFirePlayer;

  PlayerRepository() { DependsOn({"Roster"}); }

  // The last roster entry whose "players_id" matches, read; with `force`, or when there is no
  // readable entry, one blocking POST "/v1/player". None when that fetch fails (its error has
  // been handled): callers show "-" or skip the player, never someone fetched earlier.
  std::optional<ObjPlayer> GetPlayer(std::int32_t playerId, bool forceFromServer);
  // Asynchronous; the callback gets the record, and is not called on a failure.
  void GetPlayer(std::int32_t playerId, std::function<void(const ObjPlayer&)> callback);
  // The roster entry of that id (the last one), or none.
  static engine::json::Node GetPlayerData(std::int32_t playerId);
  std::optional<ObjPlayer> GetPlayerFromServer(std::int32_t playerId);
  // The blocking POST itself; a success fills _objPlayer.
  void GetPlayerFromServer(const ObjPostPlayer& body);
  void RequestGetPlayerOk(const engine::json::Node& answer);
  bool IsPlayerInMyTeam(std::int32_t playerId);
  // False for a record without conditions.
  static bool IsPlayerInjured(const ObjPlayer& player);
  static bool HasPosition(const ObjPlayer& player, int position);

  static std::int32_t GetPlayerGeneralRating(const ObjPlayer& player);
  // The rating at a line-up slot: General at a natural position, 70 % at the position just
  // above a natural one, 25 % elsewhere; a bench slot rates as the court position it stands for.
  static std::int32_t GetPlayerRatingForThisPosition(const ObjPlayer& player, int slot);
  // Team spirit of the player; none when the player cannot be had.
  std::optional<std::int32_t> GetPlayerChemistryNumBase(std::int32_t playerId);
  // Team spirit x 10 + 10.
  std::optional<std::int32_t> GetPlayerChemistry(std::int32_t playerId);

  // "First Second ..." gives "F. Second"; a name of fewer than two words stays as it is. Blanks
  // around and between the words are skipped (names come from other managers).
  static std::string ShortName(std::string_view name);
  // The name itself up to configs::Players::MaxNumOfCharacters characters, else ShortName.
  static std::string GetShortStringToDisplay(std::string_view name);
  // Characters, not bytes: names are UTF-8.
  static std::size_t CharacterCount(std::string_view text);
  // Highest first; among equals the later-built pair first ("potential" ... "inside").
  static std::vector<std::pair<std::string, std::int32_t>> GetPlayerSkillsOrdered(
      const players::objects::ObjPlayerAbilities& abilities);
  static std::string PlayerPosition(const players::objects::ObjPlayerPositions& positions);
  // ((Fg3Pm x 100) / Fg3Pa) x 100 / 55 in single precision; 0 when Fg3Pm <= 0.
  static float Efficiency3PShoot(const ObjPlayer& player);

  void Career(std::int32_t playerId, std::function<void(const ObjPlayerCareer&)> callback);
  void Fire(const ObjPostFirePlayer& body, std::function<void()> callback);

 private:
  std::optional<ObjPlayer> _objPlayer;
};

// Rating at a slot; keeps the latest player and position asked for.
class PlayerRating : public RepositoryBase<PlayerRating> {
 public:
  using ObjPlayer = players::objects::ObjPlayer;

  std::int32_t GetPlayerRatingForPosition(const ObjPlayer& player, int slot);
  static std::int32_t GetPlayerGenralRating(const ObjPlayer& player);
  std::int32_t GetGeneralRating(const ObjPlayer& player);
  bool IsPrimaryPosition();
  // The position just above a natural one.
  bool IsContiguousPosition();
  bool IsFarPosition();
  bool CheckPosition(int position);

  std::optional<ObjPlayer> _objPlayer;
  int _position = 0;

 private:
  const std::vector<std::int32_t>& Natural() const;
};

}  // namespace repositories::team
