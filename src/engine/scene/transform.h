#pragma once

#include <optional>

#include "engine/behaviour/fields.h"
#include "engine/scene/watched.h"

// Vectors and the transform every object carries. World-space math lives in transform.cpp only,
// so a richer transform (rects, anchors) can be layered on top without touching objects.
namespace engine {

class Object;

struct Vec2 {
  float x = 0;
  float y = 0;
  bool operator==(const Vec2&) const = default;
  ENGINE_FIELDS(x, y)
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  bool operator==(const Vec3&) const = default;
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  ENGINE_FIELDS(x, y, z)
};

// The rectangle of a UI object relative to its parent's (see engine/ui/rect_transform.h, which
// keeps localPosition derived from these values).
struct RectData {
  Watched<Vec2> anchorMin{Vec2{0.5f, 0.5f}};
  Watched<Vec2> anchorMax{Vec2{0.5f, 0.5f}};
  Watched<Vec2> pivot{Vec2{0.5f, 0.5f}};
  Watched<Vec2> anchoredPosition;
  Watched<Vec2> sizeDelta{Vec2{100, 100}};
  Watched<Vec2> syncedLocal;  // localPosition.xy as last derived; a difference means a direct write
  ENGINE_FIELDS(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)
};

// The rect of a UI object, read as a std::optional; gaining or losing it counts a UI write.
class OptionalRect {
 public:
  OptionalRect() = default;
  OptionalRect(const OptionalRect&) = default;
  OptionalRect& operator=(const OptionalRect& other) {
    if (!other.rect_) {
      if (rect_) NoteUiWrite();
      rect_.reset();
    } else if (rect_) {
      *rect_ = *other.rect_;  // each value counts its own change
    } else {
      NoteUiWrite();
      rect_.emplace(*other.rect_);
    }
    return *this;
  }

  bool has_value() const { return rect_.has_value(); }
  explicit operator bool() const { return rect_.has_value(); }
  const RectData& operator*() const { return *rect_; }
  RectData& operator*() { return *rect_; }
  const RectData* operator->() const { return &*rect_; }
  RectData* operator->() { return &*rect_; }
  RectData& emplace() {
    NoteUiWrite();
    return rect_.emplace();
  }

 private:
  std::optional<RectData> rect_;
};

// Local values relative to the parent: scale, then rotation about z (degrees), then translation.
// Read them as values (`localScale->x`); assigning a changed value counts a UI write.
struct Transform {
  Watched<Vec3> localPosition;
  Watched<Vec3> localScale{Vec3{1, 1, 1}};
  Watched<float> localRotationZ = 0;
  // Present on UI objects only.
  OptionalRect rect;

  // A point in this transform's space mapped into the parent's space, and back.
  Vec3 ToParent(Vec3 p) const;
  Vec3 FromParent(Vec3 p) const;
};

// A point given in the space of `space` (none: the world) mapped to the world, and back.
Vec3 SpaceToWorld(const Object* space, Vec3 p);
Vec3 WorldToSpace(const Object* space, Vec3 p);
// Accumulated rotation and scale down to and including `space` (none: identity).
float WorldRotationZ(const Object* space);
Vec3 WorldScale(const Object* space);

}  // namespace engine
