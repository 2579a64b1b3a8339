/*
 * Draws shapes, sprites and text through an SDL renderer, taking coordinates with y growing upward
 * and flipping them to SDL's downward pixels as it draws. DrawSprite tries the sprite's image,
 * then its icon glyph, then a coloured box with a caption. Loaded images, scaled copies and
 * rendered texts are cached as textures that belong to the renderer, so a Painter must be
 * destroyed before its renderer, as SoftwareCanvas does. Clips form a stack whose top both sets
 * SDL's clip rectangle and lets calls skip what cannot be seen. Drawing calls rely on the renderer
 * being in blend mode and leave it so.
 */
#include "engine/render/painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/fonts.h"

namespace engine {

namespace {

constexpr size_t kMaxCachedTexts = 4096;

SDL_Color ToSdl(Color c) {
  return {c.R8(), c.G8(), c.B8(), c.A8()};
}

// Positive angles turn counter-clockwise with y upward: (1, 0) about the origin by 90 degrees
// becomes (0, 1).
Vec2 Rotate(Vec2 p, Vec2 about, float deg) {
  if (deg == 0) return p;
  float rad = deg * std::numbers::pi_v<float> / 180.f;
  float c = std::cos(rad), s = std::sin(rad);
  Vec2 d = p - about;
  return {about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c};
}

// Readable text colour on a given background.
Color TextOn(Color bg) {
  // The weights add up to 1, so white scores 1 and gets dark ink, while pure green scores 0.587
  // and gets white.
  float lum = 0.299f * bg.r + 0.587f * bg.g + 0.114f * bg.b;
  return lum > 0.6f ? Color{0.1f, 0.1f, 0.12f, 1} : Color{1, 1, 1, 1};
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  // Decides whether ImageTexture keeps the decoded pixels for ScaledImage. If the query fails, the
  // renderer is treated as not being a software one.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Painter::~Painter() {
  for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : images_) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.surface) SDL_FreeSurface(t.surface);
  }
  for (auto& [key, t] : scaled_) SDL_DestroyTexture(t);
}

void Painter::Clear(Color color) {
  // The clip is lifted so that the whole target is cleared even between PushClip and PopClip, then
  // restored from the stack.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), color.A8());
  SDL_RenderClear(renderer_);
  ApplyClip();
}

void Painter::ClearRect(const Rect& r, Color color) {
  // Without blending the colour replaces what is there, alpha included, so a transparent colour
  // really erases. FillRect would return early on it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), color.A8());
  SDL_FRect px{r.x, PixelY(r.y, r.h), r.w, r.h};
  SDL_RenderFillRectF(renderer_, &px);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::FillRect(const Rect& r, Color color) {
  if (color.a <= 0 || !Visible(r)) return;
  // Opaque fills need no blending, which is the slow path of a software target.
  const bool opaque = color.A8() == 255;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), color.A8());
  SDL_FRect px{r.x, PixelY(r.y, r.h), r.w, r.h};
  SDL_RenderFillRectF(renderer_, &px);
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::FillRoundedRect(const Rect& r, float radius, Color color, float rotationDeg,
                              Vec2 pivot) {
  if (color.a <= 0 || r.w <= 0 || r.h <= 0) return;
  // At most half the shorter side, or the corner arcs would overlap: a 100 by 40 box with radius
  // 30 gets 20 and round ends.
  radius = std::clamp(radius, 0.f, std::min(r.w, r.h) * 0.5f);
  if (radius < 1 && rotationDeg == 0) {
    FillRect(r, color);
    return;
  }
  // The pivot is a fraction of the rectangle measured from its bottom left; (0.5, 0.5) is the
  // centre.
  Vec2 about{r.x + r.w * pivot.x, r.y + r.h * pivot.y};
  const int seg = 6;
  std::vector<Vec2> pts;
  // Counter-clockwise from the top right, to match the angles below: corner c sweeps from c * 90
  // to c * 90 + 90 degrees. Another order would make the outline cross itself. Each corner gives 7
  // points, 28 in all.
  const Vec2 centres[4] = {{r.XMax() - radius, r.YMax() - radius},
                           {r.x + radius, r.YMax() - radius},
                           {r.x + radius, r.y + radius},
                           {r.XMax() - radius, r.y + radius}};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= seg; ++i) {
      float a = (c * 90.f + 90.f * i / seg) * std::numbers::pi_v<float> / 180.f;
      pts.push_back(
          Rotate({centres[c].x + std::cos(a) * radius, centres[c].y + std::sin(a) * radius}, about,
                 rotationDeg));
    }
  }
  // The centre is rotated too, since it moves whenever the pivot lies elsewhere.
  FillStarPolygon(Rotate(r.Center(), about, rotationDeg), pts, color);
}

// Fills a fan of triangles from the centre, so the outline may be concave, but each point must be
// reachable from the centre by a straight line inside the shape.
void Painter::FillStarPolygon(Vec2 centre, const std::vector<Vec2>& points, Color color) {
  if (points.size() < 3 || color.a <= 0) return;
  std::vector<SDL_Vertex> v;
  v.reserve(points.size() + 1);
  SDL_Color c = ToSdl(color);
  v.push_back({{centre.x, static_cast<float>(height_) - centre.y}, c, {0, 0}});
  for (Vec2 p : points) v.push_back({{p.x, static_cast<float>(height_) - p.y}, c, {0, 0}});
  std::vector<int> idx;
  idx.reserve(points.size() * 3);
  // Vertex 0 is the centre and point i is vertex i + 1. The modulo closes the outline: with 4
  // points the last triangle is 0, 4, 1.
  for (size_t i = 0; i < points.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i + 1));
    idx.push_back(static_cast<int>((i + 1) % points.size() + 1));
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

const Painter::CachedImage& Painter::ImageTexture(const Sprite& sprite) {
  const std::string& file = sprite.imageFile;
  // The file name is the key even for images given as bytes, so sprites with the same name share
  // whichever image was loaded first.
  auto it = images_.find(file);
  if (it != images_.end()) return it->second;
  CachedImage image;
  SDL_Surface* surface = nullptr;
  if (sprite.imageBytes) {
    const std::string& bytes = *sprite.imageBytes;
    if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())))
      surface = IMG_Load_RW(rw, 1);
  } else {
    surface = IMG_Load(file.c_str());
  }
  if (surface != nullptr) {
    image.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // ScaledImage needs the pixels, so a software renderer keeps the surface, owned by the cache
    // until the destructor frees it.
    if (image.texture && software_)
      image.surface = surface;
    else
      SDL_FreeSurface(surface);
  } else {
    LogError("render: cannot load image " + file + ": " + IMG_GetError());
  }
  if (image.texture) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  // A failed load is stored too, with a null texture: it is logged once and DrawSprite falls
  // through to the glyph or box each time.
  return images_[file] = image;
}

SDL_Texture* Painter::ScaledImage(const std::string& file, const CachedImage& image,
                                  const SDL_Rect& src, int w, int h) {
  // The key is the file, source rectangle and target size, as in "a.png 0 0 64 64 32 32", so each
  // size and each crop gets its own copy.
  std::string key = file;
  for (int v : {src.x, src.y, src.w, src.h, w, h}) key += ' ' + std::to_string(v);
  if (auto it = scaled_.find(key); it != scaled_.end()) return it->second;
  constexpr size_t kMaxScaled = 512;
  // The cache is emptied as a whole when full, which destroys textures returned earlier; a result
  // must be used before the next call.
  if (scaled_.size() >= kMaxScaled) {
    for (auto& [k, t] : scaled_) SDL_DestroyTexture(t);
    scaled_.clear();
  }
  SDL_Texture* tex = nullptr;
  if (SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    // Copies the alpha as it is; blending would mix the image into the empty surface instead.
    SDL_SetSurfaceBlendMode(image.surface, SDL_BLENDMODE_NONE);
    SDL_Rect from = src;
    if (SDL_BlitScaled(image.surface, &from, copy, nullptr) == 0)
      tex = SDL_CreateTextureFromSurface(renderer_, copy);
    SDL_FreeSurface(copy);
  }
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // A null is remembered as well, and DrawSprite then draws the unscaled texture.
  return scaled_[key] = tex;
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& r, Color tint, float fillX,
                         float rotationDeg, Vec2 pivot) {
  fillX = std::clamp(fillX, 0.f, 1.f);
  if (tint.a <= 0 || fillX <= 0 || r.w <= 0 || r.h <= 0) return;
  // The fill cuts from the right: the source is narrowed by the same share below, so a bar is
  // cropped, not squeezed.
  Rect dst{r.x, r.y, r.w * fillX, r.h};
  // A rotated sprite can reach outside its upright rectangle, so only unrotated ones are skipped
  // here.
  if (rotationDeg == 0 && !Visible(dst)) return;
  if (!sprite.Placeholder()) {
    const CachedImage& image = ImageTexture(sprite);
    if (SDL_Texture* tex = image.texture) {
      int tw = 0, th = 0;
      SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
      SDL_Rect src = sprite.rw > 0 ? SDL_Rect{sprite.rx, sprite.ry, sprite.rw, sprite.rh}
                                   : SDL_Rect{0, 0, tw, th};
      // A 64 pixel source at fill 0.3 keeps 19 columns; at least one stays, so that a tiny fill
      // still has something to draw.
      src.w = std::max(1, static_cast<int>(std::lround(src.w * fillX)));
      // The software renderer copies to whole pixels, truncating the size.
      const int pw = static_cast<int>(dst.w), ph = static_cast<int>(dst.h);
      // Only an upright image whose size changes, on a software renderer, goes through a scaled
      // copy; the source rectangle then covers that whole copy.
      if (image.surface && rotationDeg == 0 && (pw != src.w || ph != src.h) && pw > 0 && ph > 0) {
        if (SDL_Texture* scaled = ScaledImage(sprite.imageFile, image, src, pw, ph)) {
          tex = scaled;
          src = {0, 0, pw, ph};
        }
      }
      // Tint is state of the cached texture, which other sprites may share, so both values are set
      // before each draw.
      SDL_SetTextureColorMod(tex, tint.R8(), tint.G8(), tint.B8());
      SDL_SetTextureAlphaMod(tex, tint.A8());
      SDL_FRect px{dst.x, PixelY(dst.y, dst.h), dst.w, dst.h};
      // Taken from the full width, not the filled part, so that a partly filled image turns about
      // the same point. SDL measures y from the top and turns clockwise, hence 1 - pivot.y here
      // and the negated angle below.
      SDL_FPoint centre{r.w * pivot.x, r.h * (1 - pivot.y)};
      SDL_RenderCopyExF(renderer_, tex, &src, &px, -rotationDeg, &centre, SDL_FLIP_NONE);
      return;
    }
  }
  if (sprite.glyph != 0 && DrawGlyph(sprite, r, tint, fillX, rotationDeg, pivot)) return;
  Color box{sprite.color.r * tint.r, sprite.color.g * tint.g, sprite.color.b * tint.b,
            sprite.color.a * tint.a};
  float radius = std::min(r.w, r.h) * sprite.cornerRadius;
  // The box covers only the filled part, so the pivot is converted to a fraction of that: 0.5 at
  // fill 0.8 becomes 0.625 of the narrower box, the same point.
  FillRoundedRect(dst, radius, box, rotationDeg,
                  {fillX > 0 ? std::min(1.f, pivot.x / fillX) : 0.5f, pivot.y});
  // Without the icon font a glyph placeholder shows its initials.
  const std::string caption = sprite.glyph != 0 ? sprite.Initials() : sprite.label;
  // Bars, spinning icons and plain shapes (an empty label) carry no caption.
  if (fillX < 1 || rotationDeg != 0 || caption.empty()) return;
  // The name when it fits on one line at a readable size, else the initials.
  TextStyle style;
  style.alignment = Alignment::MiddleCenter;
  style.wrap = false;
  style.fontSize = std::clamp(static_cast<int>(r.h * 0.32f), 8, 44);
  std::vector<TextRun> runs{{caption, std::nullopt, false}};
  float margin = std::min(r.w, r.h) * 0.08f;
  TextBlock block = LayoutText(runs, style, r.w - 2 * margin, r.h - 2 * margin);
  // Too wide, so the initials are tried in larger type; if they do not fit either, the box stays
  // without a caption.
  if (block.width > r.w - 2 * margin) {
    style.fontSize = std::clamp(static_cast<int>(r.h * 0.4f), 8, 60);
    runs[0].text = sprite.Initials();
    block = LayoutText(runs, style, r.w - 2 * margin, r.h - 2 * margin);
    if (block.width > r.w - 2 * margin) return;
  }
  Color ink = TextOn(box);
  // The caption fades with the tint alone, even on a half-transparent box.
  ink.a = tint.a;
  DrawText(block, {r.x + margin, r.y + margin, r.w - 2 * margin, r.h - 2 * margin}, ink);
}

// Returns false only when no glyph texture could be made, which sends DrawSprite on to the box.
// The glyph's colour is part of the texture, its alpha is applied on drawing.
bool Painter::DrawGlyph(const Sprite& sprite, const Rect& r, Color tint, float fillX,
                        float rotationDeg, Vec2 pivot) {
  const Color ink{sprite.color.r * tint.r, sprite.color.g * tint.g, sprite.color.b * tint.b,
                  sprite.color.a * tint.a};
  std::string text;
  AppendUtf8(text, sprite.glyph);
  int size = std::clamp(static_cast<int>(std::min(r.w, r.h) * 0.8f), 4, 512);
  const CachedText* t = TextTexture(text, size, false, ink, true);
  if (!t || t->w <= 0 || t->h <= 0) return false;
  // Centred in the rectangle at the glyph's own proportions. A glyph too wide is rendered
  // smaller rather than scaled: a scaled copy under a clip would not match one drawn whole.
  float scale = std::min({1.f, r.w * 0.9f / t->w, r.h * 0.9f / t->h});
  // In a 100 by 100 rectangle the size starts at 80; a glyph 120 wide gives 90 / 120 = 0.75 and is
  // rendered again at 60. The scale is then recomputed in case the new one is still too large.
  if (scale < 1 && size > 4) {
    size = std::max(4, static_cast<int>(static_cast<float>(size) * scale));
    if (const CachedText* smaller = TextTexture(text, size, false, ink, true);
        smaller && smaller->w > 0 && smaller->h > 0) {
      t = smaller;
      scale = std::min({1.f, r.w * 0.9f / t->w, r.h * 0.9f / t->h});
    }
  }
  Rect dst{0, 0, t->w * scale, t->h * scale};
  dst.x = r.x + (r.w - dst.w) / 2;
  dst.y = r.y + (r.h - dst.h) / 2;
  SDL_Rect src{0, 0, t->w, t->h};
  // The fill is measured on the rectangle, not the glyph: with width 100 and a glyph 60 wide
  // starting at 20, fill 0.5 stops at 50 and keeps half the glyph.
  const float limit = r.x + r.w * fillX;
  // The fill ends before the glyph begins. Returning true keeps DrawSprite from drawing a box
  // instead.
  if (limit <= dst.x) return true;
  if (limit < dst.XMax()) {
    const float keep = (limit - dst.x) / dst.w;
    src.w = std::max(1, static_cast<int>(std::lround(t->w * keep)));
    // Unscaled, the cut keeps whole source pixels, as many as it shows.
    dst.w = scale == 1 ? static_cast<float>(src.w) : dst.w * keep;
  }
  SDL_SetTextureAlphaMod(t->texture, Color::To8(ink.a));
  SDL_FRect px{dst.x, PixelY(dst.y, dst.h), dst.w, dst.h};
  // SDL wants the centre relative to the drawn glyph's top left, while the pivot belongs to the
  // sprite's rectangle, so the offset between the two is taken off.
  SDL_FPoint centre{r.x + r.w * pivot.x - px.x, PixelY(r.y, r.h) + r.h * (1 - pivot.y) - px.y};
  SDL_RenderCopyExF(renderer_, t->texture, &src, &px, -rotationDeg, &centre, SDL_FLIP_NONE);
  return true;
}

const Painter::CachedText* Painter::TextTexture(const std::string& text, int size, bool bold,
                                                Color color, bool icons) {
  // Alpha is left out of the key, so a fading text reuses one texture. The letter after the size
  // keeps icon, bold and regular renderings apart.
  std::string key;
  key.reserve(text.size() + 16);
  key += std::to_string(size);
  key += icons ? 'i' : bold ? 'b' : '|';
  key += static_cast<char>(color.R8());
  key += static_cast<char>(color.G8());
  key += static_cast<char>(color.B8());
  key += text;
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    // Moves the entry to the front as the most recently used; splice keeps the stored iterator
    // valid.
    textOrder_.splice(textOrder_.begin(), textOrder_, it->second.lru);
    return &it->second;
  }
  TTF_Font* font =
      icons ? FontLibrary::Instance().Icons(size) : FontLibrary::Instance().Get(size, bold);
  if (!font) return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(),
                                                SDL_Color{color.R8(), color.G8(), color.B8(), 255});
  if (!surface) return nullptr;
  CachedText entry;
  entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.w = surface->w;
  entry.h = surface->h;
  SDL_FreeSurface(surface);
  if (!entry.texture) return nullptr;
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  if (texts_.size() >= kMaxCachedTexts) {
    // A reference into the list, so the node must be popped last. The back is the least recently
    // used entry, which leaves the glyph DrawGlyph has just fetched in place.
    const std::string& oldest = textOrder_.back();
    SDL_DestroyTexture(texts_[oldest].texture);
    texts_.erase(oldest);
    textOrder_.pop_back();
  }
  textOrder_.push_front(key);
  entry.lru = textOrder_.begin();
  return &texts_.emplace(std::move(key), entry).first->second;
}

void Painter::DrawText(const TextBlock& block, const Rect& box, Color color) {
  if (color.a <= 0) return;
  const float top = PixelY(box.y, box.h);
  for (const auto& piece : block.pieces) {
    // Padded: the texture is placed at whole pixels and may be a pixel wider than measured, and
    // a redraw clipped to part of the screen must draw the same pixels as a whole one.
    Rect ui{box.x + piece.x - 2, box.YMax() - piece.y - piece.h - 2, piece.w + 4, piece.h + 4};
    if (!Visible(ui)) continue;
    Color c = piece.color ? *piece.color : color;
    // A piece with its own colour still fades with the whole text: 0.8 under 0.5 gives 0.4.
    float alpha = piece.color ? piece.color->a * color.a : color.a;
    const CachedText* t = TextTexture(piece.text, piece.fontSize, block.bold, c);
    if (!t) continue;
    SDL_SetTextureAlphaMod(t->texture, Color::To8(alpha));
    SDL_FRect px{std::round(box.x + piece.x), std::round(top + piece.y), static_cast<float>(t->w),
                 static_cast<float>(t->h)};
    SDL_RenderCopyF(renderer_, t->texture, nullptr, &px);
  }
}

void Painter::PushClip(const Rect& r) {
  // Stored already intersected with the enclosing clip, so an inner clip can narrow the area but
  // not widen it, and PopClip only has to drop the top.
  clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r));
  ApplyClip();
}

void Painter::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

bool Painter::Visible(const Rect& r) const {
  Rect screen{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  Rect area = clips_.empty() ? screen : clips_.back().Intersect(screen);
  return area.w > 0 && area.h > 0 && r.Overlaps(area);
}

void Painter::ApplyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& c = clips_.back();
  // Rounded outward so that partly covered pixels stay drawable: 10.4 to 20.2 becomes 10 to 21.
  int x0 = static_cast<int>(std::floor(c.x)), x1 = static_cast<int>(std::ceil(c.XMax()));
  int y0 = static_cast<int>(std::floor(PixelY(c.y, c.h)));
  int y1 = static_cast<int>(std::ceil(PixelY(c.y, c.h) + c.h));
  SDL_Rect px{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (px.w == 0 || px.h == 0) px = {-10, -10, 1, 1};  // an empty clip must hide everything
  SDL_RenderSetClipRect(renderer_, &px);
}

SoftwareCanvas::SoftwareCanvas(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    LogError(std::string("render: cannot create surface: ") + SDL_GetError());
    // After either failure painter_ stays null, and the destructor frees whatever was created.
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    LogError(std::string("render: cannot create software renderer: ") + SDL_GetError());
    return;
  }
  painter_ = std::make_unique<Painter>(renderer_, width, height);
}

SoftwareCanvas::~SoftwareCanvas() {
  // The order matters: the painter's textures belong to the renderer, and the renderer draws into
  // the surface.
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

uint32_t SoftwareCanvas::PixelAt(int x, int y) const {
  // Outside the surface the result is 0, the same as a fully transparent black pixel. Row 0 is the
  // top, unlike the Painter's coordinates.
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  // The pitch is in bytes and may exceed the width times 4, so the row is found before the cast to
  // pixels.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x];
}

// The pointer leads into the live surface: later drawing changes what it shows, and it ends with
// the canvas.
const uint32_t* SoftwareCanvas::Row(int y) const {
  if (!surface_ || y < 0 || y >= surface_->h) return nullptr;
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                           y * surface_->pitch);
}

bool SoftwareCanvas::SavePng(const std::string& path) const {
  if (!surface_) return false;
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    LogError("render: cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
