#pragma once

#include "engine/scene/object.h"
#include "engine/ui/geometry.h"

// The rect transform of UI objects, a view over Object::transform.rect.
//
// A UI object's rectangle is placed relative to its parent's: the anchors (fractions of the
// parent's rectangle) give a reference area, the size delta is added to the anchors' span,
// and the anchored position is the pivot's offset from the anchors' reference point. The
// anchored position is what is stored; the local position is derived from it whenever the
// rect or its parent's rect changes, so world-position math (transform.cpp) keeps working on
// local positions. A direct write of transform.localPosition on a UI object is picked up the
// next time the rect is read.
namespace engine {

class RectTransform {
 public:
  // Makes `object` a UI object (anchors and pivot centred, 100 x 100) when it is not one yet;
  // its local position becomes its anchored position.
  static RectTransform Of(Object& object);
  static bool Is(const Object& object) { return object.transform.rect.has_value(); }

  Object& GetObject() const { return *object_; }

  Vec2 AnchorMin() const { return Data().anchorMin; }
  Vec2 AnchorMax() const { return Data().anchorMax; }
  Vec2 Pivot() const { return Data().pivot; }
  Vec2 AnchoredPosition() const;
  Vec2 SizeDelta() const { return Data().sizeDelta; }
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Stretch over the whole parent with zero offsets.
  void Stretch();

  // The rectangle's size, and setting it keeping the anchors (Unity's SetSizeWithCurrentAnchors).
  Vec2 Size() const;
  void SetSize(Vec2 size);
  void SetWidth(float w);
  void SetHeight(float h);
  // The rectangle in its own space: the pivot is the origin.
  Rect LocalRect() const;

  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 p);
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);

  // Corners in world (canvas) space: lower-left, upper-left, upper-right, lower-right.
  void WorldCorners(Vec2 out[4]) const;
  // Axis-aligned bounds of the world corners.
  Rect WorldRect() const;

 private:
  explicit RectTransform(Object& o) : object_(&o) {}
  RectData& Data() const { return *object_->transform.rect; }
  void Changed(bool sizeChanged);

  Object* object_;
};

// Size of the parent's rectangle (0 x 0 when the parent is none or no UI object).
Vec2 ParentRectSize(const Object& object);
// Re-derives the local position of `object` from its rect, then of its UI children when its
// size or pivot changed.
void SyncRect(Object& object, bool sizeChanged);

}  // namespace engine
