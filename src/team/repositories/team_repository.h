#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app_core/repository_base.h"
#include "app_core/utilities/date_helper.h"
#include "engine/json/json.h"
#include "game_order/objects/obj_game_order.h"
#include "team/objects/obj_player.h"
#include "team/objects/obj_team_info.h"

namespace repositories::team {

// The club's own team information (App::TeamInfo, the answer of /v1/user/teamInfo). Every read
// goes through Instance, which reloads the slot with a blocking request when it is empty. A
// member that is missing from the answer raises MissingValueException; a JSON null reads as 0
// or the empty text.
class TeamRepository : public RepositoryBase<TeamRepository> {
 public:
  using ObjPlayer = players::objects::ObjPlayer;
  using ObjGameOrder = gameOrder::objects::ObjGameOrder;
  using LineUp = std::vector<gameOrder::objects::ObjLineUpPlayer>;

  TeamRepository() { DependsOn({"TeamInfo"}); }

  std::string GetTeamName();
  // The name as it is when it has at most configs::Team::MaxNumOfCharacters characters, else
  // its short form.
  std::string GetShortTeamName(std::string_view name);
  std::int32_t GetTeamId();
  bool IsMyTeam(std::int32_t teamId);
  std::int32_t GetTeamRatingAverage();
  float GetTeamLevel();
  std::int32_t GetTeamCategory();
  // Text here (an integer in a team description).
  std::string GetTeamDivision();
  // "creationTeamDate" taken as midnight UTC, in the device's local time.
  core::utilities::DateTime GetTeamCreationDate();

  std::vector<ObjPlayer> GetRoster();
  std::int32_t GetTotalPlayers();
  std::vector<ObjPlayer> GetPlayersWithPosition(int position);
  bool IsInRoster(std::int32_t playerId);
  std::vector<std::pair<std::int32_t, std::int32_t>> GetPlayersOrderedByRating(
      std::string_view sort, std::optional<int> slot = std::nullopt);
  // Highest General; among equals the earlier player. None for an empty list.
  static std::optional<ObjPlayer> GetBestPlayer(const std::vector<ObjPlayer>& players);
  std::int32_t GetStartersChemistry(const LineUp& starters);
  // Sum over ids > 0 of team spirit x 10 + 10, divided by the number of all ids (empty slots
  // count), truncated, absolute; 0 for an empty list.
  std::int32_t CalcChemistryBetween(const std::vector<std::int32_t>& playerIds);
  // Starters then bench of the game order, or of the default one.
  std::int32_t GetTeamRating(const std::optional<ObjGameOrder>& gameOrder = std::nullopt);
  // The ratings at each entry's slot, averaged over the occupied entries (empty slots are not
  // looked up); 0 when none is occupied.
  std::int32_t CalcRatingBetween(const LineUp& entries);
  // Asynchronous GET of the roster into App::Roster, then the action (not on a failure).
  void UpdateRoster(std::function<void()> action);
};

// The roster (App::Roster).
class Roster : public RepositoryBase<Roster> {
 public:
  using ObjPlayer = players::objects::ObjPlayer;

  Roster() { DependsOn({"Roster"}); }

  // Each entry through PlayerRepository::GetPlayer without forcing; a player that cannot be had
  // is left out.
  std::vector<ObjPlayer> GetRoster();
  bool IsPlayerInRoster(std::int32_t playerId);
  // (id, rating at the slot, or General); ascending only for exactly "ASC"; both stable.
  std::vector<std::pair<std::int32_t, std::int32_t>> GetPlayersOrderedByRating(
      std::string_view sort, std::optional<int> slot = std::nullopt);
};

// The transfer history (App::TeamHistory).
class TeamHistory : public RepositoryBase<TeamHistory> {
 public:
  TeamHistory() { DependsOn({"TeamHistory"}); }

  // The transfers of App::TeamHistory, in order.
  std::vector<objects::ObjTeamHistoryPlayer> GetTransferHistory();
  // One transfer per entry of the history array; anything else gives none.
  static std::vector<objects::ObjTeamHistoryPlayer> GetAllPlayersTransfers(
      const engine::json::Node& history);
  // Raises on a player that does not read or a transfer without "offers".
  static objects::ObjTeamHistoryPlayer GetPlayersTransfers(const engine::json::Node& transfer);
  // "updated_at" (UTC) in local time, month first: "March 05 2020".
  static std::string GetBoughtDate(const engine::json::Node& offers);
};

// A team description (the club's or an opponent's) to a record. Reading it makes its game order
// the game-order repository's current one.
class TeamInfoFiller {
 public:
  using Node = engine::json::Node;
  static objects::ObjTeamInfo FillData(const Node& team);
  static gameOrder::objects::ObjLineUpAvgStats GetLineUpAvgStats(const Node& stats);
  static gameOrder::objects::ObjLineUpGeneralStats GetGeneralStats(const Node& stats);
  // None for a null "roster".
  static std::optional<std::vector<players::objects::ObjPlayer>> GetRoster(const Node& roster);
};

}  // namespace repositories::team
