#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/configs/setting_keys.h"
#include "boot/boot_screens.h"
#include "boot/script_runner.h"
#include "boot/start_up.h"
#include "engine/core/log.h"
#include "engine/net/default_client.h"
#include "engine/net/url.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/resource/template.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "engine/ui/demo.h"
#include "engine/ui/ui_runtime.h"
#include "server/configs/urls.h"

namespace {

// Command-line options; add new flags here and in ParseOptions.
struct Options {
  bool headless = false;
  int64_t frames = -1;  // negative: run until quit
  bool help = false;
  bool demo = false;
  std::string screenshot;       // PNG written after the run's frames
  std::string untilScene;       // quit once this scene has opened
  int64_t timeoutSeconds = -1;  // negative: none
  std::string script;           // steps to run after start-up; "-" is standard input
  std::string configDir;        // preferences folder, as HOOPREIGN_CONFIG_DIR
};

constexpr const char* kUsage =
    "usage: hoopreign [--headless] [--frames N] [--demo] [--screenshot FILE] [--until-scene NAME]\n"
    "                 [--timeout SECONDS] [--script FILE] [--config-dir DIR]\n"
    "  --headless          run without a window\n"
    "  --frames N          run N frames, then exit\n"
    "  --demo              show the UI demo screen instead of the game\n"
    "  --screenshot FILE   at the end, draw the screen into FILE (PNG)\n"
    "  --until-scene NAME  exit 0 once the scene NAME has opened (\"home\")\n"
    "  --timeout SECONDS   stop after SECONDS; with --until-scene, exit 1 when it did not open;\n"
    "                      with --script, how long each step waits (default 20)\n"
    "  --script FILE       run the steps of FILE (\"-\": standard input), then exit: 0 when all\n"
    "                      ran, 1 when one failed (wait-scene NAME, click PATH, type PATH TEXT,\n"
    "                      back, drag FROM TO, scroll PATH DX DY, frames N, read PATH,\n"
    "                      expect PATH TEXT, screenshot FILE, dump)\n"
    "  --config-dir DIR    keep preferences and logs in DIR (as HOOPREIGN_CONFIG_DIR)\n"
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
    } else if (arg == "--demo") {
      options.demo = true;
    } else if (arg == "--screenshot") {
      if (!value(v)) return false;
      options.screenshot = std::string(v);
    } else if (arg == "--until-scene") {
      if (!value(v)) return false;
      options.untilScene = std::string(v);
    } else if (arg == "--timeout") {
      if (!value(v)) return false;
      if (!ParseCount(v, options.timeoutSeconds)) {
        error = "--timeout needs a non-negative number of seconds, got \"" + std::string(v) + "\"";
        return false;
      }
    } else if (arg == "--script") {
      if (!value(v)) return false;
      options.script = std::string(v);
    } else if (arg == "--config-dir") {
      if (!value(v) || v.empty()) {
        error = "--config-dir needs a folder";
        return false;
      }
      options.configDir = std::string(v);
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else {
      error = "unknown option " + std::string(arg);
      return false;
    }
  }
  if (!options.script.empty() && (options.frames >= 0 || !options.untilScene.empty())) {
    error = "--script runs until its last step: it takes neither --frames nor --until-scene";
    return false;
  }
  return true;
}

bool ReadScript(const std::string& file, std::vector<boot::ScriptStep>& steps, std::string& error) {
  std::stringstream text;
  if (file == "-") {
    text << std::cin.rdbuf();
  } else {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      error = "--script: cannot read " + file;
      return false;
    }
    text << in.rdbuf();
  }
  std::string why;
  std::optional<std::vector<boot::ScriptStep>> parsed = boot::ParseScript(text.str(), &why);
  if (!parsed) {
    error = "--script " + file + ", " + why;
    return false;
  }
  steps = std::move(*parsed);
  return true;
}

// A server root that no request could use (not a URL, another scheme, plain http off the
// machine) is refused before start-up, naming where it was set.
bool CheckServerRoot(std::string& error) {
  const std::optional<std::string> refused = engine::net::CheckUrlAllowed(configs::Urls::BaseUrl());
  if (!refused) return true;
  const std::string_view key = configs::SettingKeys::ServerRoot;
  std::string origin = engine::platform::Settings::Current().Origin(key);
  error = "setting " + std::string(key) + (origin.empty() ? "" : " (from " + origin + ")") +
          " cannot be used: " + *refused;
  return false;
}

// SDL without X11 or Wayland probes further, says "XDG_RUNTIME_DIR is invalid" and goes on
// without a window anyone can see.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (const char* value = std::getenv(name); value && *value) return true;
  }
  return false;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFullTeardown = true;
#else
constexpr bool kFullTeardown = false;
#endif

constexpr const char* kBootScene = "loadGame";  // boot::StartUp registers it
constexpr const char* kDemoScene = "uiDemo";

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  engine::platform::Settings& settings = engine::platform::Settings::Current();
  settings.Declare(configs::SettingKeys::All());
  const std::vector<std::string> rest =
      settings.ApplyArguments(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!error.empty() || !ParseOptions(rest, options, error)) {
    std::fprintf(stderr, "hoopreign: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::vector<boot::ScriptStep> script;
  if ((!options.script.empty() && !ReadScript(options.script, script, error)) ||
      (!options.demo && !CheckServerRoot(error))) {
    engine::LogError(error);
    return 2;
  }
  if (!options.configDir.empty()) setenv("HOOPREIGN_CONFIG_DIR", options.configDir.c_str(), 1);
  boot::StartUp();
  if (!options.headless) {
    if (!HasDisplay()) {
      engine::LogWarning("no display: running headless");
    } else if (!engine::Renderer::Use(engine::RendererKind::Window)) {
      engine::LogWarning("no window: running headless");
    }
  }
  engine::Scenes::Register(kDemoScene,
                           [] { engine::Templates::Instantiate(engine::UiDemo::kTemplate); });
  engine::Scenes::Load(options.demo ? kDemoScene : kBootScene);

  // --until-scene / --timeout: checked once per frame, after the frame's scene loads.
  bool reached = false;
  bool timedOut = false;
  // With a screenshot, half a second more, so that what covered the change of screen is gone.
  int framesAfterReached = options.screenshot.empty() ? 0 : 30;
  const auto started = std::chrono::steady_clock::now();
  if (options.script.empty() && (!options.untilScene.empty() || options.timeoutSeconds >= 0)) {
    engine::FrameLoop::AddPhaseHandler(engine::Phase::Layout, [&] {
      if (timedOut) return;
      if (reached) {
        if (--framesAfterReached <= 0) engine::FrameLoop::Quit();
        return;
      }
      if (!options.untilScene.empty() && core::CurrentSceneName() == options.untilScene) {
        reached = true;
        engine::LogInfo("reached scene " + options.untilScene);
        if (framesAfterReached <= 0) engine::FrameLoop::Quit();
      } else if (options.timeoutSeconds >= 0 && engine::Time::FrameStart() - started >=
                                                    std::chrono::seconds(options.timeoutSeconds)) {
        timedOut = true;
        engine::FrameLoop::Quit();
      }
    });
  }
  // Between frames, wake for network activity: each step of a request (connect, send, answer)
  // then costs no frame tick, which at 60 frames a second would add up to 17 ms a step.
  // An idle frame reads the clock only at its start: it sleeps to the deadline without a look.
  engine::FrameLoop::SetIdleWait([](std::chrono::steady_clock::time_point deadline) {
    engine::net::HttpClient& http = engine::net::Http();
    if (http.Pending() == 0) {
      engine::FrameLoop::SleepUntil(deadline);
      return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (deadline <= now) return false;
    http.WaitForActivity(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now));
    return std::chrono::steady_clock::now() < deadline;
  });
  // The first frame only completes the boot scene's load: run it at once, not a tick later.
  int64_t frames = options.frames;
  if (frames != 0) {
    engine::FrameLoop::RunFrame();
    if (frames > 0) --frames;
  }
  int rc = 0;
  if (!options.script.empty()) {
    boot::ScriptContext context;
    if (options.timeoutSeconds >= 0) context.timeout = std::chrono::seconds(options.timeoutSeconds);
    context.frame = [] { engine::FrameLoop::Run(1, 60); };
    context.out = &std::cout;
    context.err = &std::cerr;
    rc = boot::RunScript(script, context);
  } else {
    engine::FrameLoop::Run(frames, 60);
  }
  if (!options.untilScene.empty() && !reached) {
    const std::string within =
        timedOut ? " within " + std::to_string(options.timeoutSeconds) + " s" : std::string();
    std::fprintf(stderr, "hoopreign: scene %s did not open%s; screen open: %s\n",
                 options.untilScene.c_str(), within.c_str(), core::CurrentSceneName().c_str());
    rc = 1;
  }
  if (!options.screenshot.empty() && !engine::TakeScreenshot(options.screenshot))
    rc = rc != 0 ? rc : 1;
  engine::Renderer::Shutdown();
  // Every file is written by now (preferences and logs are written as they change); what is
  // left, freeing the screens, the game data and the connections, the system does at once.
  // Sanitizer builds tear down in order, so that their leak and exit checks still see it all.
  std::cout.flush();
  std::fflush(nullptr);
  if constexpr (!kFullTeardown) std::_Exit(rc);
  engine::ResetEngine();  // frees the world's objects while the engine's tables still exist
  return rc;
}
