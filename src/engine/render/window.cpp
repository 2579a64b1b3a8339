/*
 * Opens an SDL window and paints the canvas into a texture of its own where the renderer allows
 * it, otherwise straight onto the back buffer. Present copies that texture to the window and makes
 * it the drawing target again. PollEvents turns SDL events into input in canvas pixels with y
 * upwards. Open has to succeed before the painter is used; the painter is created last, so its
 * presence marks an open window.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/ui_renderer.h"

namespace engine {

Window::~Window() {
  // The painter was built on the renderer, so it goes first; then each SDL object goes before the
  // one it was made from.
  painter_.reset();
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) {
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool Window::Open(const std::string& title, int canvasWidth, int canvasHeight, float scale) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError(std::string("window: no display: ") + SDL_GetError());
    return false;
  }
  // Set at once, so the destructor shuts video down even when a later step of Open fails.
  videoInit_ = true;
  int w = std::max(1, static_cast<int>(canvasWidth * scale));
  int h = std::max(1, static_cast<int>(canvasHeight * scale));
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    LogError(std::string("window: cannot open: ") + SDL_GetError());
    return false;
  }
  // SDL reads this hint when a texture is created, so it must come before the frame texture for
  // the canvas to be scaled smoothly.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    LogError(std::string("window: no renderer: ") + SDL_GetError());
    return false;
  }
  // Mouse positions arrive in canvas pixels, whatever the window's size.
  SDL_RenderSetLogicalSize(renderer_, canvasWidth, canvasHeight);
  canvasHeight_ = canvasHeight;
  // Drawing into an image of the canvas keeps the last frame, which the back buffer does not.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE))
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               canvasWidth, canvasHeight);
  // Without a usable target the texture is dropped, and drawing stays on the back buffer.
  if (frame_ && SDL_SetRenderTarget(renderer_, frame_) != 0) {
    SDL_DestroyTexture(frame_);
    frame_ = nullptr;
  }
  painter_ = std::make_unique<Painter>(renderer_, canvasWidth, canvasHeight);
  SDL_StartTextInput();
  return true;
}

std::vector<InputEvent> Window::PollEvents() {
  std::vector<InputEvent> events;
  // SDL counts y downwards and the UI upwards: on a canvas 1000 high, y 200 becomes 800.
  auto ui = [&](int x, int y) {
    return Vec2{static_cast<float>(x), static_cast<float>(canvasHeight_ - y)};
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        events.push_back(InputEvent::Of(InputEvent::Kind::Quit));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          events.push_back(
              InputEvent::Of(InputEvent::Kind::PointerDown, ui(e.button.x, e.button.y)));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          events.push_back(InputEvent::Of(InputEvent::Kind::PointerUp, ui(e.button.x, e.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        events.push_back(InputEvent::Of(InputEvent::Kind::PointerMove, ui(e.motion.x, e.motion.y)));
        break;
      case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        // SDL_GetMouseState gives window coordinates, which the logical size does not scale as it
        // does button and motion events, so the position is converted by hand.
        SDL_GetMouseState(&mx, &my);
        float lx = 0, ly = 0;
        SDL_RenderWindowToLogical(renderer_, mx, my, &lx, &ly);
        InputEvent ev =
            InputEvent::Of(InputEvent::Kind::Scroll, {lx, static_cast<float>(canvasHeight_) - ly});
        ev.scroll = {e.wheel.preciseX, e.wheel.preciseY};
        events.push_back(ev);
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
          events.push_back(InputEvent::Of(InputEvent::Kind::Back));
        else if (e.key.keysym.sym == SDLK_BACKSPACE)
          events.push_back(InputEvent::Of(InputEvent::Kind::Backspace));
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
          events.push_back(InputEvent::Of(InputEvent::Kind::Submit));
        break;
      case SDL_TEXTINPUT: {
        InputEvent ev = InputEvent::Of(InputEvent::Kind::Text);
        ev.text = e.text.text;
        events.push_back(ev);
        break;
      }
      // Window events of whatever kind ask for a redraw, and so do the two resets, after which the
      // texture's contents cannot be relied on. None of them yields input.
      case SDL_WINDOWEVENT:
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        needsRedraw_ = true;
        break;
      default:
        break;
    }
  }
  return events;
}

uint32_t Window::Id() const {
  return window_ ? SDL_GetWindowID(window_) : 0;
}

void Window::Present() {
  needsRedraw_ = false;
  if (!renderer_) return;
  if (frame_) {
    // The clear covers the whole window, so the bars beside a canvas of another shape get the
    // background colour.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBackground.R8(), kBackground.G8(), kBackground.B8(), 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
  // Drawing for the next frame must land in the texture again, not on the back buffer.
  if (frame_) SDL_SetRenderTarget(renderer_, frame_);
}

}  // namespace engine
