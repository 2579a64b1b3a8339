/*
 * Logs the exception being handled, then passes it to one replaceable process-wide handler; what
 * that handler throws is caught and logged in turn.
 */
#include "engine/core/uncaught.h"

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

UncaughtHandler& Handler() {
  static UncaughtHandler handler;
  return handler;
}

}  // namespace

UncaughtHandler SetUncaughtHandler(UncaughtHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

void ReportUncaught(std::string_view context) {
  std::exception_ptr error = std::current_exception();
  std::string line(context);
  try {
    // An exception_ptr gives no direct access to what(), so the exception is rethrown to be caught
    // by type.
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    line += ": ";
    line += e.what();
  } catch (...) {
  }
  LogError(line);
  if (!Handler() || !error) return;
  // A failing handler must not take the frame down with it.
  UncaughtHandler handler = Handler();
  try {
    handler(error);
  } catch (...) {
    LogError("uncaught-exception handler failed");
  }
}

}  // namespace engine
