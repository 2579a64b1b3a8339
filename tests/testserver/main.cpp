// hoopreign-testserver --port N [--latency MS] [--data DIR] [--request-log FILE]: the test game
// server on 127.0.0.1.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "test_server.h"

namespace {

void Usage() {
  std::cerr << "usage: hoopreign-testserver --port N [--latency MS] [--data DIR] "
               "[--request-log FILE]\n"
               "  --port N            port on 127.0.0.1 (0 picks a free one)\n"
               "  --latency MS        added to every answer\n"
               "  --data DIR          fixture folder (default: the repository's "
               "tests/fixtures/server)\n"
               "  --request-log FILE  on stop, every request seen, \"METHOD path\" a line\n";
}

// The whole text must be one decimal number: "80x" fails on the leftover "x", an empty text
// because no digit was read. Overflow needs no errno check, as strtol then returns its largest
// value, which is above the limit. The limit also keeps the cast to int in range.
bool ParseInt(const char* text, int& out) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 65535 * 1000L) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  testserver::Options options;
  options.keep_request_log = false;
  options.clock_runs = true;
  bool have_port = false;
  std::string request_log;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool has_value = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      Usage();
      // A port such as 70000 passes ParseInt but fails the second test, so it falls through to the
      // bad-argument branch, as does an option that comes last without its value.
      return 0;
    } else if (arg == "--port" && has_value && ParseInt(argv[i + 1], options.port) &&
               options.port <= 65535) {
      have_port = true;
      ++i;
    } else if (arg == "--latency" && has_value && ParseInt(argv[i + 1], options.latency_ms)) {
      ++i;
    } else if (arg == "--data" && has_value) {
      options.fixture_dir = argv[++i];
    } else if (arg == "--request-log" && has_value) {
      request_log = argv[++i];
      options.keep_request_log = true;
    } else {
      std::cerr << "hoopreign-testserver: bad argument " << arg << "\n";
      Usage();
      return 2;
    }
  }
  if (!have_port) {
    Usage();
    return 2;
  }

  // Block the stop signals before any thread starts, then wait for one.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  // Threads started later inherit this mask. Without it a stop signal could reach a server thread
  // and end the process before the log is written.
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  try {
    testserver::TestServer server(options);
    int port = server.Start();
    std::printf("listening on http://127.0.0.1:%d\n", port);
    // Output to a pipe is buffered in blocks, so without the flush a script waiting for this line
    // would see nothing while sigwait blocks.
    std::fflush(stdout);
    int signal_number = 0;
    sigwait(&stop_signals, &signal_number);
    server.Stop();
    if (!request_log.empty()) {
      std::ofstream out(request_log, std::ios::trunc);
      for (const testserver::LoggedRequest& r : server.Requests())
        out << r.method << ' ' << r.path << '\n';
      // A failed open leaves the stream in its failed state, so this one test catches that as well
      // as failed writes, and the exit code becomes 1.
      if (!out) throw std::runtime_error("cannot write " + request_log);
    }
  } catch (const std::exception& e) {
    std::cerr << "hoopreign-testserver: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
