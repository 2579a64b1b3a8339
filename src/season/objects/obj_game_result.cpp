/*
 * Finds a game summary's integer field by name, walking the declared field list instead of keeping
 * a separate table of names.
 */
#include "season/objects/obj_game_result.h"

#include <type_traits>

namespace repositories::regularSeason::objects {

std::int32_t ObjGameSumary::GetIntByName(std::string_view name) const {
  std::int32_t found = 0;
  VisitFields([&](std::string_view field, const auto& value) {
    // Decided at compile time, since the string and vector fields could not be assigned to found.
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::int32_t>) {
      if (field == name) found = value;
    }
  });
  return found;
}

}  // namespace repositories::regularSeason::objects
