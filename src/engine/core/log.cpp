/*
 * Sends each logged message through one replaceable process-wide sink, which starts as a stderr
 * printer. A capture installs its own sink on construction and puts the earlier one back on
 * destruction, so nested captures must end in reverse order of creation.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void StderrSink(LogLevel level, std::string_view message) {
  // The precision bounds the print, because a string_view need not end in a zero byte.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
               message.data());
}

LogSink& Sink() {
  static LogSink sink = StderrSink;
  return sink;
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  if (Sink()) Sink()(level, message);
}

LogSink SetLogSink(LogSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

LogCapture::LogCapture(bool forward) {
  previous_ = SetLogSink(nullptr);
  // The lambda forwards through its own copy, since the destructor moves previous_ away.
  LogSink prev = previous_;
  SetLogSink([this, forward, prev](LogLevel level, std::string_view message) {
    lines_.emplace_back(message);
    if (forward && prev) prev(level, message);
  });
}

LogCapture::~LogCapture() {
  SetLogSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
  return Count(fragment) > 0;
}

int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace engine
