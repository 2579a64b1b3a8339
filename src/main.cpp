#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"

namespace {

// Command-line options; add new flags here and in ParseOptions.
struct Options {
  bool headless = false;
  int64_t frames = -1;  // negative: run until quit
  bool help = false;
};

constexpr const char* kUsage =
    "usage: hoopreign [--headless] [--frames N]\n"
    "  --headless   run without a window\n"
    "  --frames N   run N frames, then exit\n"
    "  settings flags: --server URL, --setting key=value (see resources/settings.ini)\n";

bool ParseCount(std::string_view text, int64_t& out) {
  if (text.empty()) return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || v > (INT64_MAX - 9) / 10) return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// Settings flags (--server, --setting key=value, ...) are taken out before this.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
  const size_t argc = args.size();
  for (size_t i = 0; i < argc; ++i) {
    const std::string_view arg = args[i];
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      if (!value(v)) return false;
      if (!ParseCount(v, options.frames)) {
        error = "--frames needs a non-negative number, got \"" + std::string(v) + "\"";
        return false;
      }
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else {
      error = "unknown option " + std::string(arg);
      return false;
    }
  }
  return true;
}

constexpr const char* kBootScene = "loadGame";

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  const std::vector<std::string> rest = engine::platform::Settings::Current().ApplyArguments(
      std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!error.empty() || !ParseOptions(rest, options, error)) {
    std::fprintf(stderr, "hoopreign: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  engine::platform::SetQuitHandler([] { engine::FrameLoop::Quit(); });
  if (!engine::Scenes::IsRegistered(kBootScene)) engine::Scenes::Register(kBootScene, {});
  engine::Scenes::Load(kBootScene);
  engine::FrameLoop::Run(options.frames, 60);
  return 0;
}
