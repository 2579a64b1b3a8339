#pragma once

#include <string>
#include <string_view>

#include "team/objects/obj_player.h"

namespace repositories::players {

// The reader of player objects; the team feature completes it.
class PlayerFilled {
 public:
  // The translated texts of the positions, last to first, joined by "/" ([0, 1] gives
  // "SG/PG"); an empty set gives the empty text.
  static std::string PlayerPosition(const objects::ObjPlayerPositions& positions);
  // One step of it: `position` goes in front, with "/" when `text` already holds one.
  static void AddPositionToString(std::string& text, std::string_view position);
};

}  // namespace repositories::players
