#include "engine/render/renderer.h"

#include <cstring>
#include <memory>

#include "engine/render/window.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
struct State {
  RendererKind kind = RendererKind::Headless;
  std::unique_ptr<Window> window;
  uint64_t lastFrame = 0;  // signature of the screen last presented
};

// What the screen shows: every drawn item's place, alpha, clip and content.
uint64_t Signature(const std::vector<DrawItem>& items) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  auto bits = [](float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return static_cast<uint64_t>(u);
  };
  for (const DrawItem& item : items) {
    mix(reinterpret_cast<uintptr_t>(item.graphic));
    mix(item.graphic->ContentHash());
    const Rect& r = item.state.rect;
    for (float f : {r.x, r.y, r.w, r.h, item.state.alpha, item.state.rotation}) mix(bits(f));
    if (item.clipped)
      for (float f : {item.clip.x, item.clip.y, item.clip.w, item.clip.h}) mix(bits(f));
  }
  mix(items.size());
  return h;
}
State& S() {
  static State s;
  return s;
}
}  // namespace

bool Renderer::Use(RendererKind kind, float windowScale) {
  State& s = S();
  s.window.reset();
  s.kind = RendererKind::Headless;
  s.lastFrame = 0;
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
  // An unchanged screen is not drawn again, so an idle window costs next to nothing.
  const auto& items = Ui::LastDrawList();
  uint64_t signature = Signature(items);
  if (signature == s.lastFrame && !w->NeedsRedraw()) return;
  s.lastFrame = signature;
  DrawUi(w->painter(), items);
  w->Present();
}

void Renderer::Shutdown() {
  S().window.reset();
  S().kind = RendererKind::Headless;
}

}  // namespace engine
