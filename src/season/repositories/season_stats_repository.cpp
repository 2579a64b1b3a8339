/*
 * Turns the JSON held in six App slots into season figures: one ranking per statistic code, and
 * the club's own players. Both readers look at their slot on every call and build a fresh list,
 * keeping no copy. A slot that is not a list raises InvalidConversionException in both. They
 * differ on bad elements: a ranking row falls back to defaults key by key, while a player that
 * does not read is dropped.
 */
#include "season/repositories/season_stats_repository.h"

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "team/repositories/player_filled.h"

namespace repositories::regularSeason {

using core::utilities::JsonHelper;
using engine::json::Node;

void SeasonStatsRepository::ReloadViewDependeces() {
  // One reload of the leaders' slot sends all five posts.
  SlotReloaders::Reload("SeasonPppStats");
  SlotReloaders::Reload("RosterPlayersStats");
}

std::vector<objects::ObjSeasonPlayerStat> SeasonStatsRepository::GetStatRanking(
    std::string_view code) {
  const Node* slot = &core::App::SeasonPppStats;
  // The comparisons are independent and an unmatched code leaves the points slot chosen, so a
  // misspelt code returns the points ranking without an error.
  if (code == "reb") slot = &core::App::SeasonRebStats;
  if (code == "ast") slot = &core::App::SeasonAstStats;
  if (code == "stl") slot = &core::App::SeasonStlStats;
  if (code == "blk") slot = &core::App::SeasonBlkStats;
  std::vector<objects::ObjSeasonPlayerStat> list;
  const Node ranking = *slot;
  if (!ranking || !ranking->IsArray())
    throw core::exceptions::InvalidConversionException("a season ranking is not a list");
  list.reserve(ranking->Count());
  for (const Node& row : ranking->Elements()) {
    objects::ObjSeasonPlayerStat stat;
    stat.PlayersId = JsonHelper::GetInt(row, "playersId", 0);
    stat.Stat = JsonHelper::GetStrings(row, "stat", {});
    stat.StatAvg = JsonHelper::GetFloat(row, "statAvg", 0);
    stat.TeamName = JsonHelper::GetStrings(row, "teamName", {});
    stat.Name = JsonHelper::GetStrings(row, "name", {});
    list.push_back(std::move(stat));
  }
  return list;
}

std::vector<players::objects::ObjPlayer> SeasonStatsRepository::GetPlayersStats() {
  const Node elements = core::App::RosterPlayersStats;
  if (!elements || !elements->IsArray())
    throw core::exceptions::InvalidConversionException(
        "the players' season figures are not a list");
  std::vector<players::objects::ObjPlayer> list;
  list.reserve(elements->Count());
  std::size_t index = 0;
  for (const Node& element : elements->Elements()) {
    try {
      list.push_back(
          players::PlayerFilled::FillPlayerData(JsonHelper::Require(element, "currentSeason")));
    } catch (const core::exceptions::ExceptionBase& e) {
      engine::LogWarning("season player stats: element " + std::to_string(index) +
                         " left out: " + e.what() + " " + e.Detail());
    }
    // Counts elements, not kept players, so it must advance after a failure too: if the second of
    // three fails, the log names element 1 and the list holds two.
    ++index;
  }
  return list;
}

}  // namespace repositories::regularSeason
