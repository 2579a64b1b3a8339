#include "support/ui_driver.h"

#include <gtest/gtest.h>

#include "engine/time/frame_loop.h"
#include "engine/ui/components.h"
#include "engine/ui/input_event.h"
#include "engine/ui/ui_runtime.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

using engine::InputEvent;
using engine::Object;
using engine::Vec2;

UiDriver::UiDriver() { engine::InstallUi(); }

namespace {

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

void Queue(InputEvent::Kind kind, Vec2 at = {}) { engine::Ui::Queue(InputEvent::Of(kind, at)); }

}  // namespace

Object* UiDriver::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (Object* root : engine::Roots())
    if (Object* hit = MatchFrom(*root, first, rest)) return hit;
  return nullptr;
}

Object* UiDriver::Require(std::string_view path) const {
  Object* o = Find(path);
  if (!o) ADD_FAILURE() << "no active element \"" << path << "\" on screen:\n" << Dump();
  return o;
}

Vec2 UiDriver::CentreOf(Object& o) const {
  engine::Ui::Prepare();
  if (!o.transform.rect) return {o.WorldPosition().x, o.WorldPosition().y};
  return engine::RectTransform::Of(o).WorldRect().Center();
}

void UiDriver::Frames(int n) const {
  for (int i = 0; i < n; ++i) engine::FrameLoop::RunFrame();
}

bool UiDriver::Click(std::string_view path) {
  Object* o = Require(path);
  if (!o) return false;
  ClickAt(CentreOf(*o));
  return true;
}

void UiDriver::ClickAt(Vec2 p) {
  Queue(InputEvent::Kind::PointerDown, p);
  Queue(InputEvent::Kind::PointerUp, p);
  Frames(1);
}

bool UiDriver::Type(std::string_view path, std::string_view text, bool submit) {
  if (!Click(path)) return false;
  InputEvent e = InputEvent::Of(InputEvent::Kind::Text);
  e.text = std::string(text);
  engine::Ui::Queue(e);
  if (submit) Queue(InputEvent::Kind::Submit);
  Frames(1);
  return true;
}

void UiDriver::PressBack() {
  Queue(InputEvent::Kind::Back);
  Frames(1);
}

bool UiDriver::Drag(std::string_view from, std::string_view to, int steps) {
  Object* a = Require(from);
  Object* b = Require(to);
  if (!a || !b) return false;
  Vec2 start = CentreOf(*a), end = CentreOf(*b);
  Queue(InputEvent::Kind::PointerDown, start);
  Frames(1);
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    Queue(InputEvent::Kind::PointerMove, {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t});
    Frames(1);
  }
  Queue(InputEvent::Kind::PointerUp, end);
  Frames(1);
  return true;
}

bool UiDriver::Scroll(std::string_view path, Vec2 delta, int steps) {
  Object* o = Require(path);
  if (!o) return false;
  Vec2 start = CentreOf(*o);
  Queue(InputEvent::Kind::PointerDown, start);
  Frames(1);
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    Queue(InputEvent::Kind::PointerMove, {start.x + delta.x * t, start.y + delta.y * t});
    Frames(1);
  }
  Queue(InputEvent::Kind::PointerUp, start + delta);
  Frames(1);
  return true;
}

std::string UiDriver::Read(std::string_view path) const {
  Object* o = Require(path);
  if (!o) return {};
  if (auto* field = o->GetBehaviour<engine::InputField>()) return field->Displayed();
  if (auto* l = o->GetBehaviour<engine::Label>()) return l->ShownText();
  auto labels = o->GetBehavioursInChildren<engine::Label>(false);
  if (labels.empty()) {
    ADD_FAILURE() << "\"" << path << "\" shows no text:\n" << Dump();
    return {};
  }
  return labels.front()->ShownText();
}

std::string UiDriver::Dump() {
  std::string out;
  for (Object* root : engine::Roots()) out += root->Dump();
  return out;
}
