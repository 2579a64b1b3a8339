#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The engine's debug log. Everything the game logs goes through here so tests can read it.
namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message);
inline void LogDebug(std::string_view m) {
  Log(LogLevel::Debug, m);
}
inline void LogInfo(std::string_view m) {
  Log(LogLevel::Info, m);
}
inline void LogWarning(std::string_view m) {
  Log(LogLevel::Warning, m);
}
inline void LogError(std::string_view m) {
  Log(LogLevel::Error, m);
}

// Replaces the sink (stderr by default); returns the previous one.
LogSink SetLogSink(LogSink sink);

// Collects every line logged while it lives; still forwards to the previous sink when asked.
class LogCapture {
 public:
  explicit LogCapture(bool forward = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace engine
