/*
 * Maps points between an object's space and the world by walking the parent chain, one ToParent or
 * FromParent step per object. Going up starts at the object itself, going down starts at its root,
 * and swapping either order gives wrong points. A null object stands for the world.
 */
#include "engine/scene/transform.h"

#include <cmath>
#include <numbers>

#include "engine/scene/object.h"

namespace engine {

namespace detail {
uint64_t uiWrites = 0;
}  // namespace detail

namespace {

float Radians(float degrees) {
  return degrees * std::numbers::pi_v<float> / 180.0f;
}

// An axis scaled to zero has no inverse; its points map back to 0 instead of dividing by zero.
float SafeInverse(float v) {
  return v == 0 ? 0 : 1 / v;
}

}  // namespace

// With scale 2, rotation 90 and position (10, 0, 0), the point (1, 0, 0) scales to (2, 0, 0),
// turns to (0, 2, 0) and lands at (10, 2, 0).
Vec3 Transform::ToParent(Vec3 p) const {
  const float sx = p.x * localScale->x, sy = p.y * localScale->y, sz = p.z * localScale->z;
  const float r = Radians(localRotationZ);
  const float c = std::cos(r), s = std::sin(r);
  return {c * sx - s * sy + localPosition->x, s * sx + c * sy + localPosition->y,
          sz + localPosition->z};
}

Vec3 Transform::FromParent(Vec3 p) const {
  const float dx = p.x - localPosition->x, dy = p.y - localPosition->y, dz = p.z - localPosition->z;
  const float r = Radians(localRotationZ);
  const float c = std::cos(r), s = std::sin(r);
  const float ux = c * dx + s * dy, uy = -s * dx + c * dy;
  return {ux * SafeInverse(localScale->x), uy * SafeInverse(localScale->y),
          dz * SafeInverse(localScale->z)};
}

Vec3 SpaceToWorld(const Object* space, Vec3 p) {
  for (const Object* o = space; o != nullptr; o = o->Parent()) p = o->transform.ToParent(p);
  return p;
}

Vec3 WorldToSpace(const Object* space, Vec3 p) {
  if (space == nullptr) return p;
  return space->transform.FromParent(WorldToSpace(space->Parent(), p));
}

float WorldRotationZ(const Object* space) {
  float r = 0;
  for (const Object* o = space; o != nullptr; o = o->Parent()) r += o->transform.localRotationZ;
  return r;
}

// Multiplies axis by axis and leaves rotation out of account.
Vec3 WorldScale(const Object* space) {
  Vec3 s{1, 1, 1};
  for (const Object* o = space; o != nullptr; o = o->Parent()) {
    s = {s.x * o->transform.localScale->x, s.y * o->transform.localScale->y,
         s.z * o->transform.localScale->z};
  }
  return s;
}

}  // namespace engine
