#pragma once

#include <string_view>

#include "engine/json/json.h"

namespace core {

// What the readers of each JSON slot of App take: an object or a list. A server answer is
// stored only when its "result" reads as that kind.
enum class SlotKind { None, Object, List };

// The kind of the JSON slot named exactly so; None for any other name (and for the members
// that are no JSON slot).
SlotKind KindOfSlot(std::string_view name);

// Whether `value` reads as the kind of the slot named so: an object for an object slot, a list
// for a list slot. A text, a number, a boolean, null or the other kind never does; a name that
// is no JSON slot takes nothing.
bool FitsSlot(std::string_view name, const engine::json::Node& value);

}  // namespace core
