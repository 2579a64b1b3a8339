/*
 * Serves look-ups over the fixed line-up tables by scanning each from its first entry, and reads
 * two push values from the current settings on every call. The text look-up goes by slot number,
 * while colours and name keys go by position number.
 */
#include "game_order/repositories/game_repository.h"

#include "app_core/configs/setting_keys.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/language/language.h"
#include "engine/platform/settings.h"

namespace repositories::gameOrder {

std::string GameRepository::PushlaneApplicationCode() {
  return engine::platform::Settings::Current().Get(configs::SettingKeys::PushAppCode);
}

std::string GameRepository::PushlaneGcmProjectNumber() {
  return engine::platform::Settings::Current().Get(configs::SettingKeys::PushSenderNumber);
}

// The table covers starters and bench alike, so slot 7 gives the text of "positionSf", the same as
// slot 2.
std::string GameRepository::GetPositionText(int position) {
  for (const auto& [key, slot] : LineuUpPositions)
    if (slot == position) return core::Language::Language::Instance().GetTranslate(key, true);
  throw core::exceptions::MissingValueException("no position text for slot " +
                                                std::to_string(position));
}

// Only numbers 0 to 4 have a colour. A bench slot such as 7 throws here although GetPositionText
// accepts it.
configs::Rgba8 GameRepository::GetPositionPositionBgColor(int position) {
  for (const auto& [number, color] : LineuUpPositionsBgColor)
    if (number == position) return color;
  throw core::exceptions::MissingValueException("no colour for position " +
                                                std::to_string(position));
}

configs::Rgba8 GameRepository::GetPositionPositionBgColor(std::span<const int> positions) {
  // Calling back() on an empty span is undefined, so this test must come first. Positions {0, 3}
  // take the colour of 3.
  if (positions.empty())
    throw core::exceptions::MissingValueException("a player without positions");
  return GetPositionPositionBgColor(positions.back());
}

std::string_view GameRepository::GetPositionLanguageKey(int position) const {
  for (const auto& [number, key] : LineuUpPositionsLanguageKeys)
    if (number == position) return key;
  throw core::exceptions::MissingValueException("no name key for position " +
                                                std::to_string(position));
}

}  // namespace repositories::gameOrder
