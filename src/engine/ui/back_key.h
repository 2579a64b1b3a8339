#pragma once

#include "engine/behaviour/behaviour.h"

// The back key as an event, for a behaviour whose Update only waits for it: its Update is paused
// until the input phase of a frame in which the key goes down, which resumes it at its place in
// the update order (Ui::BackDown() holds for the rest of that frame).
namespace engine {

void PauseUntilBackKey(Behaviour& behaviour);

}  // namespace engine
