/*
 * Forwards a test's steps to the engine's driver. Steps given a path look it up through Require
 * first, so a missing element is reported with a dump of the tree and the step is not tried; steps
 * given objects or points go straight to the driver.
 */
#include "support/ui_driver.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/render/ui_renderer.h"
#include "engine/ui/ui_runtime.h"

using engine::Object;
using engine::Vec2;

UiDriver::UiDriver() {
  engine::InstallUi();
}

Object* UiDriver::Find(std::string_view path) const {
  return engine::Driver::Find(path);
}

// The failure it adds does not end the test, so callers must still handle the null it returns.
Object* UiDriver::Require(std::string_view path) const {
  Object* o = Find(path);
  if (!o) ADD_FAILURE() << "no active element \"" << path << "\" on screen:\n" << Dump();
  return o;
}

Vec2 UiDriver::CentreOf(Object& o) const {
  return engine::Driver::CentreOf(o);
}

void UiDriver::Frames(int n) const {
  driver_.Frames(n);
}

bool UiDriver::Screenshot(const std::string& file) {
  const std::string shot = ::testing::TempDir() + file;
  if (!engine::TakeScreenshot(shot)) return false;
  std::printf("screenshot: %s\n", shot.c_str());
  return true;
}

bool UiDriver::Click(std::string_view path) {
  return Require(path) && driver_.Click(path);
}

void UiDriver::ClickAt(Vec2 p) {
  driver_.ClickAt(p);
}

bool UiDriver::Type(std::string_view path, std::string_view text, bool submit) {
  return Require(path) && driver_.Type(path, text, submit);
}

void UiDriver::PressBack() {
  driver_.PressBack();
}

// Both ends are looked up before the result is decided, so when both are missing, both are
// reported.
bool UiDriver::Drag(std::string_view from, std::string_view to, int steps) {
  const bool found = Require(from) != nullptr;
  return Require(to) && found && driver_.Drag(from, to, steps);
}

// Both centres are taken before the press, so the drag does not follow a target that moves
// meanwhile.
void UiDriver::Drag(engine::Object& from, engine::Object& to, int steps) {
  driver_.DragPoints(CentreOf(from), CentreOf(to), steps);
}

void UiDriver::DragTo(engine::Object& from, engine::Vec2 to, int steps) {
  driver_.DragPoints(CentreOf(from), to, steps);
}

bool UiDriver::Scroll(std::string_view path, Vec2 delta, int steps) {
  return Require(path) && driver_.Scroll(path, delta, steps);
}

// A label showing an empty text is no failure. A missing element or one without text also gives
// "", but the test has failed by then.
std::string UiDriver::Read(std::string_view path) const {
  Object* o = Require(path);
  if (!o) return {};
  std::optional<std::string> text = engine::Driver::TextOf(*o);
  if (!text) {
    ADD_FAILURE() << "\"" << path << "\" shows no text:\n" << Dump();
    return {};
  }
  return *text;
}

std::string UiDriver::Dump() {
  return engine::Driver::Dump();
}
