/*
 * Answers questions about the user's own team from data the app holds, and turns team descriptions
 * and transfer history from JSON into objects. Single facts come from the team information, where
 * an absent member raises. Roster questions go through Roster, which asks PlayerRepository for
 * each player and may therefore block on a fetch. Team rating and chemistry are averages over
 * players, built on the same lookup.
 */
#include "team/repositories/team_repository.h"

#include <algorithm>
#include <cstdlib>

#include "app_core/app.h"
#include "app_core/configs/team.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/language/lang_token_manager.h"
#include "app_core/utilities/json_helper.h"
#include "game_order/repositories/game_order_repository.h"
#include "server/loaders/server_data_repository.h"
#include "team/repositories/player_filled.h"
#include "team/repositories/player_repository.h"
#include "team/server/loaders.h"
#include "training/repositories/warm_up_filled.h"

namespace repositories::team {
namespace {

using core::utilities::DateHelper;
using core::utilities::JsonHelper;
using engine::json::Node;

// The member's value (empty for a JSON null); raises when the member is not there at all.
Node Required(std::string_view key) {
  // An absent key and a null value are kept apart: the first raises, the second gives an empty
  // node, for which the getters below pass a default such as 0 or "".
  if (!JsonHelper::JsonDataContainsKey(core::App::TeamInfo, key)) {
    throw core::exceptions::MissingValueException("team information has no \"" + std::string(key) +
                                                  "\"");
  }
  return JsonHelper::GetData(core::App::TeamInfo, key);
}

// The texts' team-name token reads the club's name from here.
[[maybe_unused]] const bool teamNameRegistered = [] {
  // Runs during static initialization, when no team information has been loaded yet. So only a
  // function is registered, and the name is looked up each time that function is called.
  core::Language::LangTokenManager::SetTeamNameSource(
      [] { return TeamRepository::Instance().GetTeamName(); });
  return true;
}();

std::vector<players::objects::ObjPlayer> ReadPlayers(const Node& list) {
  std::vector<players::objects::ObjPlayer> out;
  // One entry that does not read raises and fails the whole list. Roster::GetRoster differs: there
  // such an entry is replaced by the server's copy.
  if (!list->IsArray()) throw core::exceptions::MissingValueException("\"roster\" is no list");
  out.reserve(list->Count());
  for (const Node& p : list->Elements()) out.push_back(players::PlayerFilled::FillPlayerData(p));
  return out;
}

}  // namespace

std::string TeamRepository::GetTeamName() {
  return JsonHelper::GetString(Required("teamName"), "");
}

std::string TeamRepository::GetShortTeamName(std::string_view name) {
  // Measured in characters, so accented letters do not shorten a name early. A single long word
  // stays whole, as ShortName needs two.
  if (PlayerRepository::CharacterCount(name) <=
      static_cast<std::size_t>(configs::Team::MaxNumOfCharacters))
    return std::string(name);
  return PlayerRepository::ShortName(name);
}

std::int32_t TeamRepository::GetTeamId() {
  return JsonHelper::GetInt(Required("teamId"), 0);
}

bool TeamRepository::IsMyTeam(std::int32_t teamId) {
  return teamId == GetTeamId();
}

std::int32_t TeamRepository::GetTeamRatingAverage() {
  return JsonHelper::GetInt(Required("teamRatingAvg"), 0);
}

float TeamRepository::GetTeamLevel() {
  return JsonHelper::GetFloat(Required("userGeneralLevel"), 0);
}

std::int32_t TeamRepository::GetTeamCategory() {
  return JsonHelper::GetInt(Required("category"), 0);
}

std::string TeamRepository::GetTeamDivision() {
  return JsonHelper::GetString(Required("division"), "");
}

core::utilities::DateTime TeamRepository::GetTeamCreationDate() {
  const std::string text = JsonHelper::GetString(Required("creationTeamDate"), "");
  DateHelper::ParseDate(text);  // raises on anything but a real "yyyy-MM-dd"
  // The server's date-time reader needs a time as well, so the day is taken at midnight. The check
  // above comes first so that only a plain date gets the time appended.
  return DateHelper::ParseServerDateTime(text + " 00:00:00");
}

std::vector<TeamRepository::ObjPlayer> TeamRepository::GetRoster() {
  return Roster::Instance().GetRoster();
}

std::int32_t TeamRepository::GetTotalPlayers() {
  // Counts the records that could be had, which may be fewer than the roster's entries, and builds
  // all of them to do so.
  return static_cast<std::int32_t>(GetRoster().size());
}

std::vector<TeamRepository::ObjPlayer> TeamRepository::GetPlayersWithPosition(int position) {
  std::vector<ObjPlayer> out;
  // GetRoster returns a fresh vector, so its players can be moved out without touching shared
  // data.
  for (auto& p : GetRoster()) {
    if (PlayerRepository::HasPosition(p, position)) out.push_back(std::move(p));
  }
  return out;
}

bool TeamRepository::IsInRoster(std::int32_t playerId) {
  // Builds the whole roster to find one id; PlayerRepository::IsPlayerInMyTeam answers from the
  // entries alone, without reading records.
  return Roster::Instance().IsPlayerInRoster(playerId);
}

std::vector<std::pair<std::int32_t, std::int32_t>> TeamRepository::GetPlayersOrderedByRating(
    std::string_view sort, std::optional<int> slot) {
  return Roster::Instance().GetPlayersOrderedByRating(sort, slot);
}

std::optional<TeamRepository::ObjPlayer> TeamRepository::GetBestPlayer(
    const std::vector<ObjPlayer>& players) {
  const ObjPlayer* best = nullptr;
  for (const auto& p : players) {
    // The strict comparison keeps the first of equals: with ratings 70, 85, 85 the second player
    // wins. The pointer refers into the caller's vector, so a copy is returned.
    if (!best || p.PlayerAbilities.General > best->PlayerAbilities.General) best = &p;
  }
  if (!best) return std::nullopt;
  return *best;
}

std::int32_t TeamRepository::GetStartersChemistry(const LineUp& starters) {
  std::vector<std::int32_t> ids;
  ids.reserve(starters.size());
  // Empty slots are passed on too, because they count in the average.
  for (const auto& e : starters) ids.push_back(e.PlayerId);
  return CalcChemistryBetween(ids);
}

std::int32_t TeamRepository::CalcChemistryBetween(const std::vector<std::int32_t>& playerIds) {
  if (playerIds.empty()) return 0;
  std::int64_t sum = 0;
  auto& players = PlayerRepository::Instance();
  for (std::int32_t id : playerIds) {
    // An empty slot or a player who cannot be had adds 0 but still counts in the divisor. Four
    // players at 80 and one empty slot give 320 / 5 = 64, so gaps lower the chemistry.
    if (id > 0) sum += players.GetPlayerChemistry(id).value_or(0);
  }
  return static_cast<std::int32_t>(std::llabs(sum / static_cast<std::int64_t>(playerIds.size())));
}

std::int32_t TeamRepository::GetTeamRating(const std::optional<ObjGameOrder>& gameOrder) {
  // Without an order given, the one held by GameOrderRepository is rated.
  const ObjGameOrder order =
      gameOrder ? *gameOrder : gameOrder::GameOrderRepository::Instance().GetGameOrder();
  return CalcRatingBetween(gameOrder::GameOrderRepository::GetLineUpPlayers(order));
}

std::int32_t TeamRepository::CalcRatingBetween(const LineUp& entries) {
  std::int64_t sum = 0;
  std::int64_t occupied = 0;
  auto& players = PlayerRepository::Instance();
  for (const auto& e : entries) {
    // Unlike chemistry, skipped entries do not count in the divisor. Ratings of 80 and 21 beside
    // an empty slot give 101 / 2 = 50, the fraction being cut.
    if (e.PlayerId <= 0) continue;
    const auto player = players.GetPlayer(e.PlayerId, false);
    if (!player) continue;
    sum += PlayerRepository::GetPlayerRatingForThisPosition(*player, e.Position);
    ++occupied;
  }
  // A line-up with nobody to rate gives 0 and avoids a division by zero.
  if (occupied == 0) return 0;
  return static_cast<std::int32_t>(std::llabs(sum / occupied));
}

void TeamRepository::UpdateRoster(std::function<void()> action) {
  auto loader =
      ServerConexion::ServerDataRepository::Make<ServerConexion::ServerDataRosterRepository>();
  // The wrapper lets callers pass an empty action. Code that needs the reloaded roster belongs in
  // the action, not after this call.
  loader->SetActionOnOk([action = std::move(action)] {
    if (action) action();
  });
  loader->GetFromServer(false);
}

std::vector<Roster::ObjPlayer> Roster::GetRoster() {
  std::vector<ObjPlayer> out;
  const Node& roster = core::App::Roster;
  if (!roster || !roster->IsArray()) return out;
  out.reserve(roster->Count());
  auto& players = PlayerRepository::Instance();
  for (const Node& entry : roster->Elements()) {
    // Only the id is taken from the entry; GetPlayer then searches the roster again, so 15 entries
    // mean 225 id checks. Two entries with one id both give the record of the last. A player who
    // cannot be had is left out.
    auto player = players.GetPlayer(JsonHelper::GetInt(entry, "players_id", 0), false);
    if (player) out.push_back(std::move(*player));
  }
  return out;
}

bool Roster::IsPlayerInRoster(std::int32_t playerId) {
  for (const auto& p : GetRoster()) {
    if (p.PlayersId == playerId) return true;
  }
  return false;
}

std::vector<std::pair<std::int32_t, std::int32_t>> Roster::GetPlayersOrderedByRating(
    std::string_view sort, std::optional<int> slot) {
  std::vector<std::pair<std::int32_t, std::int32_t>> out;
  for (const auto& p : GetRoster()) {
    // The pair is player id and rating. Without a slot the plain General is used, which no
    // position reduces.
    out.emplace_back(p.PlayersId, slot ? PlayerRepository::GetPlayerRatingForThisPosition(p, *slot)
                                       : p.PlayerAbilities.General);
  }
  // Only the exact text "ASC" sorts upwards; any other value, "asc" included, sorts downwards.
  // Both sorts are stable, so equal ratings keep their roster order.
  if (sort == "ASC") {
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
  } else {
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
  }
  return out;
}

std::vector<objects::ObjTeamHistoryPlayer> TeamHistory::GetTransferHistory() {
  return GetAllPlayersTransfers(core::App::TeamHistory);
}

std::vector<objects::ObjTeamHistoryPlayer> TeamHistory::GetAllPlayersTransfers(
    const Node& history) {
  std::vector<objects::ObjTeamHistoryPlayer> out;
  // A history that is absent or not a list gives an empty result, while a transfer that does not
  // read raises and fails the whole list.
  if (!history || !history->IsArray()) return out;
  for (const Node& transfer : history->Elements()) out.push_back(GetPlayersTransfers(transfer));
  return out;
}

objects::ObjTeamHistoryPlayer TeamHistory::GetPlayersTransfers(const Node& transfer) {
  objects::ObjTeamHistoryPlayer t;
  t.TransferId = JsonHelper::GetInt(transfer, "transfer_id", 0);
  t.ObjPlayer = players::PlayerFilled::FillPlayerData(JsonHelper::GetData(transfer, "player"));
  // The price stays text, so it must be parsed before any arithmetic.
  t.Price = JsonHelper::GetStrings(transfer, "coins", "");
  t.Type = JsonHelper::GetStrings(transfer, "transfer_type", "");
  t.TransferDate = GetBoughtDate(JsonHelper::Require(transfer, "offers"));
  // Reads the player filled in above, so it has to follow that step. It is the plain General, with
  // no position involved.
  t.Rating = PlayerRating::GetPlayerGenralRating(t.ObjPlayer);
  return t;
}

std::string TeamHistory::GetBoughtDate(const Node& offers) {
  // The transfer's date is the "updated_at" of its offers, turned from the server's form into
  // month-first text.
  return DateHelper::ParseDateToMonthFirst(
      DateHelper::ParseServerDateTime(JsonHelper::GetStrings(offers, "updated_at", "")));
}

objects::ObjTeamInfo TeamInfoFiller::FillData(const Node& team) {
  objects::ObjTeamInfo info = objects::ObjTeamInfo::Fill(team);
  info.ObjGameOrder = gameOrder::GameOrderRepository::Instance().GetGameOrder(team);
  // Kept in a variable because it is read twice: the averages are its direct members, and
  // "generalStats" is nested inside it.
  const Node avg = JsonHelper::Require(team, "lineUpAvgStats");
  info.LineUpAvgStats = GetLineUpAvgStats(avg);
  info.GeneralStats = GetGeneralStats(JsonHelper::Require(avg, "generalStats"));
  // The key must be present, but its value may be null; the check tells the two cases apart, which
  // GetData alone would not.
  if (!JsonHelper::JsonDataContainsKey(team, "roster")) {
    throw core::exceptions::MissingValueException("team description has no \"roster\"");
  }
  info.Roster = GetRoster(JsonHelper::GetData(team, "roster"));
  return info;
}

gameOrder::objects::ObjLineUpAvgStats TeamInfoFiller::GetLineUpAvgStats(const Node& s) {
  gameOrder::objects::ObjLineUpAvgStats a;
  // Each figure falls back to 0, so a 0 here can also mean that the answer did not carry it.
  a.Mins = JsonHelper::GetFloat(s, "mins", 0);
  a.Ppp = JsonHelper::GetFloat(s, "ppp", 0);
  a.Fga = JsonHelper::GetFloat(s, "fga", 0);
  a.Fgm = JsonHelper::GetFloat(s, "fgm", 0);
  a.Fgper = JsonHelper::GetFloat(s, "fgper", 0);
  a.Fg3Pm = JsonHelper::GetFloat(s, "fg3pm", 0);
  a.Fg3Pa = JsonHelper::GetFloat(s, "fg3pa", 0);
  a.Fg3Pper = JsonHelper::GetFloat(s, "fg3pper", 0);
  a.Ftm = JsonHelper::GetFloat(s, "ftm", 0);
  a.Fta = JsonHelper::GetFloat(s, "fta", 0);
  a.Ftper = JsonHelper::GetFloat(s, "ftper", 0);
  a.Ofreb = JsonHelper::GetFloat(s, "ofreb", 0);
  a.Defreb = JsonHelper::GetFloat(s, "defreb", 0);
  a.Reb = JsonHelper::GetFloat(s, "reb", 0);
  a.Ast = JsonHelper::GetFloat(s, "ast", 0);
  a.Stl = JsonHelper::GetFloat(s, "stl", 0);
  a.Blk = JsonHelper::GetFloat(s, "blk", 0);
  a.Tov = JsonHelper::GetFloat(s, "tov", 0);
  a.Pf = JsonHelper::GetFloat(s, "pf", 0);
  return a;
}

gameOrder::objects::ObjLineUpGeneralStats TeamInfoFiller::GetGeneralStats(const Node& stats) {
  gameOrder::objects::ObjLineUpGeneralStats g;
  // Fills the inherited warm-up part only; whatever the derived type adds keeps its initial value.
  static_cast<trainings::objects::ObjWarmUpStats&>(g) = trainings::WarmUpFilled::FillStats(stats);
  return g;
}

std::optional<std::vector<players::objects::ObjPlayer>> TeamInfoFiller::GetRoster(
    const Node& roster) {
  // A null roster gives none, while an empty array gives a list without players, so callers can
  // tell the two apart.
  if (!roster) return std::nullopt;
  return ReadPlayers(roster);
}

}  // namespace repositories::team
