#pragma once

#include <string>
#include <string_view>

namespace repositories::team {

class PlayerRepository {
 public:
  // "First Second ..." gives "F. Second"; a name of fewer than two words stays as it is.
  static std::string ShortName(std::string_view name);
};

}  // namespace repositories::team
