#include "team/repositories/player_repository.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app_core/configs/players.h"

namespace repositories::team {

std::string PlayerRepository::ShortName(std::string_view name) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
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
  while (first < words[0].size() && (static_cast<unsigned char>(words[0][first]) & 0xC0) == 0x80)
    ++first;
  return std::string(words[0].substr(0, first)) + ". " + std::string(words[1]);
}

std::string PlayerRepository::GetShortStringToDisplay(std::string_view name) {
  if (CharacterCount(name) <= static_cast<std::size_t>(configs::Players::MaxNumOfCharacters)) {
    return std::string(name);
  }
  return ShortName(name);
}

std::size_t PlayerRepository::CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

std::int32_t PlayerRepository::GetPlayerGeneralRating(const ObjPlayer& player) {
  return player.PlayerAbilities.General;
}

std::int32_t PlayerRepository::GetPlayerRatingForThisPosition(const ObjPlayer& player, int slot) {
  const int position =
      slot >= configs::Players::Starters ? slot - configs::Players::Starters : slot;
  const std::int32_t general = player.PlayerAbilities.General;
  const std::vector<std::int32_t> none;
  const std::vector<std::int32_t>& natural =
      player.PlayerPositions ? player.PlayerPositions->Positions : none;
  if (std::find(natural.begin(), natural.end(), position) != natural.end()) return general;
  const bool contiguous = std::find(natural.begin(), natural.end(), position - 1) != natural.end();
  const std::int64_t factor =
      contiguous ? configs::Players::ContinuosPosition : configs::Players::FarPosition;
  return static_cast<std::int32_t>(std::llabs(static_cast<std::int64_t>(general) * factor / 100));
}

}  // namespace repositories::team
