/*
 * Turns a game order's JSON into line-up, bench, reserve and tactics records, answers questions
 * about slots and players, builds the save request from a record and repairs the older JSON shape.
 * Queries without an argument read the current JSON afresh through Current. That JSON is one
 * static shared by the base and the match repository, so making an order current in one place
 * changes the answers of both. GetGameOrder() first lets the virtual SetGameOrderVar choose the
 * source, then ReadWhole builds the record; the match repository overrides that choice to use the
 * answer it fetched.
 */
#include "game_order/repositories/game_order_repository.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "game_order/repositories/game_repository.h"
#include "game_order/repositories/save_game_order.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "team/repositories/player_repository.h"
#include "team/repositories/team_repository.h"

namespace repositories::gameOrder {
namespace {

using core::exceptions::MissingValueException;
using core::utilities::JsonHelper;
using engine::json::Node;

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char can hold for bytes beyond ASCII.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A tactic: the empty text for null, an integer as its decimal text, lower-cased.
std::string Tactic(const Node& config, std::string_view key) {
  // Tells an absent key, which raises, from a null one, which goes on to the empty default.
  if (!JsonHelper::JsonDataContainsKey(config, key)) {
    throw MissingValueException("game order has no \"teamConfig\".\"" + std::string(key) + "\"");
  }
  return Lower(JsonHelper::GetStrings(config, key, ""));
}

std::int32_t Shooter(const Node& config, std::string_view key) {
  if (!JsonHelper::JsonDataContainsKey(config, key)) {
    throw MissingValueException("game order has no \"teamConfig\".\"" + std::string(key) + "\"");
  }
  return JsonHelper::GetInt(config, key, 0);
}

// Compares ids only, so 0 matches an empty slot's entry that holds 0.
bool Contains(const GameOrderRepository::LineUp& list, std::int32_t playerId) {
  return std::any_of(list.begin(), list.end(),
                     [playerId](const auto& e) { return e.PlayerId == playerId; });
}

}  // namespace

// Also runs when a GameOrderForMatchRepository is made, so creating one puts the app's game order
// back as the shared current one until its own fetch.
GameOrderRepository::GameOrderRepository() {
  DependsOn({"GameOrderConfig"});
  GameOrderConfig = core::App::GameOrderConfig;
}

void GameOrderRepository::SetGameOrderVar() {
  GameOrderConfig = core::App::GameOrderConfig;
}

const Node& GameOrderRepository::Current() {
  // The fallback is not stored, so a game order loaded into the app later is picked up by the next
  // query.
  return GameOrderConfig ? GameOrderConfig : core::App::GameOrderConfig;
}

ObjGameOrderStruct GameOrderRepository::ReadStruct(const Node& order) {
  const Node lineUp = JsonHelper::GetData(order, "lineUp");
  ObjGameOrderStruct s;
  s.StartersNum = JsonHelper::GetInt(lineUp, "startersNum", 0);
  s.StartersPositions = JsonHelper::GetInt(lineUp, "startersPositions", 0);
  s.BenchNum = JsonHelper::GetInt(lineUp, "benchNum", 0);
  return s;
}

// Keeps the entries as listed, without sorting or dropping duplicates and empty slots. An entry
// without a position reads as slot 0 and so counts among the starters when StartersPositions is
// above 0.
GameOrderRepository::LineUp GameOrderRepository::ReadPlayers(const Node& order) {
  const Node players = JsonHelper::Require(JsonHelper::Require(order, "lineUp"), "players");
  LineUp out;
  if (!players->IsArray()) {
    throw MissingValueException("game order's \"lineUp\".\"players\" is not a list");
  }
  out.reserve(players->Count());
  for (const Node& entry : players->Elements()) {
    ObjLineUpPlayer p;
    p.Position = JsonHelper::GetInt(entry, "position", 0);
    p.PlayerId = JsonHelper::GetInt(entry, "playersId", 0);
    out.push_back(p);
  }
  return out;
}

GameOrderRepository::ObjTactics GameOrderRepository::ReadTactics(const Node& order) {
  const Node config = JsonHelper::Require(order, "teamConfig");
  ObjTactics t;
  t.Shooter1PlayersId = Shooter(config, "shooter1PlayerId");
  t.Shooter2PlayersId = Shooter(config, "shooter2PlayerId");
  t.Shooter3PlayersId = Shooter(config, "shooter3PlayerId");
  t.Offensive = Tactic(config, TacticOffensive);
  t.Speed = Tactic(config, TacticSpeed);
  t.Trap = Tactic(config, TacticTrap);
  t.Pressure = Tactic(config, TacticPressure);
  return t;
}

// Expects the caller to have made the right JSON current, since each of the four reads goes back
// to it. Roster stays empty in the returned record.
GameOrderRepository::ObjGameOrder GameOrderRepository::ReadWhole() {
  ObjGameOrder order;
  order.Starters = GetStarters();
  order.Bench1 = GetBench1();
  order.Reserve = ReorderReservePlayersByRating();
  order.Tactics = GetTactics();
  return order;
}

GameOrderRepository::ObjGameOrder GameOrderRepository::GetGameOrder() {
  // Replaces whatever was current, including an order set by GetGameOrder with a JSON or by
  // GetBestGameOrder. In a match repository this call reaches the override.
  SetGameOrderVar();
  return ReadWhole();
}

// Does not call SetGameOrderVar, which would replace the JSON just given. The reserve is left out;
// GetReserve would work it out from the shared roster, whichever team the JSON describes.
GameOrderRepository::ObjGameOrder GameOrderRepository::GetGameOrder(const Node& gameOrder) {
  GameOrderConfig = gameOrder;
  ObjGameOrder order;
  order.Starters = GetStarters();
  order.Bench1 = GetBench1();
  order.Tactics = GetTactics();
  return order;
}

GameOrderRepository::ObjGameOrder GameOrderRepository::GetBestGameOrder() {
  // Loads only while the slot is empty; later calls reuse what is there.
  if (!core::App::BestGameOrder) SlotReloaders::Reload("BestGameOrder");
  GameOrderConfig = core::App::BestGameOrder;
  // ReadWhole and not GetGameOrder(), whose SetGameOrderVar would switch away from the best order
  // before reading.
  return ReadWhole();
}

ObjGameOrderStruct GameOrderRepository::GetStruct() {
  return ReadStruct(Current());
}

std::int32_t GameOrderRepository::GetLineUpPositionsNumber() {
  const ObjGameOrderStruct s = GetStruct();
  return s.StartersPositions + s.BenchNum;
}

GameOrderRepository::LineUp GameOrderRepository::GetLineUpPlayers() {
  return ReadPlayers(Current());
}

GameOrderRepository::LineUp GameOrderRepository::GetLineUpPlayers(const ObjGameOrder& gameOrder) {
  LineUp out = gameOrder.Starters;
  out.insert(out.end(), gameOrder.Bench1.begin(), gameOrder.Bench1.end());
  return out;
}

// A list passed in is filtered as it stands, but the limit still comes from the current JSON, so
// the two should belong to the same game order.
GameOrderRepository::LineUp GameOrderRepository::GetStarters(
    const std::optional<LineUp>& playersList) {
  const std::int32_t starters = GetStruct().StartersPositions;
  LineUp out;
  // The conditional yields a LineUp by value, and the loop keeps that temporary alive until it
  // ends.
  for (const auto& e : playersList ? *playersList : GetLineUpPlayers()) {
    if (e.Position < starters) out.push_back(e);
  }
  return out;
}

GameOrderRepository::LineUp GameOrderRepository::GetBench1() {
  const ObjGameOrderStruct s = GetStruct();
  LineUp out;
  for (const auto& e : GetLineUpPlayers()) {
    // With StartersPositions 5 and BenchNum 5 this keeps slots 5 to 9; slot 4 is a starter and
    // slot 10 is in neither list.
    if (e.Position >= s.StartersPositions && e.Position < s.StartersPositions + s.BenchNum) {
      out.push_back(e);
    }
  }
  return out;
}

// Checks against all entries, whatever their slot: a player at a slot past the bench is not in the
// reserve, although GetStarters and GetBench1 leave him out too.
std::vector<std::int32_t> GameOrderRepository::GetReserve() {
  const LineUp lineUp = GetLineUpPlayers();
  std::vector<std::int32_t> out;
  for (const auto& player : team::Roster::Instance().GetRoster()) {
    if (!Contains(lineUp, player.PlayersId)) out.push_back(player.PlayersId);
  }
  return out;
}

// Players that GetPlayerById cannot supply are dropped, so the result can be shorter than
// GetReserve's.
std::vector<std::int32_t> GameOrderRepository::ReorderReservePlayersByRating() {
  std::vector<std::pair<std::int32_t, std::int32_t>> rated;  // (id, General)
  for (std::int32_t id : GetReserve()) {
    const auto player = GetPlayerById(id);
    if (player) rated.emplace_back(id, player->PlayerAbilities.General);
  }
  // The sort must be stable to keep roster order among equals: ids 4, 9, 2 rated 70, 82, 70 come
  // out as 9, 4, 2.
  std::stable_sort(rated.begin(), rated.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<std::int32_t> out;
  out.reserve(rated.size());
  for (const auto& [id, general] : rated) out.push_back(id);
  return out;
}

GameOrderRepository::ObjTactics GameOrderRepository::GetTactics() {
  return ReadTactics(Current());
}

std::optional<players::objects::ObjPlayer> GameOrderRepository::GetPlayerById(
    std::int32_t playerId) {
  return team::PlayerRepository::Instance().GetPlayer(playerId, false);
}

bool GameOrderRepository::IsPlayerInGameOrder(std::int32_t playerId) {
  return Contains(GetLineUpPlayers(), playerId);
}

// Looks only in the record's two lists, whereas the overload above also finds entries whose slot
// lies outside both ranges.
bool GameOrderRepository::IsPlayerInGameOrder(std::int32_t playerId,
                                              const ObjGameOrder& gameOrder) {
  return Contains(gameOrder.Starters, playerId) || Contains(gameOrder.Bench1, playerId);
}

bool GameOrderRepository::IsPlayerStarter(std::int32_t playerId,
                                          const std::optional<LineUp>& starters) {
  return Contains(starters ? *starters : GetStarters(), playerId);
}

bool GameOrderRepository::IsOnCourt(int position) {
  // Uses StartersNum, while GetStarters and the line-up size use StartersPositions; the two counts
  // are read separately and need not agree.
  return position >= 0 && position < GetStruct().StartersNum;
}

bool GameOrderRepository::IsInLineUp(int position) {
  return position >= 0 && position < GetLineUpPositionsNumber();
}

int GameOrderRepository::GetStarterPosition(std::int32_t playersId,
                                            const std::optional<LineUp>& starters) {
  for (const auto& e : starters ? *starters : GetStarters()) {
    if (e.PlayerId == playersId) return e.Position;
  }
  throw MissingValueException("player " + std::to_string(playersId) + " is no starter");
}

std::int32_t GameOrderRepository::GetPositionPlayer(int position) {
  return GetPositionPlayer(position, GetLineUpPlayers());
}

// The first entry at the slot wins. An empty slot that has an entry returns its id of 0 or less;
// only a slot without an entry raises.
std::int32_t GameOrderRepository::GetPositionPlayer(int position, const LineUp& lineUpPlayers) {
  for (const auto& e : lineUpPlayers) {
    if (e.Position == position) return e.PlayerId;
  }
  throw MissingValueException("no line-up entry at slot " + std::to_string(position));
}

std::string GameOrderRepository::GetPositionName(int position) {
  for (const auto& place : GameRepository::LineuUpPositionsCourt) {
    if (place.Slot == position) return std::string(place.Name);
  }
  throw MissingValueException("no court slot " + std::to_string(position));
}

bool GameOrderRepository::IsShooter(const ObjGameOrder& gameOrder, std::int32_t playersId) {
  return GetShooterKey(gameOrder, playersId) != 0;
}

// A player held in fields 2 and 3 gives 2. Pass a real player's id: 0 would match a shooter field
// that holds none, and IsShooter would then answer true.
int GameOrderRepository::GetShooterKey(const ObjGameOrder& gameOrder, std::int32_t playersId) {
  const ObjTactics& t = gameOrder.Tactics;
  if (t.Shooter1PlayersId == playersId) return 1;
  if (t.Shooter2PlayersId == playersId) return 2;
  if (t.Shooter3PlayersId == playersId) return 3;
  return 0;
}

int GameOrderRepository::GetPositionToRate(int position) {
  GameRepository& tables = GameRepository::Instance();
  // Without fixed bench positions every slot is returned unchanged, so the raise below can happen
  // only when they are fixed.
  if (!tables.AreBenchPositionsFixed() || position <= 0) return position;
  for (const auto& [slot, rated] : tables.GetPositionRelationsForRating()) {
    if (slot == position) return rated;
  }
  throw MissingValueException("no rating position for slot " + std::to_string(position));
}

void GameOrderRepository::SaveGameOrder(const ObjPostSaveGameOrder& body, Action callbackOk) {
  gameOrder::SaveGameOrder::Instance().Save(body, std::move(callbackOk));
}

void GameOrderRepository::SaveGameOrderForMatch(const ObjPostSaveGameOrderForMatch& body,
                                                Action callbackOk) {
  gameOrder::SaveGameOrderForMatch::Instance().Save(body, std::move(callbackOk));
}

GameOrderRepository::ObjPostSaveGameOrderForMatch GameOrderRepository::GetObjToPost(
    const ObjGameOrder& gameOrder, std::optional<std::int32_t> schedulerCentralId) {
  ObjPostSaveGameOrderForMatch body;
  body.TeamId = team::TeamRepository::Instance().GetTeamId();
  body.Ofensive = gameOrder.Tactics.Offensive;
  body.Presure = gameOrder.Tactics.Pressure;
  body.Trap = gameOrder.Tactics.Trap;
  body.Speed = gameOrder.Tactics.Speed;
  body.Shooter1 = gameOrder.Tactics.Shooter1PlayersId;
  body.Shooter2 = gameOrder.Tactics.Shooter2PlayersId;
  body.Shooter3 = gameOrder.Tactics.Shooter3PlayersId;
  // Advances for empty entries as well, because i++ is evaluated before MountPostArray returns
  // early. If the third entry is empty, the posted indexes run 0, 1, 3 and so on, with a gap at 2.
  std::int32_t i = 0;
  for (const auto& entry : GetLineUpPlayers(gameOrder))
    MountPostArray(body.PlayerPosition, i++, entry);
  // Without an id the body keeps its default for this field.
  if (schedulerCentralId) body.SchedulerCentralId = *schedulerCentralId;
  return body;
}

void GameOrderRepository::MountPostArray(std::vector<ObjPostList>& list, std::int32_t arrayPosition,
                                         const ObjLineUpPlayer& entry) {
  if (entry.PlayerId <= 0) return;
  // Both items carry the same arrayPosition, which ties the slot to its player. The slot sent is
  // the entry's own Position, not the index.
  list.emplace_back(arrayPosition, "position", std::to_string(entry.Position));
  list.emplace_back(arrayPosition, "players_id", std::to_string(entry.PlayerId));
}

void GameOrderRepository::RepairGameOrder(const Node& gameOrder) {
  // The order decides who survives a duplicate: the first key holding an id keeps it, so starters
  // come before the bench.
  static constexpr std::array<std::string_view, 10> kLineUpKeys{
      "starter_c", "starter_pf", "starter_sf", "starter_sg", "starter_pg",
      "bench1_c",  "bench1_pf",  "bench1_sf",  "bench1_sg",  "bench1_pg"};
  static constexpr std::array<std::string_view, 5> kSecondBench{
      "bench2_c", "bench2_pf", "bench2_sf", "bench2_sg", "bench2_pg"};
  static constexpr std::array<std::string_view, 3> kShooters{"shooter1PlayerId", "shooter2PlayerId",
                                                             "shooter3PlayerId"};
  // A section that is missing or not an object is skipped, so the other one is still repaired.
  const Node lineUp = JsonHelper::GetData(gameOrder, "lineUp");
  const Node config = JsonHelper::GetData(gameOrder, "teamConfig");
  auto& roster = team::Roster::Instance();
  if (lineUp && lineUp->IsObject()) {
    for (std::string_view key : kSecondBench) lineUp->Set(key, Node{});
    for (std::string_view key : kLineUpKeys) {
      // Read from lineUp on each pass, so keys emptied by earlier passes are seen as empty. With
      // id 42 in starter_c and bench1_pg, the first pass empties bench1_pg; when its turn comes it
      // reads 0 and can only match other keys reading 0, leaving starter_c alone.
      const std::int32_t id = JsonHelper::GetInt(lineUp, key, 0);
      if (!roster.IsPlayerInRoster(id)) lineUp->Set(key, Node{});
      for (std::string_view other : kLineUpKeys) {
        if (other != key && JsonHelper::GetInt(lineUp, other, 0) == id) {
          lineUp->Set(other, Node{});
        }
      }
    }
  }
  if (config && config->IsObject()) {
    for (std::string_view key : kShooters) {
      if (!roster.IsPlayerInRoster(JsonHelper::GetInt(config, key, 0))) {
        config->Set(key, Node{});
      }
    }
  }
  GameOrderConfig = gameOrder;
}

std::optional<GameOrderRepository::ObjGameOrder> GameOrderForMatchRepository::GetGameOrderForMatch(
    const ObjPostGetGameOrderForMatch& body) {
  auto call = ServerConexion::ServerDataRepository::Make<ServerConexion::CustomServerData>();
  call->SetUrlName(configs::Urls::GameOrderForMatch());
  call->SetForm(body.GetWwwForm());
  call->SetCallDefaultRequestKo(true);
  call->SetRequestOk([this](const Node& answer) { RequestOk(answer); });
  call->PostToServerGetJsonSync();
  // RequestOk sets this member during the blocking call. When it does not run, the record of an
  // earlier fetch is returned, even if that was asked for with another body.
  return _objGameOrder;
}

void GameOrderForMatchRepository::RequestOk(const Node& answer) {
  // Must be stored before GetGameOrder, which reaches it through SetGameOrderVar. The JSON is
  // static, shared by all match repositories, while the record is kept per instance. If reading
  // raises, the new JSON stays but the previous record is kept.
  _gameOrderFormMatch = JsonHelper::GetData(answer, "result");
  _objGameOrder = GetGameOrder();
}

void GameOrderForMatchRepository::SetGameOrderVar() {
  // If no match order has been stored yet, this leaves the current JSON null and Current answers
  // with the app's game order.
  GameOrderConfig = _gameOrderFormMatch;
}

}  // namespace repositories::gameOrder
