/*
 * Turns a player's JSON object into an ObjPlayer record. FillPlayerData hands the same node to one
 * reader per sub-record, then builds the position text from the positions just read. The readers
 * also work alone on a suitable node, and they differ in how they treat a missing or null member:
 * a default, none or an exception. Position texts, height and weight are put into the user's
 * language or units while reading, so a record keeps the language it was read in. The state kept
 * here between calls is PositionText's cache.
 */
#include "team/repositories/player_filled.h"

#include <array>
#include <cmath>
#include <exception>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/language/language.h"
#include "app_core/utilities/json_helper.h"
#include "game_order/repositories/game_repository.h"
#include "training/repositories/training_filler.h"

namespace repositories::players {

using core::utilities::JsonHelper;
using core::utilities::Parse;

namespace {

bool IsSpanish() {
  return core::Language::Language::Instance().GetUserLanguage() == "es";
}

// A number that the key must carry; a JSON null reads 0.
float RequireStat(const PlayerFilled::Node& object, std::string_view key) {
  const PlayerFilled::Node value = JsonHelper::GetData(object, key);
  if (value) return JsonHelper::GetFloat(value, 0);
  // GetData gives nothing for an absent key and for a null alike, so this second look-up tells
  // them apart: absent raises, null falls through to 0.
  if (!JsonHelper::JsonDataContainsKey(object, key))
    throw core::exceptions::MissingValueException("no \"" + std::string(key) + "\"");
  return 0;
}

// The member and whether the object has it (a JSON null counts), with one look-up when it has a
// value.
bool Member(const PlayerFilled::Node& object, std::string_view key, PlayerFilled::Node& value) {
  // A null member returns true with `value` empty; callers that go on reading from it get
  // defaults.
  value = JsonHelper::GetData(object, key);
  return value || JsonHelper::JsonDataContainsKey(object, key);
}

// The position texts of the user's language, translated once per table and language: every
// player of a list asks for the same ten.
std::string PositionText(int position) {
  // Shared by all calls without a lock, so calls must not overlap on different threads.
  static const engine::json::Value* table = nullptr;
  static std::string language;
  static std::array<std::optional<std::string>, 10> texts;
  // The table is recognised by its address and the language by its text; a change in either
  // empties all ten slots, so a text of the former language isn't returned.
  if (table != core::App::Languages.get() || language != core::App::UserLanguage) {
    texts = {};
    table = core::App::Languages.get();
    language = core::App::UserLanguage;
  }
  // Positions outside 0 to 9 have no slot; they go straight to the repository and are not cached.
  if (position < 0 || position >= static_cast<int>(texts.size()))
    return gameOrder::GameRepository::Instance().GetPositionText(position);
  auto& text = texts[static_cast<std::size_t>(position)];
  // An empty optional means "not asked yet", so even an empty translation is looked up once.
  if (!text) text = gameOrder::GameRepository::Instance().GetPositionText(position);
  return *text;
}

}  // namespace

PlayerFilled::ObjPlayer PlayerFilled::FillPlayerData(const Node& player) {
  // Checked before any reader runs: they fall back to defaults, and a missing player could pass
  // for one full of zeros.
  if (!player || !player->IsObject())
    throw core::exceptions::MissingValueException("FillPlayerData: no player object");
  ObjPlayer record;
  record.PlayersId = JsonHelper::GetInt(player, "players_id", 0);
  record.PlayerOwner = GetTeamInfo(player);
  record.PlayerStats = GetPlayerStatsObj(player);
  record.PlayerPositions = GetPlayerPositions(player);
  record.PlayerAbilities = GetPlayerAbilitiesObj(player);
  record.PlayerCharacteristics = GetPlayerCharacteristics(player);
  record.PlayerTrainings = gym::TrainingFiller::FillObject(player);
  record.SellingInfo = AdapterSelling(player);
  record.Condition = GetPlayerConditions(player);
  // The record type allows none, but the text below needs the list, so none raises here. An empty
  // list passes and gives an empty text.
  if (!record.PlayerPositions)
    throw core::exceptions::MissingValueException("FillPlayerData: no \"positions\" for player " +
                                                  std::to_string(record.PlayersId));
  // Filled in last, because GetPlayerCharacteristics leaves it empty and has no access to the
  // positions read.
  record.PlayerCharacteristics.Positions = PlayerPosition(*record.PlayerPositions);
  return record;
}

objects::ObjPlayerStats PlayerFilled::GetPlayerStatsObj(const Node& object) {
  objects::ObjPlayerStats s;
  s.PlayersId = JsonHelper::GetInt(object, "players_id", 0);
  s.Fatigue = JsonHelper::GetInt(object, "fatigue", 0);
  s.Mins = JsonHelper::GetFloat(object, "mins", 0);
  s.PlusMinus = JsonHelper::GetFloat(object, "plusMinus", 0);
  s.Ppp = JsonHelper::GetFloat(object, "ppp", 0);
  s.Fga = JsonHelper::GetFloat(object, "fga", 0);
  s.Fgm = JsonHelper::GetFloat(object, "fgm", 0);
  s.Fgper = JsonHelper::GetFloat(object, "fgper", 0);
  // The three-point figures have two spellings and, unlike the figures around them, no default:
  // without "fg3pm", a "3pm" of 2.5 gives 2.5, but with both absent the whole read fails.
  s.Fg3Pm = GetStatWithAlternative(object, "fg3pm", "3pm");
  s.Fg3Pa = GetStatWithAlternative(object, "fg3pa", "3pa");
  s.Fg3Pper = GetStatWithAlternative(object, "fg3pper", "3pper");
  s.Ftm = JsonHelper::GetFloat(object, "ftm", 0);
  s.Fta = JsonHelper::GetFloat(object, "fta", 0);
  s.Ftper = JsonHelper::GetFloat(object, "ftper", 0);
  s.Ofreb = JsonHelper::GetFloat(object, "ofreb", 0);
  s.Defreb = JsonHelper::GetFloat(object, "defreb", 0);
  s.Reb = JsonHelper::GetFloat(object, "reb", 0);
  s.Ast = JsonHelper::GetFloat(object, "ast", 0);
  s.Stl = JsonHelper::GetFloat(object, "stl", 0);
  s.Blk = JsonHelper::GetFloat(object, "blk", 0);
  s.Tov = JsonHelper::GetFloat(object, "tov", 0);
  s.Pf = JsonHelper::GetFloat(object, "pf", 0);
  return s;
}

float PlayerFilled::GetStatWithAlternative(const Node& object, std::string_view key,
                                           std::string_view otherKey) {
  // The second key is tried when the first is absent or its value can't be read. A null under the
  // first key counts as 0, so the second is then not looked at. A failure of the second goes on to
  // the caller.
  try {
    return RequireStat(object, key);
  } catch (const core::exceptions::ExceptionBase&) {
    return RequireStat(object, otherKey);
  }
}

std::optional<objects::ObjPlayerOwner> PlayerFilled::GetTeamInfo(const Node& player) {
  Node team;
  // A null "team" is not none: it gives an owner with id 0 and an empty name.
  if (!Member(player, "team", team)) return std::nullopt;
  objects::ObjPlayerOwner owner;
  owner.TeamId = JsonHelper::GetInt(team, "teamId", 0);
  owner.TeamName = JsonHelper::GetStrings(team, "teamName", {});
  return owner;
}

std::optional<objects::ObjPlayerPositions> PlayerFilled::GetPlayerPositions(const Node& player) {
  const Node list = JsonHelper::GetData(player, "positions");
  // Missing and null both give none here, since GetData alone doesn't tell them apart;
  // FillPlayerData turns that into an exception.
  if (!list) return std::nullopt;
  if (!list->IsArray())
    throw core::exceptions::InvalidConversionException("\"positions\" is not a list");
  objects::ObjPlayerPositions positions;
  positions.Positions.reserve(list->Count());
  for (const Node& position : list->Elements())
    positions.Positions.push_back(JsonHelper::GetInt(position, 0));
  return positions;
}

// The abilities lie directly in the player object, so this takes the player node itself, not a
// member of it.
objects::ObjPlayerAbilities PlayerFilled::GetPlayerAbilitiesObj(const Node& player) {
  objects::ObjPlayerAbilities a;
  a.PlayersId = JsonHelper::GetInt(player, "players_id", 0);
  a.Inside = JsonHelper::GetInt(player, "inside", 0);
  a.Outside = JsonHelper::GetInt(player, "outside", 0);
  a.Handle = JsonHelper::GetInt(player, "handle", 0);
  a.Defense = JsonHelper::GetInt(player, "defense", 0);
  a.Rebound = JsonHelper::GetInt(player, "rebound", 0);
  a.Potential = JsonHelper::GetInt(player, "potential", 0);
  a.Stamina = JsonHelper::GetInt(player, "stamina", 0);
  a.General = JsonHelper::GetInt(player, "general", 0);
  return a;
}

objects::ObjPlayercCharacteristics PlayerFilled::GetPlayerCharacteristics(const Node& player) {
  objects::ObjPlayercCharacteristics c;
  c.PlayersId = JsonHelper::GetInt(player, "players_id", 0);
  c.Name = JsonHelper::GetStrings(player, "name", {});
  c.Age = JsonHelper::GetInt(player, "age", 0);
  // Height and weight are stored as finished display texts; the values as sent are not kept.
  c.Height = ToHeightFormat(JsonHelper::GetStrings(player, "height", {}));
  c.Weight = ToWeightFormat(JsonHelper::GetStrings(player, "weight", {}));
  c.Skin = JsonHelper::GetStrings(player, "skin", {});
  c.Tshirt = JsonHelper::GetStrings(player, "tshirt", {});
  c.Beard = JsonHelper::GetInt(player, "beard", 0);
  c.Mouth = JsonHelper::GetInt(player, "mouth", 0);
  c.Eyes = JsonHelper::GetInt(player, "eyes", 0);
  c.Hair = JsonHelper::GetInt(player, "hair", 0);
  c.Loyalty = JsonHelper::GetInt(player, "loyalty", 0);
  c.Honesty = JsonHelper::GetInt(player, "honesty", 0);
  c.TeamSpirit = JsonHelper::GetInt(player, "team_spirit", 0);
  c.Agreeability = JsonHelper::GetInt(player, "agreeability", 0);
  return c;
}

std::optional<PlayerFilled::ObjSelling> PlayerFilled::AdapterSelling(const Node& player) {
  Node selling;
  if (!Member(player, "selling", selling)) return std::nullopt;
  return GetPlayerSellingInfo(selling);
}

PlayerFilled::ObjSelling PlayerFilled::GetPlayerSellingInfo(const Node& selling) {
  ObjSelling s;
  s.TransferId = JsonHelper::GetInt(selling, "transfer_id", 0);
  s.TransferSecsToEnd = JsonHelper::GetInt(selling, "transfer_date_end", 0);
  s.TransferListType = JsonHelper::GetStrings(selling, "transfer_list_type", {});
  s.InitialCoins = JsonHelper::GetInt(selling, "initial_coins", 0);
  // The key says ingots where the record says gems; the number is taken over unchanged.
  s.InitialGems = JsonHelper::GetInt(selling, "initial_ingots", 0);
  s.ActiveOffer = JsonHelper::GetInt(selling, "active_offer", 0);
  s.TeamWithActiveOffer = JsonHelper::GetStrings(selling, "team_with_active_offer", {});
  s.TeamIdWithActiveOffer = JsonHelper::GetInt(selling, "team_id_with_active_offer", 0);
  return s;
}

std::optional<PlayerFilled::ObjPlayerConditions> PlayerFilled::GetPlayerConditions(
    const Node& player) {
  Node conditions;
  if (!Member(player, "conditions", conditions)) return std::nullopt;
  return GetConditions(conditions);
}

std::optional<PlayerFilled::ObjPlayerConditions> PlayerFilled::GetConditions(
    const Node& conditions) {
  // A null "conditions" arrives as an empty node and gives none, whereas a null "team" or
  // "selling" gives a record of defaults.
  if (!conditions || !conditions->IsObject()) return std::nullopt;
  Node injuries, morales, rests;
  // All three members must be present, though each may be null, which reads as defaults.
  if (!Member(conditions, "injuries", injuries) || !Member(conditions, "morales", morales) ||
      !Member(conditions, "rests", rests))
    return std::nullopt;
  // One unreadable value drops the whole conditions record but not the player; the other
  // sub-record readers here let such exceptions through.
  try {
    ObjPlayerConditions record;
    record.Injuries = GetCondition(injuries);
    record.Morales = GetCondition(morales);
    record.Rests = GetCondition(rests);
    return record;
  } catch (const core::exceptions::ExceptionBase&) {
    return std::nullopt;
  }
}

PlayerFilled::ObjCondition PlayerFilled::GetCondition(const Node& condition) {
  ObjCondition c;
  c.Quantity = JsonHelper::GetInt(condition, "quantity", 0);
  c.ItemEffect = JsonHelper::GetFloat(condition, "itemEffect", 0);
  c.StrikeItemsToComplete = JsonHelper::GetInt(condition, "strikeItemsToComplete", 0);
  return c;
}

std::string PlayerFilled::PlayerPosition(const objects::ObjPlayerPositions& positions) {
  std::string text;
  for (std::int32_t position : positions.Positions) {
    // Each text goes in front of the earlier ones: A, B, C grows as "A", "B/A", "C/B/A".
    AddPositionToString(text, PositionText(position));
  }
  return text;
}

void PlayerFilled::AddPositionToString(std::string& text, std::string_view position) {
  // Both inserts are at index 0, so the slash must go in first: "PG" becomes "/PG", then "SG/PG".
  if (!text.empty()) text.insert(0, "/");
  text.insert(0, position);
}

std::string PlayerFilled::ToHeightFormat(std::string_view height) {
  if (!IsSpanish()) return std::string(height);
  const std::size_t apostrophe = height.find('\'');
  if (apostrophe == std::string_view::npos) return "-";
  // Only the first two parts count, as a split at every apostrophe would give.
  std::string_view feet = height.substr(0, apostrophe);
  std::string_view rest = height.substr(apostrophe + 1);
  // Without a second apostrophe find gives npos, and substr then keeps the whole rest.
  rest = rest.substr(0, rest.find('\''));
  std::string inches;
  // The inch mark is dropped so that digits alone reach the parser: 7" becomes 7.
  for (char c : rest)
    if (c != '"') inches += c;
  // For 6'7" this is 6 * 30.48 + 7 * 2.54 = 200.66, which the floor below cuts to "200cm".
  const double cm = Parse::IntParseFast(feet) * 30.48 + Parse::IntParseFast(inches) * 2.54;
  return std::to_string(static_cast<long long>(std::floor(cm))) + "cm";
}

std::string PlayerFilled::ToWeightFormat(std::string_view weight) {
  // Parsed for both units, so unlike the height the pounds text is rebuilt from the number: "220"
  // gives "220lbs".
  const std::int32_t pounds = Parse::IntParseFast(weight);
  if (!IsSpanish()) return std::to_string(pounds) + "lbs";
  // Cut down, not rounded: 220 pounds are 99.79 kilograms and give "99kg".
  return std::to_string(static_cast<long long>(std::floor(pounds * 0.45359237))) + "kg";
}

}  // namespace repositories::players
