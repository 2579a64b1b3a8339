#pragma once

#include "engine/render/ui_renderer.h"

namespace engine {

class Window;

// The renderer of this run: headless (the default), software or a window. The window renderer
// opens a window at `windowScale` of the canvas size; without a display it fails and the run
// stays headless.
class Renderer {
 public:
  static bool Use(RendererKind kind, float windowScale = 0.375f);
  static RendererKind Kind();
  static Window* GetWindow();
  // Called by the frame loop's input and render phases.
  static void PumpInput();
  static void Present();
  static void Shutdown();
};

}  // namespace engine
