#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// The client driven from outside (--script): one step a line, run in order after start-up.
//   wait-scene NAME        until the screen NAME is open and the loading overlay closed
//   click PATH             a press and release on the element
//   type PATH TEXT         clicks the field, types the rest of the line, presses Enter
//   back                   the back key
//   drag FROM TO           press on FROM, move to TO, release
//   scroll PATH DX DY      a drag on the element by DX, DY pixels
//   frames N               N frames
//   read PATH              prints "read PATH: TEXT"
//   expect PATH TEXT       until the element shows the rest of the line
//   screenshot FILE        the screen as PNG
//   dump                   prints the live tree
// Blank lines and lines that begin with '#' are skipped. A PATH is matched as the tests match it
// (the first active object whose path ends with it).
namespace boot {

struct ScriptStep {
  enum class Kind {
    WaitScene,
    Click,
    Type,
    Back,
    Drag,
    Scroll,
    Frames,
    Read,
    Expect,
    Screenshot,
    Dump
  };
  Kind kind = Kind::Frames;
  int line = 0;
  std::string target;  // the element, scene or file
  std::string text;    // what to type or expect; the drag's end
  float dx = 0;
  float dy = 0;
  int64_t frames = 0;
};

// The steps of a script, or none with *error ("line N: ...") at the first malformed line.
std::optional<std::vector<ScriptStep>> ParseScript(std::string_view script, std::string* error);

struct ScriptContext {
  std::chrono::seconds timeout{20};  // how long one step waits for what it needs
  std::function<void()> frame;       // runs one frame
  std::ostream* out = nullptr;       // read and dump
  std::ostream* err = nullptr;       // failures, with the live tree
};

// 0 once every step has run (a last step that closes the client included); 1, with the live
// tree on *err, when a step's element, text or screen did not come within the time-out, a
// screenshot could not be written or the client quit before the last step.
int RunScript(const std::vector<ScriptStep>& steps, const ScriptContext& context);

}  // namespace boot
