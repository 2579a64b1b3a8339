// The hoopreign-testserver executable as the README runs it: a free port, the "listening" line,
// an answer, a clean stop on SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>

#include "engine/json/json.h"
#include "engine/net/http_client.h"
#include "test_server.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The server process with its stdout and stderr on one pipe; killed when the test ends however it
// ends.
class ServerProcess {
 public:
  explicit ServerProcess(int port_number = 0) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    char exe[] = HOOPREIGN_TESTSERVER_EXE;
    char port_flag[] = "--port";
    std::string port = std::to_string(port_number);
    char* argv[] = {exe, port_flag, port.data(), nullptr};
    if (::posix_spawn(&pid_, exe, &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
  }
  ~ServerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }
  bool Started() const { return pid_ > 0; }

  // The first line of stdout, or nullopt when none came within `limit`.
  std::optional<std::string> FirstLine(std::chrono::milliseconds limit) {
    std::string text;
    const auto give_up = Clock::now() + limit;
    while (text.find('\n') == std::string::npos) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(give_up - Clock::now());
      pollfd p{out_, POLLIN, 0};
      if (left <= 0ms || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
      char buffer[256];
      const ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n <= 0) return std::nullopt;  // exited
      text.append(buffer, static_cast<size_t>(n));
    }
    return text.substr(0, text.find('\n'));
  }

  // Sends SIGTERM; the exit status, or nullopt when it did not exit within `limit`.
  std::optional<int> Stop(std::chrono::milliseconds limit) {
    ::kill(pid_, SIGTERM);
    return Exit(limit);
  }

  // The exit status, or nullopt when it did not exit within `limit`.
  std::optional<int> Exit(std::chrono::milliseconds limit) {
    const auto give_up = Clock::now() + limit;
    while (Clock::now() < give_up) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      ::usleep(10'000);
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

TEST(TestServerExecutable, ListensOnAFreePortServesAndStopsOnSigterm) {
  ServerProcess server;
  ASSERT_TRUE(server.Started()) << HOOPREIGN_TESTSERVER_EXE;
  // Generous: a sanitizer build reads the fixtures before it listens.
  const std::optional<std::string> line = server.FirstLine(20s);
  ASSERT_TRUE(line) << "no \"listening on\" line";
  std::smatch match;
  ASSERT_TRUE(
      std::regex_match(*line, match, std::regex(R"(listening on (http://127\.0\.0\.1:[0-9]+))")))
      << *line;

  const engine::net::HttpResponse r = engine::net::BlockingGet(
      match[1].str() + "/v1/network", {{"Accept", "application/json"}}, {2s, 10s});
  ASSERT_EQ(r.state, engine::net::FinalState::Finished) << r.message;
  EXPECT_EQ(r.status, 200);
  const engine::json::Node body = engine::json::Parse(r.body).value;
  ASSERT_TRUE(body && body->IsObject()) << r.body;
  ASSERT_TRUE(body->Get("status"));
  EXPECT_TRUE(body->Get("status")->AsBool());
  EXPECT_TRUE(body->Contains("result"));

  EXPECT_EQ(server.Stop(10s), std::optional<int>(0));
}

// A second test server on the port of a first one says so and exits 1.
TEST(TestServerExecutable, RefusesABusyPortWithExitOne) {
  testserver::TestServer first;
  const int busy = first.Start();
  ServerProcess server(busy);
  ASSERT_TRUE(server.Started()) << HOOPREIGN_TESTSERVER_EXE;
  const std::optional<std::string> line = server.FirstLine(20s);
  ASSERT_TRUE(line) << "no message";
  EXPECT_NE(line->find("cannot bind 127.0.0.1:" + std::to_string(busy)), std::string::npos)
      << *line;
  EXPECT_EQ(server.Exit(20s), std::optional<int>(1));
}

}  // namespace
