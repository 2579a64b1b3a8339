#include "game_order/repositories/game_repository.h"

#include "app_core/exceptions/exceptions.h"
#include "app_core/language/language.h"

namespace repositories::gameOrder {

std::string GameRepository::GetPositionText(int position) {
  for (const auto& [key, slot] : LineuUpPositions)
    if (slot == position) return core::Language::Language::Instance().GetTranslate(key, true);
  throw core::exceptions::MissingValueException("no position text for slot " +
                                                std::to_string(position));
}

configs::Rgba8 GameRepository::GetPositionPositionBgColor(int position) {
  for (const auto& [number, color] : LineuUpPositionsBgColor)
    if (number == position) return color;
  throw core::exceptions::MissingValueException("no colour for position " +
                                                std::to_string(position));
}

configs::Rgba8 GameRepository::GetPositionPositionBgColor(std::span<const int> positions) {
  if (positions.empty())
    throw core::exceptions::MissingValueException("a player without positions");
  return GetPositionPositionBgColor(positions.back());
}

}  // namespace repositories::gameOrder
