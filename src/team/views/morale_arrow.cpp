/*
 * Maps a morale quantity to one of five arrow names and finds the image whose object carries it.
 */
#include "team/views/morale_arrow.h"

#include <string>

#include "app_core/exceptions/exceptions.h"

namespace Views::team {

// The first matching test wins and bounds are exclusive: 49 gives "ArrowRegular", 50
// "ArrowNormal", and a negative quantity "ArrowBad".
std::string_view MoraleArrow::ArrowName(int quantity) {
  if (quantity < 25) return "ArrowBad";
  if (quantity < 50) return "ArrowRegular";
  if (quantity < 75) return "ArrowNormal";
  if (quantity < 100) return "ArrowGood";
  return "ArrowPerfect";
}

engine::Image* MoraleArrow::SetArrow(
    const repositories::playersMarket::objects::ObjCondition& morale,
    std::span<engine::Image* const> arrows) {
  const std::string_view name = ArrowName(morale.Quantity);
  for (engine::Image* arrow : arrows) {
    if (arrow != nullptr && arrow->GetObject().Name() == name) return arrow;
  }
  throw core::exceptions::MissingValueException("no arrow named " + std::string(name));
}

}  // namespace Views::team
