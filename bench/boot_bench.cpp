#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/net/http_client.h"
#include "test_server.h"

// The boot against the test server with 50 ms added to every answer: the real client process,
// headless, from its start until "home" has opened, side by side with one bare round trip.
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
constexpr int kLatencyMs = 50;

std::filesystem::path ClientPath() {
  if (const char* p = std::getenv("HOOPREIGN_CLIENT")) return p;
  // The benchmark and the client are built into the same folder.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "hoopreign";
}

// One round trip on a new connection, as the client's first request makes it.
void BM_BareRoundTrip50ms(benchmark::State& state) {
  testserver::TestServer server;
  server.Start();
  server.SetLatency(kLatencyMs);
  const std::string url = server.Url() + "/v1/network";
  for (auto _ : state) {
    engine::net::HttpClient client;
    bool ok = false;
    client.Get(url, {},
               [&](const engine::net::HttpResponse& r) { ok = r.Finished() && r.status == 200; });
    while (client.Pending() > 0) {
      client.WaitForActivity(5ms);
      client.Poll();
    }
    if (!ok) state.SkipWithError("the round trip failed");
  }
}

struct Stretches {
  double loadGameMs = -1, homeLoadedMs = -1, reachedMs = -1, endMs = -1;
  double peakRssMb = 0;
  int exitCode = -1;
};

// One run of the client process, its stretches split at the lines it prints (to "scene loaded:
// loadGame", on to "scene loaded: home", on to "reached scene home", on to the process's end) and
// its peak memory.
Stretches BootOnce(const std::string& serverUrl, const std::filesystem::path& configDir,
                   const char* timeoutSeconds = "20") {
  Stretches run;
  int out[2];
  if (pipe(out) != 0) return run;
  const auto started = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    setenv("HOOPREIGN_CONFIG_DIR", configDir.c_str(), 1);
    const std::string client = ClientPath().string();
    execl(client.c_str(), client.c_str(), "--headless", "--server", serverUrl.c_str(),
          "--until-scene", "home", "--timeout", timeoutSeconds, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  auto since = [&] {
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  };
  const std::pair<const char*, double*> marks[] = {{"scene loaded: loadGame", &run.loadGameMs},
                                                   {"scene loaded: home", &run.homeLoadedMs},
                                                   {"reached scene home", &run.reachedMs}};
  std::string seen;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<size_t>(n));
    const double now = since();
    for (const auto& [line, at] : marks)
      if (*at < 0 && seen.find(line) != std::string::npos) *at = now;
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.endMs = since();
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return run;
}

bool ClientBuilt(benchmark::State& state) {
  if (std::filesystem::exists(ClientPath())) return true;
  state.SkipWithError("the client executable is not built next to the benchmark");
  return false;
}

// A stored session that the server accepts: the ordinary start of a returning player.
void StoreSession(testserver::TestServer& server, const std::filesystem::path& configDir) {
  std::ofstream prefs(configDir / "preferences.json", std::ios::trunc);
  prefs << R"({"sessionToken": ")" << server.IssueToken() << R"("})";
}

void BM_ClientProcessBootToHome50ms(benchmark::State& state) {
  if (!ClientBuilt(state)) return;
  testserver::TestServer server;
  server.Start();
  server.SetLatency(kLatencyMs);
  const auto configDir =
      std::filesystem::temp_directory_path() / ("hoopreign-boot-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(configDir);
  double worstMs = 0;
  double worstRss = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StoreSession(server, configDir);
    state.ResumeTiming();
    const Stretches run = BootOnce(server.Url(), configDir);
    if (run.exitCode != 0 || run.reachedMs < 0) {
      state.SkipWithError("the client did not reach home");
      break;
    }
    state.SetIterationTime(run.reachedMs / 1000.0);
    worstMs = std::max(worstMs, run.reachedMs);
    worstRss = std::max(worstRss, run.peakRssMb);
  }
  std::filesystem::remove_all(configDir);
  state.counters["worst_ms"] = worstMs;
  state.counters["round_trips_worst"] = worstMs / kLatencyMs;
  state.counters["peak_rss_MB"] = worstRss;
}

// A boot whose one answer (the team's) is 200 MB, with its length declared (arg 0) or without
// (arg 1): the client refuses it at its cap and shows the error pop-up; what it costs in resident
// memory. The boot stays on its screen, so each run lasts until the client's time-out.
void BM_ClientBootWith200MBAnswer(benchmark::State& state) {
  if (!ClientBuilt(state)) return;
  testserver::TestServer server;
  server.Start();
  testserver::Override huge{200, R"({"status": true, "result": ")"};
  huge.generated_bytes = std::size_t{200} << 20;
  huge.chunked = state.range(0) == 1;
  server.SetOverride("GET", "/v1/user/teamInfo", huge);
  const auto configDir =
      std::filesystem::temp_directory_path() / ("hoopreign-huge-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(configDir);
  double worstRss = 0;
  for (auto _ : state) {
    StoreSession(server, configDir);
    const Stretches run = BootOnce(server.Url(), configDir, "3");
    if (run.exitCode == 0) {
      state.SkipWithError("the client reached home despite the huge answer");
      break;
    }
    worstRss = std::max(worstRss, run.peakRssMb);
  }
  std::filesystem::remove_all(configDir);
  state.counters["peak_rss_MB"] = worstRss;
}

// The whole client process of the "testdevice" guest, from its start to its end, at the added
// latency of the argument: the session check is refused (no stored session), so the guest logs
// in, which makes four round trips (network check, session check, guest log-in, the loaders).
// The counters are the stretches of each run and peak memory.
void BM_ClientProcessGuestBoot(benchmark::State& state) {
  if (!ClientBuilt(state)) return;
  const int latencyMs = static_cast<int>(state.range(0));
  testserver::TestServer server;
  server.Start();
  server.SetLatency(latencyMs);
  const auto configDir = std::filesystem::temp_directory_path() /
                         ("hoopreign-guest-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(configDir);
  std::vector<Stretches> runs;
  for (auto _ : state) {
    state.PauseTiming();
    {
      std::ofstream prefs(configDir / "preferences.json", std::ios::trunc);
      prefs << R"({"engine.deviceId": "testdevice", "guestSecret": "testdevice-guest-secret"})";
    }
    state.ResumeTiming();
    const Stretches run = BootOnce(server.Url(), configDir);
    if (run.exitCode != 0 || run.reachedMs < 0 || run.homeLoadedMs < 0 || run.loadGameMs < 0) {
      state.SkipWithError("the client did not reach home");
      break;
    }
    state.SetIterationTime(run.endMs / 1000.0);
    runs.push_back(run);
  }
  std::filesystem::remove_all(configDir);
  if (runs.empty()) return;
  // Medians: a shared machine's odd slow run says nothing about the client.
  auto median = [&](auto field) {
    std::vector<double> v;
    for (const Stretches& r : runs) v.push_back(field(r));
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["start_to_loadGame_ms"] = median([](const Stretches& r) { return r.loadGameMs; });
  state.counters["to_home_loaded_ms"] =
      median([](const Stretches& r) { return r.homeLoadedMs - r.loadGameMs; });
  state.counters["to_reached_ms"] =
      median([](const Stretches& r) { return r.reachedMs - r.homeLoadedMs; });
  state.counters["to_end_ms"] = median([](const Stretches& r) { return r.endMs - r.reachedMs; });
  state.counters["whole_ms"] = median([](const Stretches& r) { return r.endMs; });
  state.counters["beyond_4_round_trips_ms"] =
      median([&](const Stretches& r) { return r.endMs - 4.0 * latencyMs; });
  state.counters["peak_rss_MB"] = median([](const Stretches& r) { return r.peakRssMb; });
}

// CPU time of the whole client process run by a script that waits for "home", then runs
// `frames` paced frames there; -1 when it fails.
double ClientCpuMs(const std::string& serverUrl, const std::filesystem::path& configDir,
                   int frames) {
  {
    std::ofstream prefs(configDir / "preferences.json", std::ios::trunc);
    prefs << R"({"engine.deviceId": "testdevice", "guestSecret": "testdevice-guest-secret"})";
    std::ofstream script(configDir / "idle.script", std::ios::trunc);
    script << "wait-scene home\nframes " << frames << "\n";
  }
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    setenv("HOOPREIGN_CONFIG_DIR", configDir.c_str(), 1);
    const std::string client = ClientPath().string();
    const std::string script = (configDir / "idle.script").string();
    execl(client.c_str(), client.c_str(), "--headless", "--server", serverUrl.c_str(), "--script",
          script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The real client idling at "home" (nothing changing): its CPU per frame, from the process CPU
// of a run of 610 frames there less that of a run of 10.
void BM_ClientHomeIdleFrameCpu(benchmark::State& state) {
  if (!ClientBuilt(state)) return;
  testserver::TestServer server;
  server.Start();
  const auto configDir =
      std::filesystem::temp_directory_path() / ("hoopreign-idle-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(configDir);
  constexpr int kShort = 10, kLong = 610;
  double perFrameUs = 0;
  for (auto _ : state) {
    const double shortMs = ClientCpuMs(server.Url(), configDir, kShort);
    const double longMs = ClientCpuMs(server.Url(), configDir, kLong);
    if (shortMs < 0 || longMs < 0) {
      state.SkipWithError("the client did not run its script");
      break;
    }
    perFrameUs = (longMs - shortMs) * 1000.0 / (kLong - kShort);
    state.SetIterationTime(perFrameUs / 1e6);
  }
  std::filesystem::remove_all(configDir);
  state.counters["cpu_per_frame_us"] = perFrameUs;
}

BENCHMARK(BM_BareRoundTrip50ms)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_ClientProcessBootToHome50ms)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

BENCHMARK(BM_ClientBootWith200MBAnswer)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

BENCHMARK(BM_ClientHomeIdleFrameCpu)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);

BENCHMARK(BM_ClientProcessGuestBoot)
    ->Arg(0)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

}  // namespace
