#pragma once

#include <exception>
#include <functional>
#include <string_view>

// One funnel for exceptions that escape game code into the frame (hooks, routines, timed calls,
// phase handlers, scene builders). The engine logs them and carries on; the game can install a
// handler that turns its own failures into something the player sees.
namespace engine {

using UncaughtHandler = std::function<void(std::exception_ptr)>;

// Replaces the handler (none by default); returns the previous one.
UncaughtHandler SetUncaughtHandler(UncaughtHandler handler);

// Call inside a catch block: logs "CONTEXT: what" (or CONTEXT alone for a non-standard
// exception) and hands the current exception to the handler. Never throws.
void ReportUncaught(std::string_view context);

}  // namespace engine
