#pragma once

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/sprites.h"
#include "engine/render/text_layout.h"
#include "engine/ui/geometry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

// Draws UI primitives through an SDL renderer: the software renderer (an offscreen surface,
// no display needed) and the window share it. Rectangles are in UI space (y up) and are
// mapped onto the target's pixels (y down).
namespace engine {

class Painter {
 public:
  Painter(SDL_Renderer* renderer, int width, int height);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }

  void Clear(Color color);
  // Sets r (under the clip) to the colour, as Clear does the whole target.
  void ClearRect(const Rect& r, Color color);
  void FillRect(const Rect& r, Color color);
  void FillRoundedRect(const Rect& r, float radius, Color color, float rotationDeg = 0,
                       Vec2 pivot = {0.5f, 0.5f});
  // A polygon that every ray from centre crosses once (a radial chart), as a triangle fan.
  void FillStarPolygon(Vec2 centre, const std::vector<Vec2>& points, Color color);
  // fillX (0..1) keeps only the left part, for horizontal bars.
  void DrawSprite(const Sprite& sprite, const Rect& r, Color tint, float fillX = 1,
                  float rotationDeg = 0, Vec2 pivot = {0.5f, 0.5f});
  void DrawText(const TextBlock& block, const Rect& box, Color color);

  // Nested clipping (masks, scroll viewports); each push intersects with the current clip.
  void PushClip(const Rect& r);
  void PopClip();
  // Whether anything of r can show under the current clip.
  bool Visible(const Rect& r) const;

  size_t CachedTexts() const { return texts_.size(); }

 private:
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::list<std::string>::iterator lru;
  };
  // Rendered in its colour: blits without colour modulation take SDL's fast path. `icons`
  // renders with the icon font.
  const CachedText* TextTexture(const std::string& text, int size, bool bold, Color color,
                                bool icons = false);
  // A placeholder's glyph; false when the icon font is missing.
  bool DrawGlyph(const Sprite& sprite, const Rect& r, Color tint, float fillX, float rotationDeg,
                 Vec2 pivot);
  struct CachedImage {
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;  // kept on a software target, for scaled copies
  };
  // The sprite's image file, or its bytes for one made at run time; cached by imageFile.
  const CachedImage& ImageTexture(const Sprite& sprite);
  // On a software target, the part `src` of the image scaled to w x h once, to be copied pixel
  // for pixel: SDL scales a clipped copy from the clipped part alone, so a frame redrawn under a
  // clip would not match one drawn whole.
  SDL_Texture* ScaledImage(const std::string& file, const CachedImage& image, const SDL_Rect& src,
                           int w, int h);
  void ApplyClip();
  float PixelY(float uiY, float h) const { return static_cast<float>(height_) - uiY - h; }

  SDL_Renderer* renderer_;
  int width_, height_;
  std::vector<Rect> clips_;
  std::unordered_map<std::string, CachedText> texts_;
  std::list<std::string> textOrder_;
  std::unordered_map<std::string, CachedImage> images_;
  std::unordered_map<std::string, SDL_Texture*> scaled_;
  bool software_ = false;
};

// An offscreen image with its painter: the software renderer's target.
class SoftwareCanvas {
 public:
  SoftwareCanvas(int width, int height);
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  bool Ok() const { return painter_ != nullptr; }
  Painter& painter() { return *painter_; }
  // Pixel at (x, y) with y from the top, as 0xAARRGGBB.
  uint32_t PixelAt(int x, int y) const;
  // Row y from the top, as PixelAt gives its pixels; none outside the image.
  const uint32_t* Row(int y) const;
  bool SavePng(const std::string& path) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
};

}  // namespace engine
