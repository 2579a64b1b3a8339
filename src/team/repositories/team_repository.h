#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app_core/repository_base.h"

namespace repositories::team {

// The club's own team information (App::TeamInfo, the answer of /v1/user/teamInfo). Every read
// goes through Instance, which reloads the slot with a blocking request when it is empty. A
// member that is missing from the answer raises MissingValueException; a JSON null reads as 0
// or the empty text.
class TeamRepository : public RepositoryBase<TeamRepository> {
 public:
  TeamRepository() { DependsOn({"TeamInfo"}); }

  std::string GetTeamName();
  // The name as it is when it has at most configs::Team::MaxNumOfCharacters characters, else
  // its short form.
  std::string GetShortTeamName(std::string_view name);
  std::int32_t GetTeamId();
  float GetTeamLevel();
};

}  // namespace repositories::team
