#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/net/url.h"

// The engine's HTTP client over libcurl. Asynchronous requests run on libcurl's multi interface,
// stepped by Poll() on the main thread once per frame; their completions are delivered from
// Poll() only. The blocking request runs on its own easy handle and never touches the
// asynchronous queue.
namespace engine::net {

namespace detail {
struct Transfer;
}

// How a request ended. Exactly one per request.
enum class FinalState {
  Finished,            // an HTTP answer arrived, whatever its status
  Error,               // transport failure (refused, reset, bad URL, TLS, ...)
  Aborted,             // cancelled by the caller
  ConnectionTimedOut,  // no connection within the connect time-out
  TimedOut,            // connected, but the whole request took longer than allowed
};

std::string_view FinalStateName(FinalState state);

enum class Method { Get, Post, Delete };

// Extra request headers, sent in this order.
using Headers = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  Method method = Method::Get;
  std::string url;  // absolute; plain http only to loopback hosts
  Headers headers;
  std::string body;  // sent for POST only, as given
  // Above 0: a cap of its own for this answer, below the client's (never above it).
  std::size_t maxAnswerBytes = 0;
};

struct HttpResponse {
  FinalState state = FinalState::Error;
  // Status of the last status line received; 0 when none arrived.
  long status = 0;
  // Reason phrase of that status line. When the line has none (HTTP/2, or a terse server),
  // the standard phrase of the status; when no status line arrived at all, the transport
  // message. Never empty.
  std::string reason;
  // The answer's body; empty unless the state is Finished.
  std::string body;
  // What the transport says about a state other than Finished; empty for Finished. Callers
  // sort by `state`, never by this text.
  std::string message;
  std::string url;

  bool Finished() const { return state == FinalState::Finished; }
};

struct Timeouts {
  std::chrono::milliseconds connect{20000};
  std::chrono::milliseconds total{60000};
};

// An answer body larger than this ends its request as Error ("answer too large").
inline constexpr std::size_t kDefaultMaxAnswerBytes = std::size_t{32} << 20;
// The cap of an image download: icons are small, and their addresses come from outside.
inline constexpr std::size_t kMaxImageBytes = std::size_t{2} << 20;

// The standard reason phrase of an HTTP status, or the name of its class ("Client Error")
// for codes without one.
std::string StandardReasonPhrase(long status);

using RequestId = std::uint64_t;
using Completion = std::function<void(const HttpResponse&)>;
using BodyTap = std::function<void(std::string_view chunk)>;

class HttpClient {
 public:
  // libcurl allows unlimited connections per host; like common platform clients we start at
  // 4 and let the caller raise it.
  static constexpr long kDefaultMaxConnectionsPerServer = 4;

  HttpClient();
  // Drops requests still in flight or undelivered without calling their completions.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a request; `done` runs once, from a later Poll(), never from inside Send(). A
  // request that cannot be sent (URL not allowed, header with a line break) ends as Error. A
  // request to a loopback host never goes through a proxy.
  RequestId Send(HttpRequest request, Completion done);
  RequestId Get(std::string url, Headers headers, Completion done);
  RequestId Post(std::string url, Headers headers, std::string body, Completion done);
  RequestId Delete(std::string url, Headers headers, Completion done);
  // A plain GET of an absolute URL with no extra headers (icons from a content server), its
  // answer capped at maxBytes (never above the client's cap).
  RequestId DownloadImage(std::string url, Completion done, std::size_t maxBytes = kMaxImageBytes);

  // Ends a request in flight as Aborted (delivered by the next Poll). False when the request
  // is unknown or has already ended.
  bool Abort(RequestId id);

  // Moves every transfer forward without blocking and delivers the completions of the
  // requests that ended, in the order they ended. Completions may start new requests; a Poll()
  // from inside a completion does nothing.
  void Poll();

  // Blocks until a transfer has something to do, a completion is waiting or `max` passes;
  // for headless loops and tests. Returns at once when nothing is pending.
  void WaitForActivity(std::chrono::milliseconds max);

  // Requests started and not yet delivered.
  std::size_t Pending() const { return transfers_.size() + ready_.size(); }

  // Apply to requests started afterwards.
  void SetTimeouts(Timeouts timeouts) { timeouts_ = timeouts; }
  const Timeouts& GetTimeouts() const { return timeouts_; }

  // The limit of simultaneous connections to one server; requests beyond it wait for a free
  // connection. Global to this client.
  void SetMaxConnectionsPerServer(long limit);
  long MaxConnectionsPerServer() const { return max_per_server_; }

  // The largest answer body accepted, for requests started afterwards; at least 1.
  void SetMaxAnswerBytes(std::size_t limit) { max_answer_ = limit > 0 ? limit : 1; }
  std::size_t MaxAnswerBytes() const { return max_answer_; }

  // Runs on every chunk of an answer body as it arrives, inside Poll(). What it throws ends
  // that one transfer as Error; the others go on. Tests fail a body on its way in with it.
  void SetBodyTap(BodyTap tap) { tap_ = std::move(tap); }

 private:
  struct Ready {
    Completion done;
    HttpResponse response;
  };

  RequestId NextId() { return ++last_id_; }
  void Finish(RequestId id, int code);

  void* multi_ = nullptr;  // CURLM*
  Timeouts timeouts_;
  long max_per_server_ = kDefaultMaxConnectionsPerServer;
  std::size_t max_answer_ = kDefaultMaxAnswerBytes;
  BodyTap tap_;
  RequestId last_id_ = 0;
  std::unordered_map<RequestId, std::unique_ptr<detail::Transfer>> transfers_;
  std::deque<Ready> ready_;
  std::deque<Ready> delivering_;  // Poll's batch, kept so that a poll allocates no queue
  bool polling_ = false;
};

// The blocking request: sends on the calling thread and returns when the request has ended
// (any state but Aborted). Delivers nothing of any HttpClient.
HttpResponse PerformBlocking(const HttpRequest& request, const Timeouts& timeouts = {},
                             std::size_t max_answer_bytes = kDefaultMaxAnswerBytes);
HttpResponse BlockingGet(std::string url, Headers headers, const Timeouts& timeouts = {},
                         std::size_t max_answer_bytes = kDefaultMaxAnswerBytes);
// POSTs the form's bytes with its content type.
HttpResponse BlockingPost(std::string url, Headers headers, const Form& form,
                          const Timeouts& timeouts = {},
                          std::size_t max_answer_bytes = kDefaultMaxAnswerBytes);

}  // namespace engine::net
