#include "team/repositories/player_filled.h"

#include "game_order/repositories/game_repository.h"

namespace repositories::players {

std::string PlayerFilled::PlayerPosition(const objects::ObjPlayerPositions& positions) {
  std::string text;
  for (std::int32_t position : positions.Positions) {
    AddPositionToString(text, gameOrder::GameRepository::Instance().GetPositionText(position));
  }
  return text;
}

void PlayerFilled::AddPositionToString(std::string& text, std::string_view position) {
  if (!text.empty()) text.insert(0, "/");
  text.insert(0, position);
}

}  // namespace repositories::players
