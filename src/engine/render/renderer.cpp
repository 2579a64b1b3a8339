/*
 * Holds the run's one renderer choice in a function-local static and, when that is a window,
 * passes its events in and the UI's latest draw list out. Use decides what the rest does:
 * PumpInput and Present return at once when there is no window, so headless and software runs may
 * call them too. Shutdown goes back to the starting state, and Use may follow it.
 */
#include "engine/render/renderer.h"

#include <memory>

#include "engine/render/partial_redraw.h"
#include "engine/render/window.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
struct State {
  RendererKind kind = RendererKind::Headless;
  std::unique_ptr<Window> window;
  PartialRedraw redraw;
};

State& S() {
  static State s;
  return s;
}
}  // namespace

// The old window closes and the kind drops to headless before the new one is tried, so a failed
// Open needs no undoing. The redraw records describe the old target, hence the Invalidate.
bool Renderer::Use(RendererKind kind, float windowScale) {
  State& s = S();
  s.window.reset();
  s.kind = RendererKind::Headless;
  s.redraw.Invalidate();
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

RendererKind Renderer::Kind() {
  return S().kind;
}
Window* Renderer::GetWindow() {
  return S().window.get();
}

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
  State& s = S();
  Window* w = s.window.get();
  if (!w) return;
  // An unchanged screen is not drawn again, so an idle window costs next to nothing; a changed
  // one redraws only what changed where the window keeps its last frame.
  if (w->NeedsRedraw()) s.redraw.Invalidate();
  using Drawn = PartialRedraw::Drawn;
  if (s.redraw.Draw(w->painter(), Ui::LastDrawList(), kBackground, !w->KeepsFrame()) ==
      Drawn::Nothing)
    return;
  w->Present();
}

void Renderer::Shutdown() {
  S().window.reset();
  S().redraw.Invalidate();
  S().kind = RendererKind::Headless;
}

}  // namespace engine
