/*
 * Opens a loopback port on which a client's connect is left waiting instead of being refused. The
 * constructor listens, accepts nothing, and connects to its own port until an attempt stays
 * unfinished; the destructor closes those connections and the listener. They stay open in between
 * to keep the queue full.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "test_server.h"

namespace testserver {
namespace {

// A non-blocking connect; true when the handshake completed within the wait.
bool ConnectFiller(int port, int wait_ms, int& fd_out) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  // Handed over before connecting, so the caller owns the descriptor and can close it even when
  // the result is false.
  fd_out = fd;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) return true;
  if (errno != EINPROGRESS) return false;
  pollfd p{fd, POLLOUT, 0};
  if (::poll(&p, 1, wait_ms) <= 0) return false;
  // POLLOUT also fires for a failed connect, so SO_ERROR has to tell whether the handshake
  // succeeded.
  int error = 0;
  socklen_t len = sizeof(error);
  ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
  return error == 0;
}

}  // namespace

BlackholeListener::BlackholeListener() {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listen_fd_ < 0) throw std::runtime_error("blackhole: no socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(addr);
  // Port 0 in the zeroed address lets the system choose a free port, which getsockname then reads
  // back.
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
      ::listen(listen_fd_, 0) != 0 ||
      ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(listen_fd_);
    throw std::runtime_error("blackhole: cannot listen");
  }
  port_ = ntohs(addr.sin_port);
  // Fill the accept queue; once a handshake no longer completes, later SYNs are dropped.
  for (int i = 0; i < 16; ++i) {
    int fd = -1;
    bool connected = ConnectFiller(port_, 100, fd);
    if (fd >= 0) fillers_.push_back(fd);
    if (!connected) break;
  }
}

BlackholeListener::~BlackholeListener() {
  for (int fd : fillers_) ::close(fd);
  if (listen_fd_ >= 0) ::close(listen_fd_);
}

int BlackholeListener::Port() const {
  return port_;
}

}  // namespace testserver
