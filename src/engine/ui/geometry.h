/*
 * Supplies the vector arithmetic, colours and rectangles that UI code passes by value. Colours are
 * held as floats and turned into bytes on request. Rectangles count their right and top edges as
 * outside, and the containment and overlap tests agree on that.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/scene/transform.h"

// Plain value types of the UI space: y grows upwards, origin at the root canvas's lower left.
namespace engine {

inline Vec2 operator+(Vec2 a, Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float k) {
  return {a.x * k, a.y * k};
}

// Each axis has its own factor; factors outside 0..1 extrapolate.
inline Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// Colour with float channels 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  static Color Rgba8(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  uint8_t R8() const { return To8(r); }
  uint8_t G8() const { return To8(g); }
  uint8_t B8() const { return To8(b); }
  uint8_t A8() const { return To8(a); }
  static uint8_t To8(float v) {
    // Clamping first keeps the cast within 0..255; adding 0.5 rounds to nearest, so 0.5 becomes
    // 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
  }
  ENGINE_FIELDS(r, g, b, a)
};

// "#RRGGBB" or "#RRGGBBAA" (the '#' optional); none when malformed.
std::optional<Color> ParseHexColor(std::string_view text);

// Axis-aligned rectangle: lower-left corner and size.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  float XMax() const { return x + w; }
  float YMax() const { return y + h; }
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  // Half-open, so a point on the edge shared by two adjoining rectangles belongs to one of them.
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool Overlaps(const Rect& o) const {
    // Rectangles that merely touch do not overlap.
    return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax();
  }
  Rect Intersect(const Rect& o) const {
    float nx = std::max(x, o.x), ny = std::max(y, o.y);
    float nw = std::min(XMax(), o.XMax()) - nx, nh = std::min(YMax(), o.YMax()) - ny;
    // On an axis where the two miss each other the size becomes 0 rather than negative.
    return {nx, ny, std::max(0.f, nw), std::max(0.f, nh)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
