#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour/behaviour.h"
#include "engine/render/text_layout.h"
#include "engine/resource/template.h"
#include "engine/ui/geometry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/state_record.h"

namespace engine {

class Painter;
struct Sprite;

// Base of the engine's UI behaviours: one virtual call tells what a behaviour is, so the layout
// and drawing passes scan objects without a cast per kind.
enum UiRole : uint32_t {
  kRoleGraphic = 1u << 0,
  kRoleCanvas = 1u << 1,
  kRoleCanvasGroup = 1u << 2,
  kRoleMask = 1u << 3,
  kRoleClickReceiver = 1u << 4,
  kRoleLayoutGroup = 1u << 5,
  kRoleLayoutElement = 1u << 6,
  kRoleSizeFitter = 1u << 7,
  kRoleLayoutSource = 1u << 8,  // reports a preferred size of its own (labels, images)
  kRoleLabel = 1u << 9,
  kRoleImage = 1u << 10,
};

class UiBehaviour : public Behaviour {
 public:
  virtual uint32_t Roles() const = 0;
  // Writes down every value of this behaviour that the layout pass or the draw list reads (see
  // Ui::Prepare, which skips both when nothing they read has changed).
  virtual void RecordState(StateRecord&) const {}
  RectTransform GetRectTransform() const { return RectTransform::Of(GetObject()); }

 protected:
  void OnCreate() override { RectTransform::Of(GetObject()); }
};

// A drawing layer. A root object with a canvas is a screen of `pixelSize` pixels (1080 x 1920 by
// default); a nested canvas with overrideSorting draws, and takes clicks, at its own sorting
// order above or below the rest (pop-ups 999, flying icons 1000).
class Canvas : public UiBehaviour {
 public:
  static inline Vec2 DefaultPixelSize{1080, 1920};

  Watched<bool> overrideSorting = false;
  Watched<int> sortingOrder = 0;
  ENGINE_FIELDS(overrideSorting, sortingOrder)

  uint32_t Roles() const override { return kRoleCanvas; }
  void RecordState(StateRecord& h) const override {
    h.Word(overrideSorting).Word(static_cast<uint32_t>(sortingOrder));
    h.Floats(pixelSize_->x, pixelSize_->y).Word(hasSafeArea_).Pod(*safeArea_);
  }
  bool IsRoot() const { return GetObject().Parent() == nullptr; }
  Vec2 PixelSize() const { return pixelSize_; }
  void SetPixelSize(Vec2 size);
  // The part of the screen free of notches and bars, in canvas pixels.
  engine::Rect SafeArea() const;
  void SetSafeArea(engine::Rect area) {
    safeArea_ = area;
    hasSafeArea_ = true;
  }

  // The first active root canvas, or none.
  static Canvas* Main();
  // Runs the layout pass of every canvas now (sizes read after it are right).
  static void ForceUpdateCanvases();

 protected:
  void OnCreate() override;

 private:
  Watched<Vec2> pixelSize_ = DefaultPixelSize;
  Watched<engine::Rect> safeArea_;
  Watched<bool> hasSafeArea_ = false;
};

// Lets the canvas on its object receive pointer hits. Without one a canvas only draws.
class ClickReceiver : public UiBehaviour {
 public:
  uint32_t Roles() const override { return kRoleClickReceiver; }
};

// Alpha for a whole subtree, and whether the subtree takes clicks and is interactable.
class CanvasGroup : public UiBehaviour {
 public:
  Watched<float> alpha = 1;
  Watched<bool> blocksClicks = true;
  Watched<bool> interactable = true;
  ENGINE_FIELDS(alpha, blocksClicks, interactable)
  uint32_t Roles() const override { return kRoleCanvasGroup; }
  void RecordState(StateRecord& h) const override {
    h.Float(alpha).Word(blocksClicks).Word(interactable);
  }
};

// Clips the subtree to this object's rectangle (scroll viewports).
class Mask : public UiBehaviour {
 public:
  uint32_t Roles() const override { return kRoleMask; }
};

struct DrawState {
  float alpha = 1;     // product of the enclosing canvas groups
  engine::Rect rect;   // world bounds of the object's rectangle
  float rotation = 0;  // world rotation about z, degrees
};

// Something drawn in the object's rectangle.
class Graphic : public UiBehaviour {
 public:
  Watched<Color> color;
  Watched<bool> raycastTarget = true;  // takes pointer hits where it is drawn
  ENGINE_FIELDS(color, raycastTarget)
  uint32_t Roles() const override { return kRoleGraphic; }
  void RecordState(StateRecord& h) const override {
    h.Floats(color->r, color->g).Floats(color->b, color->a).Word(raycastTarget);
  }
  virtual void Draw(Painter& painter, const DrawState& state) = 0;
  // Changes whenever what Draw shows changes (lets a window skip unchanged frames).
  virtual uint64_t ContentHash() const;
};

// A sprite from a sheet, a folder or a sprite list, tinted with `color`; without a sprite a
// plain box of that colour; with alpha 0 an invisible holder that still takes clicks.
class Image : public Graphic {
 public:
  enum class Fill { None, Horizontal };
  Watched<std::string> sprite;  // "sprites/Sheet#Name", "Images/home/Name", or empty for none
  Watched<Fill> fill = Fill::None;
  Watched<float> fillAmount = 1;
  Watched<bool> preserveAspect = false;
  ENGINE_FIELDS_WITH_BASE(Graphic, sprite, fill, fillAmount, preserveAspect)

  uint32_t Roles() const override { return kRoleGraphic | kRoleLayoutSource | kRoleImage; }
  void SetSprite(std::string_view ref) { sprite = std::string(ref); }
  // A template's sprite reference ("sprites/Sheet#Name"; a bare path is a folder sprite).
  void SetSprite(const SpriteRef& ref) {
    sprite = ref.name.empty() ? ref.sheet : ref.sheet + "#" + ref.name;
  }
  void SetSprite(const Sprite* s);
  const Sprite* GetSprite() const;
  std::string SpriteName() const;
  Vec2 NativeSize() const;
  void Draw(Painter& painter, const DrawState& state) override;
  uint64_t ContentHash() const override;
  void RecordState(StateRecord& h) const override {
    Graphic::RecordState(h);
    h.Text(*sprite).Pod(*fill).Float(fillAmount).Word(preserveAspect);
  }

 private:
  mutable const Sprite* resolved_ = nullptr;
  mutable std::string resolvedRef_;
};

// Text in the object's rectangle. Rich text (colour and superscript tags) only when `richText`
// is set; texts from players must go through EscapeRichText before they are put in rich text.
class Label : public Graphic {
 public:
  Label() {
    color = {0.1f, 0.1f, 0.1f, 1};
    raycastTarget = false;
  }
  uint32_t Roles() const override { return kRoleGraphic | kRoleLayoutSource | kRoleLabel; }

  Watched<std::string> text;
  const std::string& Text() const { return text; }
  void SetText(std::string t) { text = std::move(t); }
  // What the label shows: the text without markup.
  std::string ShownText() const;

  Watched<int> fontSize = 36;
  // Auto-size: the largest size from maxFontSize (the cap) down to minFontSize that fits.
  Watched<bool> autoSize = false;
  Watched<int> minFontSize = 10;
  Watched<int> maxFontSize = 72;
  Watched<bool> bold = false;
  Watched<bool> wrap = true;
  Watched<bool> richText = false;
  Watched<Alignment> alignment = Alignment::MiddleLeft;
  ENGINE_FIELDS_WITH_BASE(Graphic, text, fontSize, autoSize, minFontSize, maxFontSize, bold, wrap,
                          richText, alignment)

  // Unwrapped width, or the height for a width; used by layout groups and size fitters.
  Vec2 PreferredSize(float width);
  // The laid-out text for the current rectangle (cached).
  const TextBlock& Layout(Vec2 box);
  void Draw(Painter& painter, const DrawState& state) override;
  uint64_t ContentHash() const override;
  void RecordState(StateRecord& h) const override {
    Graphic::RecordState(h);
    h.Text(*text).Word((uint64_t{static_cast<uint32_t>(fontSize)} << 32) |
                       static_cast<uint32_t>(minFontSize));
    h.Word(static_cast<uint32_t>(maxFontSize)).Pod(*alignment);
    h.Word(autoSize | bold << 1 | wrap << 2 | richText << 3);
  }

 private:
  TextStyle Style() const;
  std::vector<TextRun> Runs() const;
  // Caches keyed by everything that changes the layout.
  struct Key {
    std::string text;
    int fontSize = 0, minFontSize = 0, maxFontSize = 0, alignment = 0;
    bool autoSize = false, bold = false, wrap = false, richText = false;
    float w = 0, h = 0;
    bool operator==(const Key&) const = default;
  };
  Key MakeKey(float w, float h) const;
  // The layout pass asks for the unwrapped width, then for the height at a width: one slot each.
  struct Preferred {
    Key key;
    bool valid = false;
    Vec2 size;
  };
  Key layoutKey_;
  bool hasLayout_ = false;
  TextBlock cached_;
  Preferred preferred_[2];
};

// A six-cornered radial chart: each corner at its fraction of the radius from the centre,
// corner 0 at the top, the others clockwise.
class RadialPolygon : public Graphic {
 public:
  Watched<std::vector<float>> verticesDistances{std::vector<float>{1, 1, 1, 1, 1, 1}};
  ENGINE_FIELDS_WITH_BASE(Graphic, verticesDistances)
  void Draw(Painter& painter, const DrawState& state) override;
  uint64_t ContentHash() const override;
  void RecordState(StateRecord& h) const override {
    Graphic::RecordState(h);
    h.Word(verticesDistances->size());
    for (float d : *verticesDistances) h.Float(d);
  }
};

// Stands in for an animation controller: records the named triggers it is given.
class Animator : public Behaviour {
 public:
  void SetTrigger(const std::string& name) { triggers.push_back(name); }
  void ResetTrigger(const std::string& name);
  std::vector<std::string> triggers;
  ENGINE_FIELDS(triggers)
};

}  // namespace engine
