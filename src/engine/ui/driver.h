#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/ui/geometry.h"

// Drives the UI the way a player would: every action goes through the real input path (hit
// testing, canvas order, canvas groups) and the frame clock. Tests and the scripted client use
// it; it knows nothing of the game.
namespace engine {

class Driver {
 public:
  // `frame` runs one frame; by default FrameLoop::RunFrame, without pacing.
  explicit Driver(std::function<void()> frame = {});

  // The first active object whose path ends with `path` ("Footer/ButtonTeam"), or none.
  static Object* Find(std::string_view path);
  // Centre of the element on screen, after a layout pass.
  static Vec2 CentreOf(Object& o);
  // What an input field shows, else the element's label, else the first label under it; none
  // when there is no label.
  static std::optional<std::string> TextOf(const Object& o);
  // Every root with its subtree, label texts included.
  static std::string Dump();

  // Each action below is false, having done nothing, when an element is not on screen.
  // A press and release at the element's centre, then one frame.
  bool Click(std::string_view path);
  void ClickAt(Vec2 point);
  // Clicks the field, types the text, and by default ends the edit (Enter).
  bool Type(std::string_view path, std::string_view text, bool submit = true);
  // The back key goes down for one frame.
  void PressBack();
  // Press on `from`, move over `steps` frames to `to`, release there.
  bool Drag(std::string_view from, std::string_view to, int steps = 6);
  // A drag on the view by `delta` (positive y moves the content up).
  bool Scroll(std::string_view path, Vec2 delta, int steps = 6);
  // Press at `start`, move over `steps` frames to `end` (one frame after each move), release.
  void DragPoints(Vec2 start, Vec2 end, int steps = 6) { Move(start, end, steps); }

  void Frames(int n = 1) const;

 private:
  void Move(Vec2 start, Vec2 end, int steps);

  std::function<void()> frame_;
};

}  // namespace engine
