/*
 * Turns the bundled tutorial texts into game records by running them through the challenge and
 * market readers. A battle number picks an enum value, Path maps that to a resource path, Read
 * loads and parses the text, and a filler builds the record. PreparedMarketList goes further and
 * rewrites the front entry of the sorted market list. Nothing is kept between calls, so they can
 * come in any order.
 */
#include "tutorial/repositories/canned_answers.h"

#include <algorithm>
#include <string>

#include "app_core/exceptions/exceptions.h"
#include "challenges/repositories/challenge_match_repository.h"
#include "engine/resource/resources.h"
#include "market/repositories/player_market_filled.h"
#include "market/repositories/players_market_repository.h"
#include "team/repositories/player_filled.h"

namespace repositories::tutorial {

namespace {

using playersMarket::objects::ObjPlayersMarket;

// Only 2 selects the second battle; any other number, 0 or 3 included, reads the first and raises
// nothing.
CannedAnswers::Text ConfigurationText(int battle) {
  return battle == 2 ? CannedAnswers::Text::Battle2Configuration
                     : CannedAnswers::Text::Battle1Configuration;
}

CannedAnswers::Text ResultText(int battle) {
  return battle == 2 ? CannedAnswers::Text::Battle2Result : CannedAnswers::Text::Battle1Result;
}

// A player without positions counts as 0, so it sorts level with players whose first position is
// 0.
std::int32_t FirstPosition(const ObjPlayersMarket& entry) {
  const auto& positions = entry.ObjPlayer.PlayerPositions;
  if (!positions || positions->Positions.empty()) return 0;
  return positions->Positions.front();
}

}  // namespace

std::string_view CannedAnswers::Path(Text text) {
  switch (text) {
    case Text::Battle1Configuration:
      return "tutorial/battle1Configuration";
    case Text::Battle1Result:
      return "tutorial/battle1Result";
    case Text::MarketList:
      return "tutorial/marketList";
    case Text::Battle2Configuration:
      return "tutorial/battle2Configuration";
    case Text::Battle2Result:
      return "tutorial/battle2Result";
  }
  // Reached only by a value outside the enum. With no default case, a compiler can warn when a new
  // enumerator has no path.
  return "";
}

engine::json::Node CannedAnswers::Read(Text text) {
  const std::string path(Path(text));
  const auto body = engine::Resources::ReadText(path, ".json");
  if (!body) throw core::exceptions::MissingValueException("no canned answer " + path);
  auto parsed = engine::json::Parse(*body);
  if (parsed.error || !parsed.value)
    throw core::exceptions::MissingValueException("canned answer " + path + " is not JSON");
  return parsed.value;
}

challenges::objects::ObjChallengeConfig CannedAnswers::Configuration(int battle) {
  return challenges::ChallengeMatchConfigRepository::FillMatchConfig(
      Read(ConfigurationText(battle)));
}

challenges::objects::ObjChallengeSimulated CannedAnswers::Result(int battle) {
  return challenges::SimulateChallengeRepository::FillMatchSimulated(Read(ResultText(battle)));
}

std::vector<ObjPlayersMarket> CannedAnswers::MarketList() {
  return playersMarket::PlayerMarketFilled::GetObjectsList(Read(Text::MarketList));
}

void CannedAnswers::FreeOfGems(ObjPlayersMarket& entry) {
  entry.Gems = 0;
  if (entry.ObjPlayer.SellingInfo) entry.ObjPlayer.SellingInfo->InitialGems = 0;
}

std::vector<ObjPlayersMarket> CannedAnswers::PreparedMarketList(
    const playersMarket::objects::ObjMarketConfig& config) {
  std::vector<ObjPlayersMarket> list = MarketList();
  // First positions 2, 0, 2, 0 come out as entries 1, 3, 0, 2 of the canned list.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return FirstPosition(a) < FirstPosition(b);
  });
  // front() on an empty vector is undefined, so an empty list goes back as it is.
  if (list.empty()) return list;
  ObjPlayersMarket& first = list.front();
  FreeOfGems(first);
  first.RemainingTime = PreparedRemainingTime;
  auto& player = first.ObjPlayer;
  // Created only when absent, so selling data read from the list keeps its other fields.
  if (!player.SellingInfo) player.SellingInfo.emplace();
  player.SellingInfo->TransferSecsToEnd = PreparedRemainingTime;
  player.PlayerCharacteristics.Name = std::string(PreparedName);
  auto ability = [&config](std::int32_t percent) {
    return playersMarket::PlayersMarketRepository::GetAbilityFromPercent(percent, config);
  };
  auto& abilities = player.PlayerAbilities;
  abilities.Defense = ability(PreparedDefensePercent);
  abilities.Rebound = ability(PreparedReboundPercent);
  abilities.Handle = ability(PreparedHandlePercent);
  abilities.Inside = ability(PreparedInsidePercent);
  abilities.Outside = ability(PreparedOutsidePercent);
  // Taken from the configuration, not from the five abilities above: a MaxRating of 100 and a
  // StarValue of 10 give 120.
  abilities.General = config.MaxRating + 2 * config.StarValue;
  // Replaces the positions the sort has already used, so the entry stays in front. The
  // characteristics' positions are derived from the new value and must be set after it.
  player.PlayerPositions.emplace();
  player.PlayerPositions->Positions = {0};
  player.PlayerCharacteristics.Positions =
      players::PlayerFilled::PlayerPosition(*player.PlayerPositions);
  return list;
}

}  // namespace repositories::tutorial
