/*
 * Finds objects by path, queues input events at their centres and runs frames so that the UI
 * handles them. Click, Type, Drag and Scroll all go from Find through CentreOf to queued events
 * and Frames. The frames run before each action returns and may destroy objects, so a pointer
 * obtained earlier should be looked up again afterwards.
 */
#include "engine/ui/driver.h"

#include "engine/time/frame_loop.h"
#include "engine/ui/components.h"
#include "engine/ui/input_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace engine {
namespace {

// Searches depth first, parents before children, and skips inactive subtrees whole. When `first`
// matches but `rest` is not found below it, the search goes on, so a Footer without ButtonTeam
// does not hide a later one that has it.
Object* MatchFrom(Object& o, std::string_view first, std::string_view rest) {
  if (!o.ActiveInHierarchy()) return nullptr;
  if (o.Name() == first && !o.IsDestroyQueued()) {
    Object* hit = rest.empty() ? &o : o.Find(rest);
    if (hit && hit->ActiveInHierarchy() && !hit->IsDestroyQueued()) return hit;
  }
  for (int i = 0; i < o.ChildCount(); ++i)
    if (Object* hit = MatchFrom(*o.GetChild(i), first, rest)) return hit;
  return nullptr;
}

void Queue(InputEvent::Kind kind, Vec2 at = {}) {
  Ui::Queue(InputEvent::Of(kind, at));
}

}  // namespace

Driver::Driver(std::function<void()> frame) : frame_(std::move(frame)) {
  if (!frame_) frame_ = [] { FrameLoop::RunFrame(); };
}

Object* Driver::Find(std::string_view path) {
  const size_t slash = path.find('/');
  // Without a slash, substr takes the whole path as `first` and `rest` stays empty, which matches
  // the named object itself.
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (Object* root : Roots())
    if (Object* hit = MatchFrom(*root, first, rest)) return hit;
  return nullptr;
}

Vec2 Driver::CentreOf(Object& o) {
  // Brings the layout up to date first, so changes made since the last frame count in the
  // position.
  Ui::Prepare();
  if (!o.transform.rect) return {o.WorldPosition().x, o.WorldPosition().y};
  return RectTransform::Of(o).WorldRect().Center();
}

std::optional<std::string> Driver::TextOf(const Object& o) {
  if (auto* field = o.GetBehaviour<InputField>()) return field->Displayed();
  if (auto* label = o.GetBehaviour<Label>()) return label->ShownText();
  const std::vector<Label*> labels = o.GetBehavioursInChildren<Label>(false);
  if (labels.empty()) return std::nullopt;
  return labels.front()->ShownText();
}

std::string Driver::Dump() {
  return DumpScene([](const Object& o) -> std::string {
    if (auto* field = o.GetBehaviour<InputField>()) return " field \"" + field->Displayed() + "\"";
    if (auto* label = o.GetBehaviour<Label>()) return " \"" + label->ShownText() + "\"";
    return {};
  });
}

void Driver::Frames(int n) const {
  for (int i = 0; i < n; ++i) frame_();
}

bool Driver::Click(std::string_view path) {
  Object* o = Find(path);
  if (!o) return false;
  ClickAt(CentreOf(*o));
  return true;
}

// Press and release are queued together and handled within the same frame.
void Driver::ClickAt(Vec2 p) {
  Queue(InputEvent::Kind::PointerDown, p);
  Queue(InputEvent::Kind::PointerUp, p);
  Frames(1);
}

bool Driver::Type(std::string_view path, std::string_view text, bool submit) {
  // Click runs a frame of its own, so the field has received the press before the text is queued.
  if (!Click(path)) return false;
  InputEvent e = InputEvent::Of(InputEvent::Kind::Text);
  e.text = std::string(text);
  Ui::Queue(e);
  if (submit) Queue(InputEvent::Kind::Submit);
  Frames(1);
  return true;
}

void Driver::PressBack() {
  Queue(InputEvent::Kind::Back);
  Frames(1);
}

// Takes steps + 2 frames: one for the press, one per move and one for the release. From x = 0 to
// 60 in 6 steps the pointer visits 10, 20 and so on to 60. With zero steps the loop is skipped,
// and the release comes straight after the press.
void Driver::Move(Vec2 start, Vec2 end, int steps) {
  Queue(InputEvent::Kind::PointerDown, start);
  Frames(1);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    Queue(InputEvent::Kind::PointerMove,
          {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t});
    Frames(1);
  }
  Queue(InputEvent::Kind::PointerUp, end);
  Frames(1);
}

bool Driver::Drag(std::string_view from, std::string_view to, int steps) {
  Object* a = Find(from);
  Object* b = Find(to);
  // Both ends are checked before anything is queued, so a missing target never leaves a press
  // without its release.
  if (!a || !b) return false;
  const Vec2 start = CentreOf(*a);
  Move(start, CentreOf(*b), steps);
  return true;
}

bool Driver::Scroll(std::string_view path, Vec2 delta, int steps) {
  Object* o = Find(path);
  if (!o) return false;
  const Vec2 start = CentreOf(*o);
  Move(start, start + delta, steps);
  return true;
}

}  // namespace engine
