#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/painter.h"
#include "engine/ui/input_event.h"

struct SDL_Window;
struct SDL_Renderer;

// The desktop back end: an SDL window showing the canvas scaled to a phone-like size, with
// mouse and keyboard as input. Frames are paced at 60 per second by waiting on events, so an
// idle window sleeps instead of spinning.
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
  Painter& painter() { return *painter_; }

  // Collects input until the next frame is due (1/fps after the previous call).
  std::vector<InputEvent> WaitForNextFrame(double fps = 60);
  void Present();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
  int canvasHeight_ = 0;
  uint64_t lastFrame_ = 0;
  bool pointerDown_ = false;
  bool videoInit_ = false;
};

}  // namespace engine
