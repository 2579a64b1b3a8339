#include "team/repositories/player_repository.h"

#include <vector>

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

}  // namespace repositories::team
