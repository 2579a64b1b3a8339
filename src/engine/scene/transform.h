#pragma once

#include <optional>

#include "engine/behaviour/fields.h"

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
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  Vec2 syncedLocal;  // localPosition.xy as last derived; a difference means a direct write
  ENGINE_FIELDS(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)
};

// Local values relative to the parent: scale, then rotation about z (degrees), then translation.
struct Transform {
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  float localRotationZ = 0;
  // Present on UI objects only.
  std::optional<RectData> rect;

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
