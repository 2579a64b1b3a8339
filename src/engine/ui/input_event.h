#pragma once

#include <string>

#include "engine/ui/geometry.h"

namespace engine {

// One raw input event from a back end (window or test driver), in UI space.
struct InputEvent {
  enum class Kind {
    PointerDown,
    PointerUp,
    PointerMove,
    Scroll,
    Back,
    Text,
    Backspace,
    Submit,
    Quit
  };
  Kind kind = Kind::PointerMove;
  Vec2 position;
  Vec2 scroll;       // wheel steps for Kind::Scroll (y > 0: up)
  std::string text;  // UTF-8 for Kind::Text

  static InputEvent Of(Kind kind, Vec2 position = {}) {
    InputEvent e;
    e.kind = kind;
    e.position = position;
    return e;
  }
};

}  // namespace engine
