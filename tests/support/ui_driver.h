#pragma once

#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/ui/driver.h"
#include "engine/ui/geometry.h"

// The engine's driver for tests: drives the UI the way a player would, through the real input
// path (hit testing, canvas order, canvas groups) and the frame clock. A step that cannot find
// its element fails the test and prints the live tree.
//
//   UiDriver ui;
//   ui.Click("Footer/ButtonTeam");
//   ui.Type("Login/Email", "a@b.c");
//   ui.PressBack();
//   ui.Drag("Court/Slot0", "Court/Slot3");
//   ui.Scroll("List", {0, 600});
//   EXPECT_EQ(ui.Read("Header/Coins"), "1,200");
//   ASSERT_TRUE(ui.Screenshot("team.png"));
class UiDriver {
 public:
  UiDriver();

  // The first active object whose path ends with `path` ("Footer/ButtonTeam"), or none.
  engine::Object* Find(std::string_view path) const;
  // Centre of the element on screen, after a layout pass.
  engine::Vec2 CentreOf(engine::Object& o) const;

  // A press and release at the element's centre, then one frame.
  bool Click(std::string_view path);
  void ClickAt(engine::Vec2 point);
  // Clicks the field, types the text, and by default ends the edit (Enter).
  bool Type(std::string_view path, std::string_view text, bool submit = true);
  // The back key goes down for one frame.
  void PressBack();
  // Press on `from`, move over `steps` frames to `to`, release there.
  bool Drag(std::string_view from, std::string_view to, int steps = 6);
  // The same between two objects (from centre to centre), or to a point on screen.
  void Drag(engine::Object& from, engine::Object& to, int steps = 6);
  void DragTo(engine::Object& from, engine::Vec2 to, int steps = 6);
  // A drag on the view by `delta` (positive y moves the content up).
  bool Scroll(std::string_view path, engine::Vec2 delta, int steps = 6);
  // What the label on the element (or the first label under it) shows.
  std::string Read(std::string_view path) const;

  void Frames(int n = 1) const;
  // Saves the screen as `file` in the test's temporary folder and prints where; false when it
  // could not.
  static bool Screenshot(const std::string& file);
  // Every root with its subtree, for failure messages.
  static std::string Dump();

 private:
  engine::Object* Require(std::string_view path) const;

  engine::Driver driver_;
};
