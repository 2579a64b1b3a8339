#pragma once

#include <span>
#include <string_view>

#include "engine/ui/components.h"
#include "market/objects/obj_selling.h"

namespace Views::team {

class MoraleArrow {
 public:
  // The arrow's name for a morale quantity: below 25 "ArrowBad", below 50 "ArrowRegular",
  // below 75 "ArrowNormal", below 100 "ArrowGood", else "ArrowPerfect".
  static std::string_view ArrowName(int quantity);
  // The first of `arrows` whose object carries that name; MissingValueException when none.
  static engine::Image* SetArrow(const repositories::playersMarket::objects::ObjCondition& morale,
                                 std::span<engine::Image* const> arrows);
};

}  // namespace Views::team
