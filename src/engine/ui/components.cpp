/*
 * Sizes root canvases, resolves sprite references, caches text layouts and turns the fields of
 * each graphic into painter calls. Each Draw multiplies the alpha from DrawState into its colour
 * and returns early when nothing would show. Image keeps its last resolved sprite beside the
 * reference it came from, and Label keeps sizes and layouts under a key of their inputs, so
 * unchanged frames repeat neither lookup nor layout. A new field that affects text layout must
 * also enter Label::MakeKey.
 */
#include "engine/ui/components.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/painter.h"
#include "engine/render/sprites.h"
#include "engine/ui/layout.h"

namespace engine {

void Canvas::OnCreate() {
  UiBehaviour::OnCreate();
  if (IsRoot()) SetPixelSize(pixelSize_);
}

// A nested canvas stores the size too, but only a root has its rectangle set from it.
void Canvas::SetPixelSize(Vec2 size) {
  pixelSize_ = size;
  if (!IsRoot()) return;
  RectTransform rt = GetRectTransform();
  // With zero anchors and a centred pivot, half the size as position puts the rectangle's corner
  // at the origin: 1080 x 1920 gives (540, 960).
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition({size.x * 0.5f, size.y * 0.5f});
}

engine::Rect Canvas::SafeArea() const {
  return hasSafeArea_ ? *safeArea_ : engine::Rect{0, 0, pixelSize_->x, pixelSize_->y};
}

Canvas* Canvas::Main() {
  for (Object* root : Roots()) {
    if (!root->ActiveInHierarchy()) continue;
    if (Canvas* c = root->GetBehaviour<Canvas>(); c && c->IsActiveAndEnabled()) return c;
  }
  return nullptr;
}

void Canvas::ForceUpdateCanvases() {
  RunLayoutPass();
}

namespace {

struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  Hasher& Add(const T& v) {
    Bytes(&v, sizeof v);
    return *this;
  }
  Hasher& Add(const std::string& s) {
    Bytes(s.data(), s.size());
    return Add(s.size());
  }
};

}  // namespace

// raycastTarget stays out because it alters pointer hits, not the picture.
uint64_t Graphic::ContentHash() const {
  return Hasher().Add(color).h;
}

uint64_t Image::ContentHash() const {
  return Hasher().Add(color).Add(sprite).Add(fill).Add(fillAmount).Add(preserveAspect).h;
}

uint64_t Label::ContentHash() const {
  return Hasher()
      .Add(color)
      .Add(text)
      .Add(fontSize)
      .Add(autoSize)
      .Add(minFontSize)
      .Add(maxFontSize)
      .Add(bold)
      .Add(wrap)
      .Add(richText)
      .Add(alignment)
      .h;
}

uint64_t RadialPolygon::ContentHash() const {
  Hasher h;
  h.Add(color);
  for (float d : *verticesDistances) h.Add(d);
  return h.h;
}

// Stores the pointer with its reference, so GetSprite returns this very sprite without a library
// lookup until the reference changes. The image does not own it.
void Image::SetSprite(const Sprite* s) {
  sprite = s ? s->Ref() : std::string();
  resolved_ = s;
  resolvedRef_ = sprite;
}

const Sprite* Image::GetSprite() const {
  // Whatever Find returns is kept until the reference changes, so repeated calls do not search
  // again.
  if (resolvedRef_ != sprite) {
    resolvedRef_ = sprite;
    resolved_ = sprite->empty() ? nullptr : SpriteLibrary::Instance().Find(*sprite);
  }
  return resolved_;
}

std::string Image::SpriteName() const {
  return GetSprite() ? GetSprite()->name : std::string();
}

Vec2 Image::NativeSize() const {
  return GetSprite() ? GetSprite()->size : Vec2{0, 0};
}

void Image::Draw(Painter& painter, const DrawState& state) {
  Color c = color;
  c.a *= state.alpha;
  if (c.a <= 0) return;
  float amount = fill == Fill::Horizontal ? std::clamp(*fillAmount, 0.f, 1.f) : 1.f;
  engine::Rect r = state.rect;
  const Sprite* sprite_ = GetSprite();
  // Fits the sprite inside the rectangle and centres it: 200 x 100 in 100 x 100 gives k = 0.5, a
  // 100 x 50 box and a y offset of 25.
  if (sprite_ && preserveAspect && sprite_->size.x > 0 && sprite_->size.y > 0) {
    float k = std::min(r.w / sprite_->size.x, r.h / sprite_->size.y);
    Vec2 s{sprite_->size.x * k, sprite_->size.y * k};
    r = {r.x + (r.w - s.x) * 0.5f, r.y + (r.h - s.y) * 0.5f, s.x, s.y};
  }
  if (sprite_) {
    painter.DrawSprite(*sprite_, r, c, amount, state.rotation);
  } else if (state.rotation == 0) {
    painter.FillRect({r.x, r.y, r.w * amount, r.h}, c);
  } else {
    painter.FillRoundedRect({r.x, r.y, r.w * amount, r.h}, 0, c, state.rotation);
  }
}

std::string Label::ShownText() const {
  return richText ? RichTextPlain(*text) : *text;
}

std::vector<TextRun> Label::Runs() const {
  if (richText) return ParseRichText(*text);
  return {TextRun{text, std::nullopt, false}};
}

TextStyle Label::Style() const {
  TextStyle s;
  s.fontSize = autoSize ? maxFontSize : fontSize;
  s.bold = bold;
  s.wrap = wrap;
  s.alignment = alignment;
  s.autoSize = autoSize;
  s.minFontSize = minFontSize;
  return s;
}

Label::Key Label::MakeKey(float w, float h) const {
  return {text,     fontSize, minFontSize, maxFontSize, static_cast<int>(*alignment),
          autoSize, bold,     wrap,        richText,    w,
          h};
}

Vec2 Label::PreferredSize(float width) {
  // Only a wrapped text's height depends on the width.
  float w = wrap ? width : -1.f;
  Preferred& slot = preferred_[w < 0 ? 0 : 1];
  // Width and text are compared first because MakeKey copies the whole text.
  if (!slot.valid || slot.key.w != w || slot.key.text != text || !(slot.key == MakeKey(w, 0))) {
    slot.key = MakeKey(w, 0);
    slot.size = PreferredTextSize(Runs(), Style(), w);
    slot.valid = true;
  }
  return slot.size;
}

// Holds a single layout: a call with another box or changed fields overwrites the block that
// earlier references point to.
const TextBlock& Label::Layout(Vec2 box) {
  if (!hasLayout_ || !(layoutKey_ == MakeKey(box.x, box.y))) {
    layoutKey_ = MakeKey(box.x, box.y);
    cached_ = LayoutText(Runs(), Style(), box.x, box.y);
    hasLayout_ = true;
  }
  return cached_;
}

void Label::Draw(Painter& painter, const DrawState& state) {
  Color c = color;
  c.a *= state.alpha;
  if (c.a <= 0 || text->empty()) return;
  const TextBlock& block = Layout({state.rect.w, state.rect.h});
  painter.DrawText(block, state.rect, c);
}

void RadialPolygon::Draw(Painter& painter, const DrawState& state) {
  Color c = color;
  c.a *= state.alpha;
  if (c.a <= 0) return;
  Vec2 centre = state.rect.Center();
  float radius = std::min(state.rect.w, state.rect.h) * 0.5f;
  std::vector<Vec2> points;
  for (int i = 0; i < 6; ++i) {
    float angle = (90.f - 60.f * i - state.rotation) * std::numbers::pi_v<float> / 180.f;
    // Missing distances count as 0 and put their corner on the centre; entries past the sixth are
    // ignored. Values above 1 reach beyond the radius. In a 200 x 100 rectangle the radius is 50,
    // so 0.5 gives 25.
    float v = i < static_cast<int>(verticesDistances->size()) ? (*verticesDistances)[i] : 0.f;
    float d = std::max(0.f, v) * radius;
    points.push_back({centre.x + std::cos(angle) * d, centre.y + std::sin(angle) * d});
  }
  painter.FillStarPolygon(centre, points, c);
}

// Removes every entry of that name, since SetTrigger appends repeats; the others keep their order.
void Animator::ResetTrigger(const std::string& name) {
  triggers.erase(std::remove(triggers.begin(), triggers.end(), name), triggers.end());
}

}  // namespace engine
