#pragma once

#include "app_core/scene_agent_base.h"

// The behaviour base of the kit's classes.
namespace core {
using KitAgent = SceneAgentBase;
}  // namespace core
