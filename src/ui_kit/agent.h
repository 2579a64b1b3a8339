#pragma once

#include "engine/behaviour/behaviour.h"

// The behaviour base of the kit's classes.
namespace core {
using KitAgent = engine::Behaviour;
}  // namespace core
