/*
 * Answers questions about one player: the record itself, its rating, chemistry, names and skills.
 * A record is looked up in the roster held by the app and, failing that, fetched with a blocking
 * POST, whose reader leaves it in _objPlayer for the caller to pick up. Chemistry builds on that
 * lookup, so it can block too, while the rating helpers work on a record the caller already has.
 * PlayerRating stores player and position first, then checks them against the natural positions.
 * The callback overload, career and firing go to the asynchronous requests.
 */
#include "team/repositories/player_repository.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>

#include "app_core/app.h"
#include "app_core/configs/players.h"
#include "app_core/utilities/json_helper.h"
#include "game_order/repositories/game_order_repository.h"
#include "season/repositories/game_simulation_repository.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "team/repositories/player_filled.h"
#include "team/repositories/player_requests.h"

namespace repositories::team {
namespace {

using core::utilities::JsonHelper;
using core::utilities::Parse;
using engine::json::Node;
using players::PlayerFilled;

// Returned by reference when a player has no positions, so it must outlive every caller and stay
// empty.
const std::vector<std::int32_t> kNoPositions;

const std::vector<std::int32_t>& NaturalOf(const PlayerRepository::ObjPlayer& player) {
  return player.PlayerPositions ? player.PlayerPositions->Positions : kNoPositions;
}

}  // namespace

std::optional<PlayerRepository::ObjPlayer> PlayerRepository::GetPlayer(std::int32_t playerId,
                                                                       bool forceFromServer) {
  std::optional<ObjPlayer> record;
  if (!forceFromServer) {
    const Node entry = GetPlayerData(playerId);
    if (entry) {
      try {
        record = PlayerFilled::FillPlayerData(entry);
      } catch (const std::exception&) {
        record.reset();  // an entry the reader rejects: the server's copy instead
      }
    }
  }
  // Blocks the calling thread. Whatever left no record above ends here, so a result of none means
  // that the fetch failed as well.
  if (!record) record = GetPlayerFromServer(playerId);
  // Done after both paths, so a record from either source carries the position text; without
  // PlayerPositions the text stays as the reader left it.
  if (record && record->PlayerPositions) {
    record->PlayerCharacteristics.Positions =
        PlayerFilled::PlayerPosition(*record->PlayerPositions);
  }
  return record;
}

void PlayerRepository::GetPlayer(std::int32_t playerId,
                                 std::function<void(const ObjPlayer&)> callback) {
  // The roster is not consulted here: even a player of the team costs a request.
  ObjPostPlayer body;
  body.PlayersId = playerId;
  players::helpers::Player::Instance().Get(body, std::move(callback));
}

Node PlayerRepository::GetPlayerData(std::int32_t playerId) {
  const Node& roster = core::App::Roster;
  Node found;
  if (!roster || !roster->IsArray()) return found;
  // The loop runs to the end instead of stopping at the first match, which is what lets the last
  // of several entries with one id win.
  for (const Node& entry : roster->Elements()) {
    const Node id = JsonHelper::GetData(entry, "players_id");
    if (!id) continue;
    // An integer reads back as itself through its text; only texts need the parse.
    const bool match = id->GetKind() == engine::json::Kind::Int32
                           ? id->AsInt32() == playerId
                           : Parse::IntParseFast(JsonHelper::GetString(id, "")) == playerId;
    if (match) found = entry;
  }
  return found;
}

std::optional<PlayerRepository::ObjPlayer> PlayerRepository::GetPlayerFromServer(
    std::int32_t playerId) {
  ObjPostPlayer body;
  body.PlayersId = playerId;
  // Emptied first because a failed fetch does not write the member; otherwise the player of an
  // earlier call would be returned for this id.
  _objPlayer.reset();
  GetPlayerFromServer(body);
  return _objPlayer;
}

void PlayerRepository::GetPlayerFromServer(const ObjPostPlayer& body) {
  // A record that does not read is a failure of the fetch, handled as one.
  auto call = ServerConexion::ServerDataRepository::Make<regularSeason::GameResultServerData>();
  call->SetUrlName(configs::Urls::Player());
  call->SetForm(body.GetWwwForm());
  call->SetCallDefaultRequestKo(true);
  // The reader stores the record itself and returns an empty function, as there is no callback to
  // run afterwards. A record that does not read raises before the assignment, so _objPlayer is
  // left untouched.
  call->SetReader([this](const Node& answer) {
    RequestGetPlayerOk(answer);
    return std::function<void()>();
  });
  call->PostToServerGetJsonSync();
}

void PlayerRepository::RequestGetPlayerOk(const Node& answer) {
  _objPlayer = PlayerFilled::FillPlayerData(JsonHelper::GetData(answer, "result"));
}

bool PlayerRepository::IsPlayerInMyTeam(std::int32_t playerId) {
  // Needs only the entry, not a readable record, so no request is ever sent.
  return static_cast<bool>(GetPlayerData(playerId));
}

bool PlayerRepository::IsPlayerInjured(const ObjPlayer& player) {
  return player.Condition && player.Condition->Injuries.Quantity > 0;
}

bool PlayerRepository::HasPosition(const ObjPlayer& player, int position) {
  const auto& natural = NaturalOf(player);
  return std::find(natural.begin(), natural.end(), position) != natural.end();
}

std::int32_t PlayerRepository::GetPlayerGeneralRating(const ObjPlayer& player) {
  return player.PlayerAbilities.General;
}

std::int32_t PlayerRepository::GetPlayerRatingForThisPosition(const ObjPlayer& player, int slot) {
  return PlayerRating::Instance().GetPlayerRatingForPosition(player, slot);
}

std::optional<std::int32_t> PlayerRepository::GetPlayerChemistryNumBase(std::int32_t playerId) {
  const auto player = GetPlayer(playerId, false);
  if (!player) return std::nullopt;
  return player->PlayerCharacteristics.TeamSpirit;
}

std::optional<std::int32_t> PlayerRepository::GetPlayerChemistry(std::int32_t playerId) {
  const auto base = GetPlayerChemistryNumBase(playerId);
  if (!base) return std::nullopt;
  // A team spirit of 7 gives 80, and 0 still gives 10.
  return *base * 10 + 10;
}

std::string PlayerRepository::ShortName(std::string_view name) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  // For " Ab  Cd Ef" the words are Ab, Cd and Ef, and the result is "A. Cd". Trailing blanks bring
  // at to the end, where end > at fails, so no empty word is stored and words[0] has a first byte
  // to take below.
  while (at < name.size()) {
    while (at < name.size() && name[at] == ' ') ++at;
    std::size_t end = name.find(' ', at);
    if (end == std::string_view::npos) end = name.size();
    if (end > at) words.push_back(name.substr(at, end - at));
    at = end;
  }
  if (words.size() < 2) return std::string(name);
  // The first character, whole even when it takes several bytes.
  std::size_t first = 1;
  // UTF-8 continuation bytes have the form 10xxxxxx, so the character ends before the next byte of
  // another form; a two-byte letter gives first = 2.
  while (first < words[0].size() && (static_cast<unsigned char>(words[0][first]) & 0xC0) == 0x80)
    ++first;
  return std::string(words[0].substr(0, first)) + ". " + std::string(words[1]);
}

std::string PlayerRepository::GetShortStringToDisplay(std::string_view name) {
  if (CharacterCount(name) <= static_cast<std::size_t>(configs::Players::MaxNumOfCharacters)) {
    return std::string(name);
  }
  // The limit decides when to shorten and does not cap the result: a single long word comes back
  // whole.
  return ShortName(name);
}

std::size_t PlayerRepository::CharacterCount(std::string_view text) {
  std::size_t count = 0;
  // Adds 1 for each byte that starts a character; a two-byte letter counts once.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

std::vector<std::pair<std::string, std::int32_t>> PlayerRepository::GetPlayerSkillsOrdered(
    const players::objects::ObjPlayerAbilities& a) {
  std::vector<std::pair<std::string, std::int32_t>> skills{
      {"inside", a.Inside},   {"outside", a.Outside}, {"handle", a.Handle},
      {"defense", a.Defense}, {"rebound", a.Rebound}, {"potential", a.Potential}};
  // Sorting upwards and then reversing also reverses ties: with inside and outside both at 60,
  // outside comes first. A plain descending stable sort would keep inside first.
  std::stable_sort(skills.begin(), skills.end(),
                   [](const auto& x, const auto& y) { return x.second < y.second; });
  std::reverse(skills.begin(), skills.end());
  return skills;
}

std::string PlayerRepository::PlayerPosition(
    const players::objects::ObjPlayerPositions& positions) {
  return PlayerFilled::PlayerPosition(positions);
}

float PlayerRepository::Efficiency3PShoot(const ObjPlayer& player) {
  const float made = player.PlayerStats.Fg3Pm;
  if (made <= 0) return 0;
  // 11 made of 40 tried is 27.5 %, which gives 50; a share of 55 % gives 100, and a better one
  // goes above 100.
  return ((made * 100.0f) / player.PlayerStats.Fg3Pa) * 100.0f / 55.0f;
}

void PlayerRepository::Career(std::int32_t playerId,
                              std::function<void(const ObjPlayerCareer&)> callback) {
  ServerConexion::request::posts::ObjPostPlayerCareer body;
  body.PlayersId = playerId;
  // The PlayerCareer object is a temporary, gone before the answer comes. That works because the
  // request holds its own copy of the callback and nothing of the object.
  players::PlayerCareer().GetCareer(body, std::move(callback));
}

void PlayerRepository::Fire(const ObjPostFirePlayer& body, std::function<void()> callback) {
  players::FirePlayer::Instance().Fire(body, std::move(callback));
}

std::int32_t PlayerRating::GetPlayerRatingForPosition(const ObjPlayer& player, int slot) {
  // Stored first because the position checks read these members, not the arguments. The instance
  // is shared, so each call replaces the player and position of the one before.
  _objPlayer = player;
  _position = gameOrder::GameOrderRepository::GetPositionToRate(slot);
  const std::int32_t general = player.PlayerAbilities.General;
  // Tested before the neighbour check because a position can pass both: a player natural at 2 and
  // 3 gets the full General at 3.
  if (IsPrimaryPosition()) return general;
  const std::int64_t factor =
      IsContiguousPosition() ? configs::Players::ContinuosPosition : configs::Players::FarPosition;
  // General 75 gives 5250 / 100 = 52 next to a natural position and 1875 / 100 = 18 far from one;
  // the fraction is cut.
  return static_cast<std::int32_t>(std::llabs(static_cast<std::int64_t>(general) * factor / 100));
}

std::int32_t PlayerRating::GetPlayerGenralRating(const ObjPlayer& player) {
  return player.PlayerAbilities.General;
}

std::int32_t PlayerRating::GetGeneralRating(const ObjPlayer& player) {
  return player.PlayerAbilities.General;
}

const std::vector<std::int32_t>& PlayerRating::Natural() const {
  // Before the first rating there is no player, so the list is empty and no position counts as
  // natural.
  return _objPlayer ? NaturalOf(*_objPlayer) : kNoPositions;
}

bool PlayerRating::IsPrimaryPosition() {
  return CheckPosition(_position);
}

bool PlayerRating::IsContiguousPosition() {
  // Works in one direction only: with 2 as the sole natural position, 3 passes and 1 does not.
  return CheckPosition(_position - 1);
}

bool PlayerRating::IsFarPosition() {
  return !IsPrimaryPosition() && !IsContiguousPosition();
}

bool PlayerRating::CheckPosition(int position) {
  const auto& natural = Natural();
  return std::find(natural.begin(), natural.end(), position) != natural.end();
}

}  // namespace repositories::team
