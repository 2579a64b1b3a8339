#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "engine/ui/events.h"

namespace engine {

// Ordered listeners; a listener added or removed while they run takes effect next time.
template <class... Args>
class Listeners {
 public:
  using Fn = std::function<void(Args...)>;
  int Add(Fn fn) {
    list_.emplace_back(++next_, std::move(fn));
    return next_;
  }
  void Remove(int id) {
    std::erase_if(list_, [id](const auto& p) { return p.first == id; });
  }
  void Clear() { list_.clear(); }
  int Count() const { return static_cast<int>(list_.size()); }
  void Invoke(Args... args) const {
    auto copy = list_;
    for (auto& [id, fn] : copy) fn(args...);
  }

 private:
  std::vector<std::pair<int, Fn>> list_;
  int next_ = 0;
};

// Base of the widgets that can be used or not.
class Selectable : public UiBehaviour {
 public:
  bool interactable = true;
  ENGINE_FIELDS(interactable)
  uint32_t Roles() const override { return 0; }
  // Active and enabled, interactable, and allowed by every canvas group above.
  bool IsUsable() const;
};

class Button : public Selectable, public PointerClickHandler {
 public:
  Listeners<> onClick;
  // A click from code: runs the listeners only when the button is usable.
  void Click();
  void OnPointerClick(PointerEvent&) override { Click(); }
};

class Toggle : public Selectable, public PointerClickHandler {
 public:
  Listeners<bool> onValueChanged;
  Handle<Object> checkmark;  // shown while on
  bool isOn = false;
  ENGINE_FIELDS_WITH_BASE(Selectable, checkmark, isOn)
  bool IsOn() const { return isOn; }
  void SetIsOn(bool on, bool notify = true);
  void OnPointerClick(PointerEvent&) override;

 protected:
  void OnEnable() override { ShowCheckmark(); }
  void Start() override { ShowCheckmark(); }  // a checkmark set from code after the add

 private:
  void ShowCheckmark();
};

// A one-line text field. Typing goes to the focused field; what it shows is on its `text`
// label (masked for passwords and pins), with `placeholder` shown while it is empty.
class InputField : public Selectable, public PointerClickHandler {
 public:
  enum class ContentType {
    Standard,
    Alphanumeric,
    IntegerNumber,
    DecimalNumber,
    Email,
    Name,
    Password,
    Pin
  };
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // in characters, not bytes; 0: none
  Handle<Label> textLabel;
  Handle<Object> placeholder;
  ENGINE_FIELDS_WITH_BASE(Selectable, contentType, characterLimit, textLabel, placeholder)
  // Called for each typed character with the text so far and the insertion index; returns the
  // character to insert, or 0 to refuse it. A character beyond ASCII is passed as its first
  // byte and is kept whole or refused whole.
  std::function<char(const std::string&, int, char)> onValidateInput;
  Listeners<const std::string&> onValueChanged;
  Listeners<const std::string&> onEndEdit;

  const std::string& Text() const { return text_; }
  // Also tells onValueChanged, as when typed.
  void SetText(std::string text);
  bool IsFocused() const;
  void Type(const std::string& utf8);
  void Backspace();
  void EndEdit();
  void OnPointerClick(PointerEvent&) override;
  std::string Displayed() const;

 protected:
  void OnEnable() override { Refresh(); }
  void OnDisable() override;

 private:
  // Whether the content type lets c follow `sofar`.
  bool Accepts(char c, const std::string& sofar) const;
  void Refresh();
  std::string text_;
};

// Scrolls its content inside its viewport (its own object unless set). Normalized positions run
// 0..1: vertical 0 is the bottom, 1 the top; horizontal 0 is the left. Drags move the content,
// releasing leaves it gliding (inertia) until it slows down or StopMovement.
class ScrollView : public UiBehaviour,
                   public BeginDragHandler,
                   public PointerDragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  Handle<Object> content;
  Handle<Object> viewport;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 60;
  ENGINE_FIELDS(content, viewport, horizontal, vertical, inertia, decelerationRate,
                scrollSensitivity)
  uint32_t Roles() const override { return 0; }

  Vec2 NormalizedPosition();
  void SetNormalizedPosition(Vec2 p);
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool IsDragging() const { return dragging_; }
  // Moves the content by a world offset, kept within bounds.
  void MoveContent(Vec2 delta);

  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;
  void OnScroll(PointerEvent& e) override;

 protected:
  void LateUpdate() override;

 private:
  Object* ContentObject() const { return content.Get(); }
  Object& ViewportObject() const { return viewport ? *viewport.Get() : GetObject(); }
  Vec2 Hidden();  // how far the content reaches beyond the viewport on each axis
  bool dragging_ = false;
  Vec2 velocity_;
  Vec2 lastDrag_;
};

// A recycling vertical list inside a scroll view: `count` rows of a fixed height, of which only
// the ones in view exist; each is made by the row factory and filled by `bind` with its index.
class ListAdapter : public UiBehaviour {
 public:
  // Rows come from the factory, or else from the row template.
  std::function<Object*(Object& parent)> makeRow;
  TemplateRef rowTemplate;
  std::function<void(Object& row, int index)> bind;
  float rowHeight = 100;
  float spacing = 0;
  ENGINE_FIELDS(rowTemplate, rowHeight, spacing)
  uint32_t Roles() const override { return 0; }

  void SetScrollView(ScrollView* view) { view_ = view; }
  int Count() const { return count_; }
  // New data: the list shows `count` rows from the top and rebinds the rows in view.
  void ResetItems(int count);
  // One item less; the rows in view are bound again.
  void RemoveItem(int index);
  // Rebinds every row in view.
  void Refresh();
  // The row object showing an index, or none when it is out of view.
  Object* RowFor(int index) const;
  int LiveRows() const { return static_cast<int>(rows_.size()); }

 protected:
  void LateUpdate() override { Sync(false); }

 private:
  void Sync(bool rebindAll);
  Handle<ScrollView> view_;
  int count_ = 0;
  struct Row {
    Handle<Object> object;
    int index = -1;
  };
  std::vector<Row> rows_;
  std::vector<Handle<Object>> spare_;
};

// A 2D trigger area over the object's rectangle. Each trigger step tells the behaviours of both
// objects of a pair: enter when an overlap begins, stay on every step it lasts (the first one
// included), exit when it ends or when either area is disabled or gone. Enabled areas are in the
// UI's list of live areas; the step walks that list, never the tree.
class TriggerArea : public UiBehaviour {
 public:
  uint32_t Roles() const override { return 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Ui;
  int listIndex_ = -1;
};

}  // namespace engine
