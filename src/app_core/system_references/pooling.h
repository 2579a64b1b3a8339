#pragma once

#include "app_core/scene_agent_base.h"

namespace core {

// The view pool of the persistent system object: left screens parked under their names. Only
// its place exists so far; the parking itself comes with screen loading.
class Pooling : public SceneAgentBase {};

}  // namespace core
