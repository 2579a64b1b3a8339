#include "test_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "game_server.h"

namespace testserver {
namespace {

constexpr size_t kMaxWorkers = 256;  // the client opens up to 50 connections at once
constexpr int kListenBacklog = 512;  // httplib's own backlog of 5 drops bursts of connects
constexpr int kReadTimeoutMs = 5000;
// How long a connection may stay idle between requests before the server closes it.
constexpr int kKeepAliveMs = 5000;

// One accepted connection. It records the bytes httplib reads so that the handler can see the
// request head as sent (httplib keeps headers in a sorted map).
class ConnectionStream : public httplib::Stream {
 public:
  // The stream doesn't own the socket; the connection loop that creates the stream closes it.
  explicit ConnectionStream(int sock) : sock_(sock) {}

  bool is_readable() const override { return WaitFor(POLLIN, kReadTimeoutMs); }
  bool is_writable() const override { return WaitFor(POLLOUT, kReadTimeoutMs); }

  // A timeout gives -1 and a connection closed by the peer gives 0. Only bytes that really arrived
  // are recorded.
  ssize_t read(char* ptr, size_t size) override {
    if (!WaitFor(POLLIN, kReadTimeoutMs)) return -1;
    ssize_t n = ::recv(sock_, ptr, size, 0);
    if (n > 0) recorded_.append(ptr, static_cast<size_t>(n));
    return n;
  }

  // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a closed
  // connection into an error instead of a SIGPIPE, which would end the whole test process.
  ssize_t write(const char* ptr, size_t size) override {
    if (dropped_) return -1;
    size_t sent = 0;
    while (sent < size) {
      if (!WaitFor(POLLOUT, kReadTimeoutMs)) return -1;
      ssize_t n = ::send(sock_, ptr + sent, size - sent, MSG_NOSIGNAL);
      if (n <= 0) return -1;
      sent += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Address(true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Address(false, ip, port);
  }
  int socket() const override { return sock_; }

  // Handing over the bytes also empties the buffer, so the next request on the same connection
  // starts with a clean record.
  std::string TakeRecorded() { return std::exchange(recorded_, {}); }
  // The socket is shut down but not closed, so its number can't be reused while the connection
  // loop still holds it. The flag makes later writes fail, which keeps httplib's response from
  // going out.
  void Drop() {
    dropped_ = true;
    ::shutdown(sock_, SHUT_RDWR);
  }
  bool Dropped() const { return dropped_; }

 private:
  // A wait broken by a signal starts again with the full timeout. Hang-up and error count as
  // ready, so the recv or send that follows reports them at once instead of the wait running out.
  bool WaitFor(short events, int timeout_ms) const {
    pollfd fd{sock_, events, 0};
    int r;
    do {
      r = ::poll(&fd, 1, timeout_ms);
    } while (r < 0 && errno == EINTR);
    return r > 0 && (fd.revents & (events | POLLHUP | POLLERR)) != 0;
  }

  // On failure ip and port keep the caller's values. IPv4 is enough, as the server binds only to
  // 127.0.0.1.
  void Address(bool remote, std::string& ip, int& port) const {
    sockaddr_in addr{};
    socklen_t len = sizeof(addr);
    int r = remote ? ::getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &len)
                   : ::getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &len);
    if (r != 0) return;
    char buffer[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &addr.sin_addr, buffer, sizeof(buffer));
    ip = buffer;
    port = ntohs(addr.sin_port);
  }

  int sock_;
  std::string recorded_;
  bool dropped_ = false;
};

// httplib's handlers aren't given the stream. A connection's requests are handled on the worker
// that runs its loop, so a per-thread pointer lets Serve reach it; it is null outside that loop.
thread_local ConnectionStream* t_stream = nullptr;

// A pool that starts a worker whenever none is idle (each kept-alive connection holds one), so a
// server used for one test starts and stops fast while a burst of connections all run at once.
class GrowingPool : public httplib::TaskQueue {
 public:
  ~GrowingPool() override { shutdown(); }

  void enqueue(std::function<void()> fn) override {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(fn));
    // Waiting jobs are compared with idle workers: with 2 idle, a third waiting job starts a new
    // thread. A worker just notified still counts as idle until it takes its job, so both numbers
    // stay in step. At kMaxWorkers the job waits until a worker is free.
    if (jobs_.size() > idle_ && threads_.size() < kMaxWorkers) {
      threads_.emplace_back([this] { Work(); });
    } else {
      cv_.notify_one();
    }
  }

  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      // A second call returns here, so the destructor can call shutdown again after the server has
      // done so.
      if (stopped_) return;
      stopped_ = true;
    }
    cv_.notify_all();
    // The threads are joined without holding the mutex, which the workers need in order to finish.
    for (std::thread& t : threads_) t.join();
  }

 private:
  // The mutex is held except while waiting or running a job. Jobs still queued at shutdown are run
  // before the workers leave.
  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      cv_.wait(lock, [this] { return stopped_ || !jobs_.empty(); });
      --idle_;
      if (jobs_.empty()) return;  // stopped with nothing left
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  // Guarded by mutex_, like the job list and the stop flag.
  size_t idle_ = 0;
  bool stopped_ = false;
};

}  // namespace

struct TestServer::Impl {
  // httplib's server with our own connection loop (ordered heads, dropped connections, fast stop).
  class Server : public httplib::Server {
   public:
    explicit Server(Impl& owner) : owner_(owner) {}
    // On Linux a second listen on a listening socket just changes its backlog, so this must come
    // after the bind.
    void RaiseBacklog() { ::listen(svr_sock_, kListenBacklog); }

   private:
    bool process_and_close_socket(int sock) override {
      // From here Stop can find the socket and shut it down.
      owner_.Track(sock, true);
      // The head and the body go out in two writes; without this the body waits for a delayed ACK.
      int on = 1;
      ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
      ConnectionStream stream(sock);
      t_stream = &stream;
      bool ok = true;
      while (!owner_.stopping && !stream.Dropped()) {
        if (!WaitForRequest(sock)) break;
        stream.TakeRecorded();  // what a request that never reached the handler left behind
        bool closed = false;
        ok = process_request(stream, false, closed, nullptr);
        if (!ok || closed) break;
      }
      t_stream = nullptr;
      // The socket is taken off the list before it is closed. In the other order its number could
      // already belong to a new connection when Stop shuts down everything listed.
      owner_.Track(sock, false);
      ::shutdown(sock, SHUT_RDWR);
      ::close(sock);
      return ok;
    }

    // Waits for the next request of a kept-alive connection; false when it closed or idled out.
    bool WaitForRequest(int sock) {
      // The wait is cut into slices of 50 ms, up to 100 of them, so that a stop is noticed
      // quickly.
      for (int waited = 0; waited < kKeepAliveMs && !owner_.stopping; waited += 50) {
        pollfd fd{sock, POLLIN, 0};
        int r = ::poll(&fd, 1, 50);
        if (r < 0 && errno != EINTR) return false;
        if (r > 0) {
          char byte;
          // MSG_PEEK leaves the byte in the socket for httplib to read; a result of 0 means the
          // peer has closed.
          return ::recv(sock, &byte, 1, MSG_PEEK) > 0;
        }
      }
      return false;
    }

    Impl& owner_;
  };

  // latency_ms reads the member, not the moved-from parameter. That works because options is
  // declared first and so initialised first.
  explicit Impl(Options o) : options(std::move(o)), latency_ms(options.latency_ms) {}

  void Track(int sock, bool open) {
    std::lock_guard lock(sockets_mutex);
    if (open) {
      sockets.insert(sock);
    } else {
      sockets.erase(sock);
    }
  }

  // Sleeps for the latency, waking early when the server stops.
  void Delay(int ms) {
    if (ms <= 0) return;
    std::unique_lock lock(stop_mutex);
    // Stop sets the flag under the same mutex, so its notification can't slip in between the check
    // and the wait.
    stop_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping.load(); });
  }

  // An override's answer; bodies that are generated, chunked or lie about their length are
  // streamed through a content provider.
  static void Answer(const Override& o, httplib::Response& res) {
    res.status = o.status;
    if (!o.location.empty()) res.set_header("Location", o.location);
    // A generated size takes precedence over the body's own, and the body then serves as the
    // pattern to repeat.
    const std::size_t size = o.generated_bytes > 0 ? o.generated_bytes : o.body.size();
    if (o.generated_bytes == 0 && !o.chunked && o.claimed_length == 0) {
      res.set_content(o.body, o.content_type.c_str());
      return;
    }
    // Writes bytes [offset, end) of the body, in pieces of a bounded size.
    auto write = [o, size](std::size_t offset, std::size_t end, httplib::DataSink& sink) {
      constexpr std::size_t kPiece = 64 << 10;
      std::string piece;
      // A claimed length can ask for more than there is; only the real bytes are written.
      end = std::min(end, size);
      while (offset < end) {
        const std::size_t n = std::min(kPiece, end - offset);
        piece.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
          // The position in the whole body picks the byte, so pieces join without a break: with
          // "abc", offset 4 gives 'b'. An empty body is filled with spaces.
          piece[i] = o.body.empty() ? ' ' : o.body[(offset + i) % o.body.size()];
        }
        if (!sink.write(piece.data(), n)) return false;
        offset += n;
      }
      return true;
    };
    if (o.chunked) {
      res.set_chunked_content_provider(o.content_type,
                                       [write, size](std::size_t offset, httplib::DataSink& sink) {
                                         if (!write(offset, size, sink)) return false;
                                         sink.done();
                                         return true;
                                       });
      return;
    }
    // With 10 real bytes and 100 claimed, the header says 100, 10 are sent and the provider then
    // fails, which ends the connection. With 4 claimed, just the first 4 bytes go out and the
    // answer ends normally.
    const std::size_t declared = o.claimed_length > 0 ? o.claimed_length : size;
    const bool lies = declared != size;
    res.set_content_provider(
        declared, o.content_type,
        [write, size, lies](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          if (!write(offset, offset + length, sink)) return false;
          // A short body ends with the connection, as a broken server's does.
          return !(lies && offset + length >= size);
        });
  }

  void Serve(const httplib::Request& req, httplib::Response& res) {
    LoggedRequest logged;
    logged.method = req.method;
    logged.path = req.path;
    size_t q = req.target.find('?');
    if (q != std::string::npos) logged.query = req.target.substr(q + 1);
    // The recorded bytes give the headers in the order they were sent. Taking them here also
    // clears the record for the next request.
    std::string head = t_stream ? t_stream->TakeRecorded() : std::string();
    logged.headers = ParseHeaderLines(head);
    logged.body = req.body;
    const std::string* type = FindHeader(logged.headers, "Content-Type");
    // This is a prefix test, so a type followed by "; charset=utf-8" still counts as a form.
    if (type && type->rfind("application/x-www-form-urlencoded", 0) == 0) {
      logged.form = ParseForm(req.body);
    }
    // The override is copied out under the lock, so the delay and the answer don't hold up other
    // requests, and it may be erased or replaced meanwhile.
    std::optional<Override> over;
    {
      std::lock_guard lock(mutex);
      // Logging comes before the delay and the override, so requests that are dropped or replaced
      // are in the log too.
      if (options.keep_request_log) log.push_back(logged);
      auto it = overrides.find(req.method + " " + req.path);
      if (it != overrides.end()) {
        over = it->second;
        // An override with times = 2 answers two requests and is then erased; with 0 it stays
        // until it is cleared.
        if (it->second.times > 0 && --it->second.times == 0) overrides.erase(it);
      }
    }

    // An override's own delay is added to the general latency and doesn't replace it.
    int delay = latency_ms.load() + (over ? over->delay_ms : 0);
    Delay(delay);

    // An override that only delays falls through to the game's real answer.
    if (over && !over->delay_only) {
      if (over->drop_connection) {
        if (t_stream) t_stream->Drop();
        // The status doesn't reach the client, because the dropped stream refuses writes.
        res.status = 500;
        return;
      }
      Answer(*over, res);
      return;
    }

    HttpRequest request{logged.method,  logged.path, logged.query,
                        logged.headers, logged.form, ParseForm(logged.query),
                        logged.body};
    HttpReply reply;
    try {
      reply = game->Handle(request);
    } catch (const std::exception& e) {  // a broken fixture file: say which
      reply = GameServer::Fail(500, 0, e.what());
    }
    res.status = reply.status;
    res.set_content(reply.body, reply.content_type.c_str());
  }

  Options options;
  std::atomic<int> latency_ms;
  std::unique_ptr<GameServer> game;
  std::unique_ptr<Server> server;
  std::thread thread;
  int port = 0;

  // Guards log and overrides; mutable so that the const Requests can lock it.
  mutable std::mutex mutex;
  std::vector<LoggedRequest> log;
  std::map<std::string, Override> overrides;

  std::atomic<bool> stopping{false};
  std::mutex stop_mutex;
  std::condition_variable stop_cv;
  std::mutex sockets_mutex;
  std::set<int> sockets;
};

TestServer::TestServer(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {
  impl_->game = std::make_unique<GameServer>(impl_->options.fixture_dir, impl_->options.now_utc);
  impl_->game->SetClockRuns(impl_->options.clock_runs);
}

TestServer::~TestServer() {
  // The accept thread must be joined before Impl goes: destroying a std::thread that is still
  // joinable ends the process.
  Stop();
}

int TestServer::Start() {
  // Starting a running server changes nothing and gives back its port.
  if (impl_->server) return impl_->port;
  impl_->stopping = false;
  auto server = std::make_unique<Impl::Server>(*impl_);
  // httplib owns the queue it gets from here and deletes it when its accept loop ends.
  server->new_task_queue = [] { return new GrowingPool(); };
  server->set_keep_alive_max_count(1000);
  // 16 MiB; httplib turns down larger request bodies itself, before Serve is called.
  server->set_payload_max_length(16u << 20);
  // httplib's default sets SO_REUSEPORT, with which a second server binds a port one already holds.
  server->set_socket_options([](int sock) {
    int on = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  });
  auto handler = [this](const httplib::Request& req, httplib::Response& res) {
    impl_->Serve(req, res);
  };
  server->Get(".*", handler);
  server->Post(".*", handler);
  server->Put(".*", handler);
  server->Patch(".*", handler);
  server->Delete(".*", handler);
  server->Options(".*", handler);

  int port;
  if (impl_->options.port == 0) {
    port = server->bind_to_any_port("127.0.0.1");
  } else {
    port = server->bind_to_port("127.0.0.1", impl_->options.port) ? impl_->options.port : -1;
  }
  // The server is stored in impl_ only after a successful bind, so after this exception the object
  // still counts as stopped and Start can be tried again.
  if (port <= 0) {
    throw std::runtime_error(
        "test server cannot bind 127.0.0.1:" + std::to_string(impl_->options.port) +
        ": the port is in use or not open to this user");
  }
  server->RaiseBacklog();
  impl_->port = port;
  // Url is built from the port, so the port is stored first, and the game has its address before
  // the first request is served.
  impl_->game->SetBaseUrl(Url());
  impl_->server = std::move(server);
  // The thread uses a plain pointer to the server, so Stop has to join it before it resets the
  // server.
  Impl::Server* raw = impl_->server.get();
  impl_->thread = std::thread([raw] { raw->listen_after_bind(); });
  // The socket already listens; wait only until the accept loop runs.
  while (!raw->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port;
}

void TestServer::Stop() {
  if (!impl_->server) return;
  {
    std::lock_guard lock(impl_->stop_mutex);
    // The flag comes first: sleeping answers and idle connections look at it when they wake, and
    // would otherwise carry on.
    impl_->stopping = true;
  }
  impl_->stop_cv.notify_all();
  impl_->server->stop();
  {
    std::lock_guard lock(impl_->sockets_mutex);
    // Shutting the sockets down ends reads that would otherwise wait up to five seconds. They are
    // not closed here, as each connection loop closes its own.
    for (int sock : impl_->sockets) ::shutdown(sock, SHUT_RDWR);
  }
  if (impl_->thread.joinable()) impl_->thread.join();
  // An empty server pointer marks the stopped state, so Start can run again. The game, the log and
  // the overrides are kept.
  impl_->server.reset();
}

std::string TestServer::Url() const {
  // The port is 0 before the first Start and keeps its last value after Stop.
  return "http://127.0.0.1:" + std::to_string(impl_->port);
}
int TestServer::Port() const {
  return impl_->port;
}
void TestServer::SetLatency(int ms) {
  // A request already in its delay keeps the old latency; later ones read the new value.
  impl_->latency_ms = ms;
}

void TestServer::SetOverride(const std::string& method, const std::string& path, Override o) {
  std::lock_guard lock(impl_->mutex);
  // The key must match what Serve builds: the method as sent, a space and the path without its
  // query. An earlier override for the same key is replaced, with whatever uses it had left.
  impl_->overrides[method + " " + path] = std::move(o);
}

void TestServer::ClearOverride(const std::string& method, const std::string& path) {
  std::lock_guard lock(impl_->mutex);
  impl_->overrides.erase(method + " " + path);
}

void TestServer::ClearOverrides() {
  std::lock_guard lock(impl_->mutex);
  impl_->overrides.clear();
}

std::vector<LoggedRequest> TestServer::Requests() const {
  std::lock_guard lock(impl_->mutex);
  // The caller gets a copy and can go through it while more requests are being logged.
  return impl_->log;
}

void TestServer::ClearRequests() {
  std::lock_guard lock(impl_->mutex);
  impl_->log.clear();
}

std::string TestServer::IssueToken() {
  return impl_->game->IssueToken(impl_->game->Demo().username);
}
std::string TestServer::IssueTokenFor(const std::string& username) {
  return impl_->game->IssueToken(username);
}
void TestServer::ExpireSessions() {
  impl_->game->ExpireSessions();
}
void TestServer::AddAccount(const Account& account) {
  impl_->game->AddAccount(account);
}
Account TestServer::DemoAccount() const {
  return impl_->game->Demo();
}
void TestServer::ResetClubs() {
  impl_->game->ResetClubs();
}
void TestServer::AdvanceClock(std::int64_t seconds) {
  impl_->game->AdvanceClock(seconds);
}
GameServer& TestServer::Game() {
  // This is the same object the connection threads use; the reference holds for as long as this
  // TestServer lives.
  return *impl_->game;
}

}  // namespace testserver
