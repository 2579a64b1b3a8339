/*
 * Checks a settled screen by walking the engine's draw list and returning one line of text per
 * fault. Faults measures each shown item under the root, and compares the letters of each label
 * with the items drawn after it. The helpers at the top turn items into the rectangles that are
 * really seen or painted, so that empty parts of a box neither hide anything nor count as hidden.
 * Number texts are collected during the walk and judged at the end, since the grouping rule needs
 * all texts of the screen at once.
 */
#include "support/look_check.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/sprites.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace look {

namespace {

using engine::Rect;

// The cast matters for bytes of UTF-8 text: isdigit is undefined for negative char values.
bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Less than this many pixels of overlap on either axis is a touch, not a cover.
constexpr float kTouch = 3;

// Below this alpha a cover is a shade the text reads through.
constexpr float kOpaque = 0.75f;

// Both axes must pass the limit: an overlap of 40 by 2 is a touch, 40 by 4 is a cover.
bool Covers(const Rect& a, const Rect& b) {
  const Rect both = a.Intersect(b);
  return both.w > kTouch && both.h > kTouch;
}

// The part of an item the player can see: its rectangle inside the viewports above it.
Rect Seen(const engine::DrawItem& item) {
  return item.clipped ? item.state.rect.Intersect(item.clip) : item.state.rect;
}

// The two alphas multiply: 0.5 on the state and 0.5 on the graphic give 0.25, well below kOpaque.
float AlphaOf(const engine::DrawItem& item) {
  return item.state.alpha * item.graphic->color->a;
}

// Where the letters of a label are drawn, in world space (y upwards, as the painter places them).
std::vector<Rect> Ink(engine::Label& label, const Rect& box) {
  std::vector<Rect> ink;
  // Layout counts y downwards from the top of the box, so it is flipped here. In a box at y 100
  // and 50 high, a piece at y 10 and 20 high lands at 150 - 10 - 20 = 120.
  for (const engine::TextPiece& p : label.Layout({box.w, box.h}).pieces)
    if (p.w > 0 && p.h > 0) ink.push_back({box.x + p.x, box.YMax() - p.y - p.h, p.w, p.h});
  return ink;
}

// What a later item hides of what is under it.
std::vector<Rect> Cover(const engine::DrawItem& item) {
  // A label hides things only with its letters, not with its whole box.
  if (auto* label = dynamic_cast<engine::Label*>(item.graphic)) {
    if (label->ShownText().empty()) return {};
    std::vector<Rect> ink = Ink(*label, item.state.rect);
    if (item.clipped)
      for (Rect& r : ink) r = r.Intersect(item.clip);
    return ink;
  }
  Rect r = Seen(item);
  if (auto* image = dynamic_cast<engine::Image*>(item.graphic)) {
    // Only the filled part of a bar hides anything: 200 wide at 0.25 covers 50. The minimum keeps
    // a width that the clip has already made smaller.
    if (image->fill == engine::Image::Fill::Horizontal)
      r.w = std::min(r.w, item.state.rect.w * std::clamp(*image->fillAmount, 0.f, 1.f));
    const engine::Sprite* sprite = image->GetSprite();
    // An image that keeps its aspect leaves empty margins in its box. A 100 by 50 sprite in a 200
    // by 200 box scales by min(2, 4) = 2 to 200 by 100, centred with 50 free above and below.
    if (sprite != nullptr && image->preserveAspect && sprite->size.x > 0 && sprite->size.y > 0) {
      const Rect b = item.state.rect;
      const float k = std::min(b.w / sprite->size.x, b.h / sprite->size.y);
      const Rect fitted{b.x + (b.w - sprite->size.x * k) / 2, b.y + (b.h - sprite->size.y * k) / 2,
                        sprite->size.x * k, sprite->size.y * k};
      r = item.clipped ? fitted.Intersect(item.clip) : fitted;
    }
  }
  return {r};
}

// Ungrouped: a run of four digits or more that no separator, decimal point, colon, slash, dash or
// letter touches, and that is no year.
bool HasUngrouped(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && IsDigit(text[j])) ++j;
    // A neighbour from this set makes the run part of something else, such as a time, a date, a
    // code or a number already grouped.
    const auto touches = [](char c) {
      return c == ',' || c == '.' || c == ':' || c == '/' || c == '-' || c == '#' ||
             std::isalpha(static_cast<unsigned char>(c)) != 0;
    };
    const bool before = i > 0 && touches(text[i - 1]);
    const bool after = j < text.size() && touches(text[j]);
    if (j - i >= 4 && !before && !after) {
      // Only runs of exactly four digits are converted, which keeps stoi in range. Longer runs get
      // 0, fall outside the year range and so count as ungrouped.
      const int value = j - i == 4 ? std::stoi(text.substr(i, 4)) : 0;
      if (!(value >= 1900 && value <= 2100)) return true;
    }
    i = j;
  }
  return false;
}

// Grouped: 1 to 3 digits (not a lone 0), then groups of three after a comma or a point.
bool HasGrouped(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Start only at the first digit of a run, so that the tail of "1234,567" is not taken for a
    // group head.
    if (!IsDigit(text[i]) || (i > 0 && IsDigit(text[i - 1]))) continue;
    std::size_t j = i;
    while (j < text.size() && IsDigit(text[j])) ++j;
    // A lone 0 is left out because "0.125" is a decimal, not a grouped number.
    if (j - i > 3 || (j - i == 1 && text[i] == '0')) continue;
    int groups = 0;
    // Each round takes a separator and exactly three digits: "1,234,567" gives two groups, while
    // "12,3456" gives none because a fourth digit follows.
    while (j + 3 < text.size() && (text[j] == ',' || text[j] == '.') && IsDigit(text[j + 1]) &&
           IsDigit(text[j + 2]) && IsDigit(text[j + 3]) &&
           (j + 4 >= text.size() || !IsDigit(text[j + 4]))) {
      ++groups;
      j += 4;
    }
    if (groups > 0) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> UngroupedNumbers(const std::vector<std::string>& texts) {
  // One grouped text sets the style for all: "1,200" beside "4500" reports "4500", but "4500"
  // alone reports nothing.
  const bool grouped = std::any_of(texts.begin(), texts.end(), HasGrouped);
  std::vector<std::string> out;
  if (!grouped) return out;
  for (const std::string& t : texts)
    if (HasUngrouped(t)) out.push_back(t);
  return out;
}

// Works backwards from each percent sign, over blanks and then digits, so "114 %" reads as 114.
// Exactly 100 passes.
bool PercentPast100(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    std::size_t j = i;
    while (j > 0 && text[j - 1] == ' ') --j;
    std::size_t k = j;
    while (k > 0 && IsDigit(text[k - 1])) --k;
    // Digits behind a point or comma are only the tail of a number, as the 150 in "99.150%", and
    // are not judged by themselves.
    if (k == j || (k > 0 && (text[k - 1] == '.' || text[k - 1] == ','))) continue;
    if (std::stoll(std::string(text.substr(k, j - k))) > 100) return true;
  }
  return false;
}

namespace {

// Whether `o` or an element above it has one of the names.
bool Under(const engine::Object& o, const std::vector<std::string>& names) {
  for (const engine::Object* at = &o; at != nullptr; at = at->Parent())
    if (std::find(names.begin(), names.end(), at->Name()) != names.end()) return true;
  return false;
}

// The search climbs through the parents because the label may sit below the object that holds the
// input field.
bool InInput(const engine::Object& o) {
  for (const engine::Object* at = &o; at != nullptr; at = at->Parent())
    if (at->GetBehaviour<engine::InputField>() != nullptr) return true;
  return false;
}

// A caption of signs alone, such as "+", does not count as a word.
bool SaysAWord(const std::string& caption) {
  return std::any_of(caption.begin(), caption.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

// An element can earn several faults. Entries come in draw order, with the number rule's entries
// last.
std::vector<std::string> Faults(const engine::Object& root,
                                const std::vector<std::string>& beneath) {
  const std::vector<engine::DrawItem>& items = engine::Ui::Prepare();
  const engine::Vec2 size = engine::Canvas::Main()->PixelSize();
  const Rect screen{0, 0, size.x, size.y};
  std::vector<std::string> faults;
  std::vector<std::string> numbers;      // texts shown, for the number rule
  std::vector<std::string> numberPaths;  // the path of each
  for (std::size_t i = 0; i < items.size(); ++i) {
    const engine::DrawItem& item = items[i];
    // The handle is tested first, so the object of an item that is gone is not read.
    if (item.handle.Get() == nullptr || !item.object->IsChildOf(&root)) continue;
    if (AlphaOf(item) <= 0.01f) continue;
    const Rect seen = Seen(item);
    // Items scrolled wholly out of their viewport have no visible area and are not judged.
    if (seen.w <= 0 || seen.h <= 0) continue;
    const std::string path = item.object->Path();
    auto* label = dynamic_cast<engine::Label*>(item.graphic);
    auto* image = dynamic_cast<engine::Image*>(item.graphic);
    if (label != nullptr && label->ShownText().empty()) continue;
    const Rect r = item.state.rect;
    const std::string what = label != nullptr ? path + " \"" + label->ShownText() + "\"" : path;
    // Clipped items are exempt: scrolled content may reach past the screen while its viewport cuts
    // it off.
    if (!item.clipped &&
        (r.x < -1 || r.y < -1 || r.XMax() > screen.w + 1 || r.YMax() > screen.h + 1))
      faults.push_back("outside the screen: " + what);
    if (image != nullptr) {
      if (image->fill == engine::Image::Fill::Horizontal && image->fillAmount > 1.001f)
        faults.push_back("bar past 100 %: " + path);
      const engine::Sprite* sprite = image->GetSprite();
      if (sprite != nullptr && sprite->Placeholder() && sprite->glyph == 0 &&
          sprite->label == sprite->name && SaysAWord(sprite->label) &&
          image->fill != engine::Image::Fill::Horizontal)
        faults.push_back("placeholder says \"" + sprite->label + "\": " + path);
      // Turned, a captioned placeholder drops its caption and reads as a plain dot.
      if (sprite != nullptr && sprite->Placeholder() && sprite->glyph == 0 &&
          !sprite->label.empty() && item.state.rotation != 0)
        faults.push_back("turned placeholder draws a plain shape: " + path);
    }
    if (label == nullptr) continue;
    const std::string text = label->ShownText();
    // What the player types is plain digits.
    if (!InInput(*item.object)) {
      // The two lists grow together, so an index in one is valid in the other.
      numbers.push_back(text);
      numberPaths.push_back(path);
    }
    if (PercentPast100(text)) faults.push_back("past 100 %: " + what);
    const engine::TextBlock& block = label->Layout({r.w, r.h});
    if (block.width > r.w + 1 || block.height > r.h + 1) faults.push_back("cut: " + what);
    // Only the cover test is skipped for these texts; the size, screen and percentage checks above
    // have already run.
    if (Under(*item.object, beneath)) continue;
    std::vector<Rect> ink = Ink(*label, r);
    if (item.clipped)
      for (Rect& part : ink) part = part.Intersect(item.clip);
    // Later items are painted on top. They are not limited to `root`, so a pop-up elsewhere in the
    // scene can cover a text too. The first cover found ends the search.
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      const engine::DrawItem& over = items[j];
      // A translucent shade (a disabled block's wash) lets the text read through.
      if (over.handle.Get() == nullptr || AlphaOf(over) < kOpaque) continue;
      bool covered = false;
      for (const Rect& c : Cover(over))
        for (const Rect& part : ink) covered = covered || Covers(c, part);
      if (covered) {
        faults.push_back("covered by " + over.object->Path() + ": " + what);
        break;
      }
    }
  }
  for (const std::string& t : UngroupedNumbers(numbers)) {
    // UngroupedNumbers returns texts without their origin, so the path is looked up through the
    // first equal text.
    const auto at = std::find(numbers.begin(), numbers.end(), t) - numbers.begin();
    faults.push_back("no group separators: " + numberPaths[static_cast<std::size_t>(at)] + " \"" +
                     t + "\"");
  }
  return faults;
}

// Judges the letters rather than the label's box, which may reach the edge freely. On a card 300
// wide with margin 12, letters must stay between 12 and 288 from its left side; exactly on the
// limit passes. Each label is reported once.
std::vector<std::string> AtTheEdge(engine::Object& card, float margin) {
  const Rect bounds = engine::RectTransform::Of(card).WorldRect();
  const Rect inside{bounds.x + margin, bounds.y + margin, bounds.w - 2 * margin,
                    bounds.h - 2 * margin};
  std::vector<std::string> faults;
  for (const engine::DrawItem& item : engine::Ui::Prepare()) {
    if (item.handle.Get() == nullptr || !item.object->IsChildOf(&card)) continue;
    auto* label = dynamic_cast<engine::Label*>(item.graphic);
    if (label == nullptr || label->ShownText().empty() || AlphaOf(item) <= 0.01f) continue;
    for (const Rect& part : Ink(*label, item.state.rect)) {
      if (part.x >= inside.x && part.y >= inside.y && part.XMax() <= inside.XMax() &&
          part.YMax() <= inside.YMax())
        continue;
      faults.push_back("at the card's edge: " + item.object->Path() + " \"" + label->ShownText() +
                       "\"");
      break;
    }
  }
  return faults;
}

}  // namespace look
