/*
 * Keeps two descriptions of a UI object's place in step: the anchor data and the transform's local
 * position. A setter first calls Reconcile to absorb a direct write of localPosition, then edits
 * the data and calls SyncRect, which derives the local position again and carries on to the
 * children. syncedLocal holds the last derived position, which is how a direct write is noticed.
 * Sizes are not stored but computed up the parent chain on each request.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace engine {

namespace {

// The anchors' reference point for the pivot, in the parent's space (origin at its pivot).
Vec2 AnchorReference(const Object& o, const RectData& d) {
  const Object* parent = o.Parent();
  // Without a parent rectangle the reference is the origin, so local and anchored position are
  // equal.
  if (!parent || !parent->transform.rect) return {0, 0};
  const RectData& pd = *parent->transform.rect;
  Vec2 psize = ParentRectSize(o);
  // The parent's lower-left corner as seen from its pivot. A 400 x 200 parent with a centred pivot
  // gives (-200, -100), and anchors at (1, 1) then give the reference (200, 100).
  Vec2 pmin{-pd.pivot->x * psize.x, -pd.pivot->y * psize.y};
  Vec2 t = Lerp(d.anchorMin, d.anchorMax, d.pivot);
  return {pmin.x + psize.x * t.x, pmin.y + psize.y * t.y};
}

// The anchor span of the parent plus the delta: parent width 400, anchors 0.25 and 0.75 and delta
// -20 make 200 - 20 = 180.
Vec2 SizeOf(const Object& o, const RectData& d) {
  Vec2 psize = ParentRectSize(o);
  return {psize.x * (d.anchorMax->x - d.anchorMin->x) + d.sizeDelta->x,
          psize.y * (d.anchorMax->y - d.anchorMin->y) + d.sizeDelta->y};
}

// Picks up a direct write of localPosition since the last derivation.
void Reconcile(Object& o) {
  RectData& d = *o.transform.rect;
  Vec2 local{o.transform.localPosition->x, o.transform.localPosition->y};
  if (local == d.syncedLocal) return;
  Vec2 ref = AnchorReference(o, d);
  // Solves local = reference + anchored for the anchored position. The reference uses the anchors,
  // pivot and parent size of this moment, so this has to run before any of them is edited.
  d.anchoredPosition = local - ref;
  d.syncedLocal = local;
}

// Tells whether the size depends on the parent's size, on either axis.
bool Stretched(const RectData& d) {
  return d.anchorMin->x != d.anchorMax->x || d.anchorMin->y != d.anchorMax->y;
}

}  // namespace

Vec2 ParentRectSize(const Object& o) {
  const Object* parent = o.Parent();
  if (!parent || !parent->transform.rect) return {0, 0};
  return SizeOf(*parent, *parent->transform.rect);
}

void SyncRect(Object& o, bool sizeChanged) {
  if (!o.transform.rect) return;
  Reconcile(o);
  RectData& d = *o.transform.rect;
  // The reverse of Reconcile; z is carried over unchanged because the rectangle data has no depth.
  Vec2 local = AnchorReference(o, d) + d.anchoredPosition;
  o.transform.localPosition = {local.x, local.y, o.transform.localPosition->z};
  d.syncedLocal = local;
  // Children are placed relative to this object's pivot, so a mere move leaves their local
  // positions valid.
  if (!sizeChanged) return;
  for (int i = 0; i < o.ChildCount(); ++i) {
    Object* child = o.GetChild(i);
    if (child->transform.rect) {
      Reconcile(*child);
      // A child with coinciding anchors is moved but keeps its size, so its own children need no
      // update.
      SyncRect(*child, Stretched(*child->transform.rect));
    }
  }
}

RectTransform RectTransform::Of(Object& object) {
  if (!object.transform.rect) {
    // The position the object had becomes its anchored position (centred anchors and pivot).
    object.transform.rect.emplace();
    RectData& d = *object.transform.rect;
    d.anchoredPosition = {object.transform.localPosition->x, object.transform.localPosition->y};
    d.syncedLocal = d.anchoredPosition;
    SyncRect(object, false);
  }
  return RectTransform(object);
}

void RectTransform::Changed(bool sizeChanged) {
  SyncRect(*object_, sizeChanged);
}

// Ancestors first, so a chain edited through raw data reads right.
static void SyncChain(Object& o) {
  if (Object* p = o.Parent()) SyncChain(*p);
  SyncRect(o, false);
}

Vec2 RectTransform::AnchoredPosition() const {
  // Even this getter may write: a localPosition set directly is first folded into the anchored
  // position.
  Reconcile(*object_);
  return Data().anchoredPosition;
}

Vec2 RectTransform::OffsetMin() const {
  Vec2 a = AnchoredPosition();
  const RectData& d = Data();
  // Offsets are measured from the anchor corners. With anchored position 0, delta -20 and pivot
  // 0.5 the minimum is 10 and the maximum -10, an inset of 10 on each side.
  return {a.x - d.sizeDelta->x * d.pivot->x, a.y - d.sizeDelta->y * d.pivot->y};
}

Vec2 RectTransform::OffsetMax() const {
  Vec2 a = AnchoredPosition();
  const RectData& d = Data();
  return {a.x + d.sizeDelta->x * (1 - d.pivot->x), a.y + d.sizeDelta->y * (1 - d.pivot->y)};
}

void RectTransform::SetAnchorMin(Vec2 v) {
  Reconcile(*object_);
  Data().anchorMin = v;
  Changed(true);
}

void RectTransform::SetAnchorMax(Vec2 v) {
  Reconcile(*object_);
  Data().anchorMax = v;
  Changed(true);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Reconcile(*object_);
  Data().anchorMin = min;
  Data().anchorMax = max;
  Changed(true);
}

void RectTransform::SetPivot(Vec2 v) {
  Reconcile(*object_);
  Data().pivot = v;
  // Passes true although the size is unchanged, because the children's reference points are
  // measured from this pivot.
  Changed(true);
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  // Without this, the Reconcile inside SyncRect would find a pending localPosition write and
  // replace v with it.
  Reconcile(*object_);
  Data().anchoredPosition = v;
  Changed(false);
}

void RectTransform::SetSizeDelta(Vec2 v) {
  Reconcile(*object_);
  Data().sizeDelta = v;
  Changed(true);
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // Read before any edit, since this edge must stay put; the call also reconciles. With maximum
  // 50, v = -30 and pivot 0.5, the delta becomes 80 and the anchored position -30 + 40 = 10.
  Vec2 max = OffsetMax();
  RectData& d = Data();
  d.sizeDelta = max - v;
  d.anchoredPosition = {v.x + d.sizeDelta->x * d.pivot->x, v.y + d.sizeDelta->y * d.pivot->y};
  Changed(true);
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 min = OffsetMin();
  RectData& d = Data();
  d.sizeDelta = v - min;
  d.anchoredPosition = {min.x + d.sizeDelta->x * d.pivot->x, min.y + d.sizeDelta->y * d.pivot->y};
  Changed(true);
}

void RectTransform::Stretch() {
  Reconcile(*object_);
  RectData& d = Data();
  d.anchorMin = {0, 0};
  d.anchorMax = {1, 1};
  d.sizeDelta = {0, 0};
  d.anchoredPosition = {0, 0};
  Changed(true);
}

Vec2 RectTransform::Size() const {
  return SizeOf(*object_, Data());
}

void RectTransform::SetSize(Vec2 size) {
  Reconcile(*object_);
  Vec2 psize = ParentRectSize(*object_);
  RectData& d = Data();
  // Removes the part the anchors already contribute, so that Size() returns the requested value
  // whatever the anchors are.
  d.sizeDelta = {size.x - psize.x * (d.anchorMax->x - d.anchorMin->x),
                 size.y - psize.y * (d.anchorMax->y - d.anchorMin->y)};
  Changed(true);
}

void RectTransform::SetWidth(float w) {
  SetSize({w, Size().y});
}
void RectTransform::SetHeight(float h) {
  SetSize({Size().x, h});
}

Rect RectTransform::LocalRect() const {
  Vec2 s = Size();
  const RectData& d = Data();
  // The origin is the pivot: width 100 with pivot 0.5 runs from -50 to 50.
  return {-d.pivot->x * s.x, -d.pivot->y * s.y, s.x, s.y};
}

Vec3 RectTransform::LocalPosition() const {
  // Refreshes the ancestors and then this object, so edits made straight to the rectangle data are
  // included in the result.
  SyncChain(*object_);
  return object_->transform.localPosition;
}

void RectTransform::SetLocalPosition(Vec3 p) {
  object_->transform.localPosition = p;
  // Treats the new position as a direct write and turns it into an anchored position; anchors and
  // size stay as they were.
  Reconcile(*object_);
}

Vec3 RectTransform::WorldPosition() const {
  SyncChain(*object_);
  return object_->WorldPosition();
}

void RectTransform::SetWorldPosition(Vec3 p) {
  object_->SetWorldPosition(p);
  Reconcile(*object_);
}

void RectTransform::WorldCorners(Vec2 out[4]) const {
  SyncChain(*object_);
  Rect r = LocalRect();
  // Corner order is lower left, upper left, upper right, lower right.
  const Vec3 local[4] = {
      {r.x, r.y, 0}, {r.x, r.YMax(), 0}, {r.XMax(), r.YMax(), 0}, {r.XMax(), r.y, 0}};
  for (int i = 0; i < 4; ++i) {
    Vec3 w = SpaceToWorld(object_, local[i]);
    out[i] = {w.x, w.y};
  }
}

Rect RectTransform::WorldRect() const {
  Vec2 c[4];
  WorldCorners(c);
  // Takes the extremes of all four corners, giving the enclosing upright box even if the corners
  // are no longer axis-aligned or in their usual order.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
