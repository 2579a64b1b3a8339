#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/painter.h"
#include "engine/ui/input_event.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

// The desktop back end: an SDL window showing the canvas scaled to a phone-like size, with
// mouse and keyboard as input. The frame loop paces frames (it sleeps between them), so an idle
// window does not spin; presenting does not wait for the display.
namespace engine {

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // canvas: the UI's pixel size; the window opens at `scale` of it. False when no display.
  bool Open(const std::string& title, int canvasWidth, int canvasHeight, float scale);
  bool IsOpen() const { return painter_ != nullptr; }
  uint32_t Id() const;  // SDL's window id, which events carry
  Painter& painter() { return *painter_; }

  // The input that arrived since the previous call; never blocks.
  std::vector<InputEvent> PollEvents();
  // The window was uncovered or resized, or its renderer lost its textures, since the last
  // Present: draw the whole screen even if unchanged.
  bool NeedsRedraw() const { return needsRedraw_; }
  // Whether the painter's target keeps what was drawn from one Present to the next (an image of
  // the canvas, shown scaled), so a frame may redraw only what changed; else each frame is drawn
  // whole onto the back buffer.
  bool KeepsFrame() const { return frame_ != nullptr; }
  void Present();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;
  std::unique_ptr<Painter> painter_;
  int canvasHeight_ = 0;
  bool needsRedraw_ = true;
  bool videoInit_ = false;
};

}  // namespace engine
