#include "engine/render/renderer.h"

#include <memory>

#include "engine/render/window.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
struct State {
  RendererKind kind = RendererKind::Headless;
  std::unique_ptr<Window> window;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool Renderer::Use(RendererKind kind, float windowScale) {
  State& s = S();
  s.window.reset();
  s.kind = RendererKind::Headless;
  if (kind == RendererKind::Window) {
    auto window = std::make_unique<Window>();
    Vec2 size = Canvas::DefaultPixelSize;
    if (!window->Open("Hoopreign", static_cast<int>(size.x), static_cast<int>(size.y), windowScale))
      return false;
    s.window = std::move(window);
  }
  s.kind = kind;
  return true;
}

RendererKind Renderer::Kind() { return S().kind; }
Window* Renderer::GetWindow() { return S().window.get(); }

void Renderer::PumpInput() {
  Window* w = S().window.get();
  if (!w) return;
  for (const InputEvent& e : w->PollEvents()) {
    if (e.kind == InputEvent::Kind::Quit)
      FrameLoop::Quit();
    else
      Ui::Queue(e);
  }
}

void Renderer::Present() {
  Window* w = S().window.get();
  if (!w) return;
  DrawUi(w->painter(), Ui::LastDrawList());
  w->Present();
}

void Renderer::Shutdown() {
  S().window.reset();
  S().kind = RendererKind::Headless;
}

}  // namespace engine
