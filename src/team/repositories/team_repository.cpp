#include "team/repositories/team_repository.h"

#include "app_core/app.h"
#include "app_core/configs/team.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/language/lang_token_manager.h"
#include "app_core/utilities/json_helper.h"
#include "team/repositories/player_repository.h"

namespace repositories::team {
namespace {

using core::utilities::JsonHelper;

// The member's value (empty for a JSON null); raises when the member is not there at all.
engine::json::Node Required(std::string_view key) {
  if (!JsonHelper::JsonDataContainsKey(core::App::TeamInfo, key)) {
    throw core::exceptions::MissingValueException("team information has no \"" + std::string(key) +
                                                  "\"");
  }
  return JsonHelper::GetData(core::App::TeamInfo, key);
}

// The texts' team-name token reads the club's name from here.
[[maybe_unused]] const bool teamNameRegistered = [] {
  core::Language::LangTokenManager::SetTeamNameSource(
      [] { return TeamRepository::Instance().GetTeamName(); });
  return true;
}();

}  // namespace

std::string TeamRepository::GetTeamName() {
  return JsonHelper::GetString(Required("teamName"), "");
}

std::string TeamRepository::GetShortTeamName(std::string_view name) {
  if (PlayerRepository::CharacterCount(name) <=
      static_cast<std::size_t>(configs::Team::MaxNumOfCharacters))
    return std::string(name);
  return PlayerRepository::ShortName(name);
}

std::int32_t TeamRepository::GetTeamId() {
  return JsonHelper::GetInt(Required("teamId"), 0);
}

float TeamRepository::GetTeamLevel() {
  return JsonHelper::GetFloat(Required("userGeneralLevel"), 0);
}

}  // namespace repositories::team
