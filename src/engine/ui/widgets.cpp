/*
 * Implements the behaviour of buttons, toggles, text fields, scroll views, recycled lists and
 * trigger areas. Pointer events and setters change a widget's state, and the widget then updates
 * the objects that show it and invokes its callbacks. Scroll views work on world rectangles with y
 * pointing up and convert distances back through the content's scale. ListAdapter builds on a
 * scroll view, keeping row objects only for the indexes in view.
 */
#include "engine/ui/widgets.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/time/time.h"
#include "engine/ui/ui_system.h"

namespace engine {

bool Selectable::IsUsable() const {
  return IsActiveAndEnabled() && interactable && GroupsAllowInteraction(GetObject());
}

void Button::Click() {
  if (IsUsable()) onClick.Invoke();
}

// Setting the current value again does nothing, so a listener that sets the same value back cannot
// loop. With notify false the checkmark still follows, but the event is not raised.
void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn) return;
  isOn = on;
  ShowCheckmark();
  if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(PointerEvent&) {
  if (IsUsable()) SetIsOn(!isOn);
}

void Toggle::ShowCheckmark() {
  if (Object* mark = checkmark.Get(); mark && mark->ActiveSelf() != isOn) mark->SetActive(isOn);
}

// Judges a character by its first byte, given the text before it. In a DecimalNumber field "-1.5"
// passes, while a minus after the 1 or a second point is refused.
bool InputField::Accepts(char c, const std::string& sofar) const {
  unsigned char u = static_cast<unsigned char>(c);
  if (u < 32) return false;
  // A byte of 128 or more begins a multi-byte character such as "é"; the types limited to ASCII
  // refuse it.
  if (u >= 128)
    return contentType == ContentType::Standard || contentType == ContentType::Password ||
           contentType == ContentType::Name;
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Password:
      return true;
    case ContentType::Alphanumeric:
      return std::isalnum(u) != 0;
    case ContentType::IntegerNumber:
      return std::isdigit(u) || (c == '-' && sofar.empty());
    case ContentType::DecimalNumber:
      return std::isdigit(u) || (c == '-' && sofar.empty()) ||
             (c == '.' && sofar.find('.') == std::string::npos);
    case ContentType::Pin:
      return std::isdigit(u) != 0;
    case ContentType::Name:
      return std::isalpha(u) || c == ' ' || c == '\'' || c == '-';
    case ContentType::Email:
      return std::isalnum(u) ||
             std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(c) != std::string_view::npos;
  }
  return true;
}

// Takes the text as it is, without Accepts or the character limit; those apply in Type. The label
// is refreshed before the event, so listeners find it up to date.
void InputField::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Refresh();
  onValueChanged.Invoke(text_);
}

bool InputField::IsFocused() const {
  return Ui::Focused() == this;
}

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx. Leaving them out of the count makes "é", two
// bytes, one character.
bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CountChars(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += IsContinuationByte(c) ? 0 : 1;
  return n;
}
}  // namespace

// Builds the whole result first and hands it to SetText once, so pasting ten characters raises one
// change event, and none if nothing was accepted.
void InputField::Type(const std::string& utf8) {
  if (!IsUsable()) return;
  std::string next = text_;
  size_t chars = CountChars(next);
  // One whole UTF-8 character at a time, so a limit or a refusal never splits one.
  for (size_t i = 0; i < utf8.size();) {
    size_t len = 1;
    while (i + len < utf8.size() && IsContinuationByte(utf8[i + len])) ++len;
    std::string ch = utf8.substr(i, len);
    i += len;
    // A full field ends the loop, while a refused character below is only skipped: "1a2" typed
    // into a Pin field gives "12".
    if (characterLimit > 0 && static_cast<int>(chars) >= characterLimit) break;
    if (!Accepts(ch[0], next)) continue;
    if (onValidateInput) {
      // The validator sees just the first byte. Returning 0 drops the character; a replacement is
      // used only for single-byte characters, since changing the first byte of a longer one would
      // corrupt it.
      char c = onValidateInput(next, static_cast<int>(next.size()), ch[0]);
      if (c == 0) continue;
      if (len == 1) ch[0] = c;
    }
    next += ch;
    ++chars;
  }
  SetText(std::move(next));
}

void InputField::Backspace() {
  if (text_.empty()) return;
  std::string next = text_;
  // Remove one whole UTF-8 character.
  size_t i = next.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(next[i]) & 0xC0) == 0x80) --i;
  next.erase(i);
  SetText(std::move(next));
}

void InputField::EndEdit() {
  if (!IsFocused()) return;
  // Focus is released before the event, so a listener that calls EndEdit again returns early, and
  // one that focuses another field keeps that focus.
  Ui::Focus(nullptr);
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEvent&) {
  if (IsUsable()) Ui::Focus(this);
}

void InputField::OnDisable() {
  if (IsFocused()) Ui::Focus(nullptr);
}

std::string InputField::Displayed() const {
  if (contentType != ContentType::Password && contentType != ContentType::Pin) return text_;
  // One asterisk per character, not per byte.
  return std::string(CountChars(text_), '*');
}

void InputField::Refresh() {
  if (Label* l = textLabel.Get()) l->SetText(Displayed());
  if (Object* p = placeholder.Get(); p && p->ActiveSelf() != text_.empty())
    p->SetActive(text_.empty());
}

Vec2 ScrollView::Hidden() {
  Object* c = ContentObject();
  if (!c || !c->transform.rect) return {0, 0};
  Rect cr = RectTransform::Of(*c).WorldRect();
  Rect vr = RectTransform::Of(ViewportObject()).WorldRect();
  return {cr.w - vr.w, cr.h - vr.h};
}

// Gives how far the viewport has moved through the hidden part of the content, 0 at the left or
// bottom and 1 at the right or top. With content 500 high, a viewport of 200 and the content's
// bottom 150 below the viewport's, that is 150 / 300 = 0.5.
Vec2 ScrollView::NormalizedPosition() {
  Object* c = ContentObject();
  if (!c || !c->transform.rect) return {0, 0};
  Rect cr = RectTransform::Of(*c).WorldRect();
  Rect vr = RectTransform::Of(ViewportObject()).WorldRect();
  auto axis = [](float viewMin, float contentMin, float hidden) {
    // Content that fits has no hidden length to divide by, so the answer is just 0 or 1.
    if (hidden <= 0) return viewMin > contentMin + 0.001f ? 1.f : 0.f;
    return std::clamp((viewMin - contentMin) / hidden, 0.f, 1.f);
  };
  return {axis(vr.x, cr.x, cr.w - vr.w), axis(vr.y, cr.y, cr.h - vr.h)};
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
  Object* c = ContentObject();
  if (!c || !c->transform.rect) return;
  p = {std::clamp(p.x, 0.f, 1.f), std::clamp(p.y, 0.f, 1.f)};
  Rect cr = RectTransform::Of(*c).WorldRect();
  Rect vr = RectTransform::Of(ViewportObject()).WorldRect();
  Vec2 delta{0, 0};
  // The inverse of NormalizedPosition: where the content's edge should be, minus where it is. An
  // axis on which the content fits is left alone.
  if (cr.w > vr.w) delta.x = (vr.x - p.x * (cr.w - vr.w)) - cr.x;
  if (cr.h > vr.h) delta.y = (vr.y - p.y * (cr.h - vr.h)) - cr.y;
  // The delta is in world units, so it is divided by the scale before it is added to the anchored
  // position: 50 at scale 2 becomes 25. A zero scale leaves that axis unmoved.
  Vec3 scale = WorldScale(c);
  RectTransform rt = RectTransform::Of(*c);
  Vec2 a = rt.AnchoredPosition();
  rt.SetAnchoredPosition(
      {a.x + (scale.x != 0 ? delta.x / scale.x : 0), a.y + (scale.y != 0 ? delta.y / scale.y : 0)});
}

void ScrollView::SetVerticalNormalizedPosition(float v) {
  SetNormalizedPosition({NormalizedPosition().x, v});
}

void ScrollView::SetHorizontalNormalizedPosition(float v) {
  SetNormalizedPosition({v, NormalizedPosition().y});
}

void ScrollView::MoveContent(Vec2 delta) {
  Object* c = ContentObject();
  if (!c || !c->transform.rect) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  Rect cr = RectTransform::Of(*c).WorldRect();
  Rect vr = RectTransform::Of(ViewportObject()).WorldRect();
  Vec2 move{0, 0};
  // The content may not leave a gap at either side. With a viewport from 0 to 200 and content 500
  // wide at -280, x must stay within -300 to 0, so a delta of -50 moves it by only -20.
  if (cr.w > vr.w) move.x = std::clamp(cr.x + delta.x, vr.XMax() - cr.w, vr.x) - cr.x;
  // Vertical bounds: the content's top no lower than the viewport's top, its bottom no higher
  // than the viewport's bottom.
  if (cr.h > vr.h) move.y = std::clamp(cr.y + delta.y, vr.y - (cr.h - vr.h), vr.y) - cr.y;
  if (move.x == 0 && move.y == 0) return;
  // Hitting a bound ends the glide on that axis.
  if (std::abs(move.x - delta.x) > 0.01f) velocity_.x = 0;
  if (std::abs(move.y - delta.y) > 0.01f) velocity_.y = 0;
  Vec3 scale = WorldScale(c);
  RectTransform rt = RectTransform::Of(*c);
  Vec2 a = rt.AnchoredPosition();
  rt.SetAnchoredPosition(
      {a.x + (scale.x != 0 ? move.x / scale.x : 0), a.y + (scale.y != 0 ? move.y / scale.y : 0)});
}

void ScrollView::OnBeginDrag(PointerEvent&) {
  if (!IsActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = {0, 0};
}

void ScrollView::OnDrag(PointerEvent& e) {
  if (!dragging_) return;
  MoveContent(e.delta);
  double dt = Time::Delta();
  if (dt > 0) {
    Vec2 v{static_cast<float>(e.delta.x / dt), static_cast<float>(e.delta.y / dt)};
    // Smooths the speed so that one uneven frame does not decide the glide: at 0.02 s per frame
    // each drag moves it a fifth of the way to the latest speed, and from 0.1 s on it takes that
    // speed outright.
    float k = static_cast<float>(std::min(1.0, dt * 10));
    velocity_ = {velocity_.x + (v.x - velocity_.x) * k, velocity_.y + (v.y - velocity_.y) * k};
  }
}

void ScrollView::OnEndDrag(PointerEvent&) {
  dragging_ = false;
  if (!inertia) velocity_ = {0, 0};
}

void ScrollView::OnScroll(PointerEvent& e) {
  if (!IsActiveAndEnabled()) return;
  StopMovement();
  Vec2 d{e.scroll.x * scrollSensitivity, -e.scroll.y * scrollSensitivity};
  // A view that scrolls only vertically also accepts a sideways wheel when there is no vertical
  // movement.
  if (vertical && !horizontal && d.y == 0) d.y = -e.scroll.x * scrollSensitivity;
  MoveContent(d);
}

void ScrollView::LateUpdate() {
  if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
  double dt = Time::Delta();
  if (dt <= 0) return;
  MoveContent({velocity_.x * static_cast<float>(dt), velocity_.y * static_cast<float>(dt)});
  // Raising the rate to the power of dt makes the slowdown independent of the frame rate: a rate
  // of 0.25 keeps half the speed after 0.5 s and a quarter after 1 s, however many frames that
  // took.
  float keep = static_cast<float>(std::pow(decelerationRate, dt));
  velocity_ = {velocity_.x * keep, velocity_.y * keep};
  // Decay alone would approach zero without end; cutting off below 1 unit per second lets the
  // early return above take over.
  if (std::abs(velocity_.x) < 1) velocity_.x = 0;
  if (std::abs(velocity_.y) < 1) velocity_.y = 0;
}

void ListAdapter::ResetItems(int count) {
  count_ = std::max(0, count);
  // Sizes the content for the new count first, because the scroll to the top below is worked out
  // from that height. The second Sync then fills the rows that are in view at the new position.
  Sync(true);
  if (ScrollView* v = view_.Get() ? view_.Get() : GetBehaviour<ScrollView>()) {
    v->StopMovement();
    v->SetVerticalNormalizedPosition(1);
  }
  Sync(true);
}

// Later items move down one index, so the shown rows are bound again within this call; the
// caller's data must already be without the item.
void ListAdapter::RemoveItem(int index) {
  if (index < 0 || index >= count_) return;
  --count_;
  Sync(true);
}

void ListAdapter::Refresh() {
  Sync(true);
}

Object* ListAdapter::RowFor(int index) const {
  for (const Row& r : rows_)
    if (r.index == index) return r.object.Get();
  return nullptr;
}

// Fits the content's height to the count, works out which indexes are in view, and moves row
// objects that left the view to the indexes that came in. Does nothing without a view, its content
// and a source of rows.
void ListAdapter::Sync(bool rebindAll) {
  ScrollView* view = view_.Get() ? view_.Get() : GetBehaviour<ScrollView>();
  if (!view || !view->content || (!makeRow && !rowTemplate)) return;
  Object& content = *view->content.Get();
  RectTransform crt = RectTransform::Of(content);
  const float step = rowHeight + spacing;
  // Spacing lies between rows only: 10 rows of 40 with spacing 10 need 400 + 90 = 490.
  float height = count_ > 0 ? count_ * rowHeight + (count_ - 1) * spacing : 0;
  if (crt.Size().y != height) crt.SetHeight(height);
  Object& viewportObject = view->viewport ? *view->viewport.Get() : view->GetObject();
  Rect vr = RectTransform::Of(viewportObject).WorldRect();
  Rect cr = crt.WorldRect();
  float scale = std::max(1e-6f, WorldScale(&content).y);
  // This empty range stands when there are no items, so the existing rows are all freed below.
  int first = 0, last = -1;
  if (count_ > 0 && step > 0) {
    // Distances are measured down from the content's top. With a step of 50, a viewport 200 high
    // and 120 scrolled past, first is floor(2.4) = 2 and last is ceil(6.4) - 1 = 6, the row that
    // starts at 300.
    first = std::clamp(static_cast<int>(std::floor((cr.YMax() - vr.YMax()) / scale / step)), 0,
                       count_ - 1);
    last = std::clamp(static_cast<int>(std::ceil((cr.YMax() - vr.y) / scale / step)) - 1, 0,
                      count_ - 1);
  }
  // Rows that left the view, or whose index no longer exists, are free for reuse.
  std::vector<Handle<Object>> free;
  std::vector<Row> kept;
  for (Row& r : rows_) {
    if (!r.object) continue;
    if (r.index < first || r.index > last)
      free.push_back(r.object);
    else
      kept.push_back(r);
  }
  rows_ = std::move(kept);
  for (int i = first; i <= last; ++i) {
    bool shown =
        std::any_of(rows_.begin(), rows_.end(), [i](const Row& r) { return r.index == i; });
    if (shown) {
      if (rebindAll)
        for (Row& r : rows_)
          if (r.index == i && bind) bind(*r.object.Get(), i);
      continue;
    }
    Object* row = nullptr;
    if (!free.empty()) {
      row = free.back().Get();
      free.pop_back();
    } else {
      row = makeRow ? makeRow(content) : Templates::Instantiate(rowTemplate, &content);
      if (!row) return;
    }
    RectTransform rt = RectTransform::Of(*row);
    // Anchors the row to the content's top edge across its full width, so that only the index sets
    // its place: with a step of 50, row 3 sits at -150. Reused rows need this too, as they still
    // have their old position.
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, rowHeight});
    rt.SetAnchoredPosition({0, -i * step});
    rows_.push_back({row->GetHandle(), i});
    if (bind) bind(*row, i);
  }
  // Rows not reused are destroyed, so no spares are kept between calls.
  for (auto& h : free) DestroyImmediate(h.Get());
}

void TriggerArea::OnEnable() {
  Ui::AddTriggerArea(*this);
}
void TriggerArea::OnDisable() {
  Ui::RemoveTriggerArea(*this);
}

}  // namespace engine
