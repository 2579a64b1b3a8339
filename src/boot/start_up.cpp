#include "boot/start_up.h"

#include "boot/init_game.h"
#include "engine/platform/device.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/ui_runtime.h"
#include "server/loaders/loaders.h"

namespace boot {

void StartUp() {
  engine::InstallUi();
  engine::platform::SetQuitHandler([] { engine::FrameLoop::Quit(); });
  // Not a static registration: the loaders list themselves at static initialisation, in no
  // order this file could rely on.
  repositories::ServerConexion::RegisterSlotReloaders();
  core::InitGame::RegisterBootScene();
}

}  // namespace boot
