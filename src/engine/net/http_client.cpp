#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace engine::net {

namespace detail {

// One request's libcurl state, shared by the asynchronous and the blocking path.
struct Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* header_list = nullptr;
  HttpRequest request;
  Timeouts timeouts;
  Completion done;
  std::size_t max_answer = kDefaultMaxAnswerBytes;
  const BodyTap* tap = nullptr;
  std::string body;
  std::string reason;
  // Why our own side ended the transfer (a callback failed, the answer is too large); it wins
  // over whatever libcurl makes of the refusal.
  std::string failure;
  bool connected = false;
  char error[CURL_ERROR_SIZE] = {};

  void Fail(std::string why) {
    if (failure.empty()) failure = std::move(why);
  }

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(header_list);
  }
};

}  // namespace detail

namespace {

using detail::Transfer;

void GlobalInit() {
  // Thread-safe since libcurl 7.84; a function-local static runs it once.
  static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (init != CURLE_OK) LogError("net: curl_global_init failed");
}

long ClampMs(std::chrono::milliseconds value) {
  // libcurl reads 0 as "no time-out"; a request is never unbounded here.
  return std::max<long>(1, static_cast<long>(value.count()));
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

bool HasHeader(const Headers& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& h) { return EqualsIgnoreCase(h.first, name); });
}

std::string TooLarge(std::size_t limit) {
  return "answer too large: more than " + std::to_string(limit) + " bytes";
}

// No exception may cross libcurl's C frames: a callback that fails ends its own transfer as
// Error and the client goes on. False when `step` threw.
template <typename Step>
bool Contained(Transfer& t, const char* what, Step&& step) noexcept {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    try {
      t.Fail(std::string(what) + " failed: " + e.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      t.Fail(std::string(what) + " failed");
    } catch (...) {
    }
  }
  return false;
}

// Reads the status line's reason phrase; a later status line (after 1xx) replaces it.
size_t OnHeader(char* data, size_t size, size_t count, void* user) noexcept {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  const bool ok = Contained(*t, "reading the answer's head", [&] {
    std::string_view line(data, n);
    if (line.substr(0, 5) != "HTTP/") return;
    t->reason.clear();
    // "HTTP/1.1 404 Not Found\r\n": version, code, optional phrase.
    const size_t code_at = line.find(' ');
    if (code_at == std::string_view::npos) return;
    const size_t phrase_at = line.find(' ', code_at + 1);
    if (phrase_at == std::string_view::npos) return;
    std::string_view phrase = line.substr(phrase_at + 1);
    while (!phrase.empty() && (phrase.back() == '\r' || phrase.back() == '\n' ||
                               phrase.back() == ' ' || phrase.back() == '\t')) {
      phrase.remove_suffix(1);
    }
    t->reason.assign(phrase);
  });
  return ok ? n : 0;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) noexcept {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // libcurl refuses a declared length over the cap before the body starts; this catches the
  // answers that declare none (or lie).
  if (n > t->max_answer - t->body.size()) {
    Contained(*t, "reading the answer", [&] { t->Fail(TooLarge(t->max_answer)); });
    return 0;
  }
  const bool ok = Contained(*t, "reading the answer", [&] {
    if (t->tap && *t->tap) (*t->tap)(std::string_view(data, n));
    if (t->body.empty()) {
      // One allocation of the declared size instead of a copy at every doubling.
      curl_off_t declared = -1;
      curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
      if (declared > 0 && static_cast<std::uint64_t>(declared) <= t->max_answer) {
        t->body.reserve(static_cast<size_t>(declared));
      }
    }
    t->body.append(data, n);
  });
  return ok ? n : 0;
}

// Runs once the connection is up, just before the request goes out (also on reuse); tells a
// connect time-out from a time-out later on.
int OnConnected(void* user, char*, char*, int, int) noexcept {
  static_cast<Transfer*>(user)->connected = true;
  return CURL_PREREQFUNC_OK;
}

// Sets up the easy handle of a transfer; returns an error text when the request cannot go out.
std::string Prepare(Transfer& t) {
  const HttpRequest& r = t.request;
  bool loopback = false;
  if (auto refused = CheckUrlAllowed(r.url, &loopback)) return *refused;
  for (const auto& [name, value] : r.headers) {
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) ||
        name.find(':') != std::string::npos) {
      return "invalid request header";
    }
  }
  t.easy = curl_easy_init();
  if (!t.easy) return "could not create a transfer";
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // A proxy from the environment must never see loopback traffic (plain http, with the session
  // token): decided from the host the URL check accepted, whatever its spelling.
  if (loopback) curl_easy_setopt(e, CURLOPT_PROXY, "");
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.max_answer));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ClampMs(t.timeouts.connect));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ClampMs(t.timeouts.total));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, OnConnected);
  curl_easy_setopt(e, CURLOPT_PREREQDATA, &t);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);

  for (const auto& [name, value] : r.headers) {
    // "Name;" is libcurl's way to send a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    t.header_list = curl_slist_append(t.header_list, line.c_str());
  }
  switch (r.method) {
    case Method::Get:
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
      break;
    case Method::Post:
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
      // The body goes as given: no content type unless the caller sets one, and no
      // "Expect: 100-continue" round trip.
      if (!HasHeader(r.headers, "Content-Type")) {
        t.header_list = curl_slist_append(t.header_list, "Content-Type:");
      }
      t.header_list = curl_slist_append(t.header_list, "Expect:");
      break;
    case Method::Delete:
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
      break;
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.header_list);
  return "";
}

// Why the transfer failed: our own reason when we ended it, else libcurl's words.
std::string TransportText(const Transfer& t, CURLcode code) {
  if (!t.failure.empty()) return "transport error: " + t.failure;
  if (code == CURLE_FILESIZE_EXCEEDED) return "transport error: " + TooLarge(t.max_answer);
  return "transport error: " +
         (t.error[0] != '\0' ? std::string(t.error) : curl_easy_strerror(code));
}

HttpResponse Conclude(Transfer& t, CURLcode code) {
  HttpResponse out;
  out.url = t.request.url;
  if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &out.status);
  // A transfer we ended ourselves is an error, whatever libcurl makes of the refusal.
  if (!t.failure.empty()) code = CURLE_WRITE_ERROR;
  switch (code) {
    case CURLE_OK:
      out.state = FinalState::Finished;
      out.body = std::move(t.body);
      break;
    case CURLE_OPERATION_TIMEDOUT: {
      char text[96];
      if (t.connected) {
        out.state = FinalState::TimedOut;
        std::snprintf(text, sizeof text, "request timeout: no complete answer within %ld ms",
                      ClampMs(t.timeouts.total));
      } else {
        out.state = FinalState::ConnectionTimedOut;
        std::snprintf(text, sizeof text, "connection timeout: not connected within %ld ms",
                      ClampMs(std::min(t.timeouts.connect, t.timeouts.total)));
      }
      out.message = text;
      break;
    }
    case CURLE_ABORTED_BY_CALLBACK:
      out.state = FinalState::Aborted;
      out.message = "request aborted";
      break;
    default:
      out.state = FinalState::Error;
      out.message = TransportText(t, code);
      break;
  }
  if (out.status == 0) {
    out.reason = out.message;
  } else {
    out.reason = t.reason.empty() ? StandardReasonPhrase(out.status) : t.reason;
  }
  return out;
}

HttpResponse Refused(const HttpRequest& request, const std::string& why) {
  HttpResponse out;
  out.state = FinalState::Error;
  out.url = request.url;
  out.message = "request not sent: " + why;
  out.reason = out.message;
  return out;
}

}  // namespace

std::string_view FinalStateName(FinalState state) {
  switch (state) {
    case FinalState::Finished:
      return "finished";
    case FinalState::Error:
      return "error";
    case FinalState::Aborted:
      return "aborted";
    case FinalState::ConnectionTimedOut:
      return "connection timed out";
    case FinalState::TimedOut:
      return "timed out";
  }
  return "?";
}

std::string StandardReasonPhrase(long status) {
  switch (status) {
    case 100:
      return "Continue";
    case 101:
      return "Switching Protocols";
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 202:
      return "Accepted";
    case 203:
      return "Non-Authoritative Information";
    case 204:
      return "No Content";
    case 205:
      return "Reset Content";
    case 206:
      return "Partial Content";
    case 300:
      return "Multiple Choices";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 304:
      return "Not Modified";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 402:
      return "Payment Required";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 406:
      return "Not Acceptable";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 411:
      return "Length Required";
    case 413:
      return "Content Too Large";
    case 414:
      return "URI Too Long";
    case 415:
      return "Unsupported Media Type";
    case 422:
      return "Unprocessable Content";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    case 505:
      return "HTTP Version Not Supported";
    default:
      break;
  }
  switch (status / 100) {
    case 1:
      return "Informational";
    case 2:
      return "Success";
    case 3:
      return "Redirection";
    case 4:
      return "Client Error";
    case 5:
      return "Server Error";
    default:
      return "Unknown Status";
  }
}

HttpClient::HttpClient() {
  GlobalInit();
  multi_ = curl_multi_init();
  if (!multi_) {
    LogError("net: curl_multi_init failed");
    return;
  }
  curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, max_per_server_);
}

HttpClient::~HttpClient() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& [id, t] : transfers_) {
    if (multi && t->easy) curl_multi_remove_handle(multi, t->easy);
  }
  transfers_.clear();
  if (multi) curl_multi_cleanup(multi);
}

void HttpClient::SetMaxConnectionsPerServer(long limit) {
  max_per_server_ = std::max(1L, limit);
  if (multi_) {
    curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, max_per_server_);
  }
}

RequestId HttpClient::Send(HttpRequest request, Completion done) {
  const RequestId id = NextId();
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->request = std::move(request);
  t->timeouts = timeouts_;
  t->max_answer = max_answer_;
  if (t->request.maxAnswerBytes > 0)
    t->max_answer = std::min(max_answer_, t->request.maxAnswerBytes);
  t->tap = &tap_;
  t->done = std::move(done);
  std::string refused = multi_ ? Prepare(*t) : "no transfer engine";
  if (refused.empty() && curl_multi_add_handle(static_cast<CURLM*>(multi_), t->easy) != CURLM_OK) {
    refused = "could not start the transfer";
  }
  if (!refused.empty()) {
    ready_.push_back({std::move(t->done), Refused(t->request, refused)});
    return id;
  }
  transfers_.emplace(id, std::move(t));
  return id;
}

RequestId HttpClient::Get(std::string url, Headers headers, Completion done) {
  return Send({Method::Get, std::move(url), std::move(headers), {}}, std::move(done));
}

RequestId HttpClient::Post(std::string url, Headers headers, std::string body, Completion done) {
  return Send({Method::Post, std::move(url), std::move(headers), std::move(body)}, std::move(done));
}

RequestId HttpClient::Delete(std::string url, Headers headers, Completion done) {
  return Send({Method::Delete, std::move(url), std::move(headers), {}}, std::move(done));
}

RequestId HttpClient::DownloadImage(std::string url, Completion done, std::size_t maxBytes) {
  return Send({Method::Get, std::move(url), {}, {}, maxBytes}, std::move(done));
}

bool HttpClient::Abort(RequestId id) {
  if (transfers_.find(id) == transfers_.end()) return false;
  Finish(id, CURLE_ABORTED_BY_CALLBACK);
  return true;
}

void HttpClient::Finish(RequestId id, int code) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  std::unique_ptr<Transfer> t = std::move(it->second);
  transfers_.erase(it);
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
  HttpResponse response = Conclude(*t, static_cast<CURLcode>(code));
  ready_.push_back({std::move(t->done), std::move(response)});
}

void HttpClient::Poll() {
  // Nothing in flight and nothing to deliver: an idle frame's poll goes no further.
  if (polling_ || !multi_ || (transfers_.empty() && ready_.empty())) return;
  polling_ = true;
  // Made before anything that can throw, so no failure leaves the client stuck in a Poll.
  struct Guard {
    HttpClient& client;
    ~Guard() {
      // A completion threw: keep the undelivered ones, ahead of anything newer.
      std::deque<Ready>& batch = client.delivering_;
      for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
        client.ready_.push_front(std::move(*it));
      }
      batch.clear();
      client.polling_ = false;
    }
  } guard{*this};
  auto* multi = static_cast<CURLM*>(multi_);
  if (!transfers_.empty()) {
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      void* owner = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
      const CURLcode code = msg->data.result;  // msg is invalid once the handle is removed
      Finish(static_cast<Transfer*>(owner)->id, code);
    }
  }
  if (ready_.empty()) return;
  // Completions queued during delivery (refused sends, aborts) wait for the next Poll. The two
  // queues trade places, so delivering allocates no queue of its own.
  std::deque<Ready>& batch = delivering_;
  batch.swap(ready_);
  while (!batch.empty()) {
    Ready next = std::move(batch.front());
    batch.pop_front();
    if (next.done) next.done(next.response);
  }
}

void HttpClient::WaitForActivity(std::chrono::milliseconds max) {
  if (!ready_.empty() || transfers_.empty() || !multi_) return;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, static_cast<int>(max.count()), nullptr);
}

HttpResponse PerformBlocking(const HttpRequest& request, const Timeouts& timeouts,
                             std::size_t max_answer_bytes) {
  GlobalInit();
  Transfer t;
  t.request = request;
  t.timeouts = timeouts;
  t.max_answer = std::max<std::size_t>(1, max_answer_bytes);
  if (std::string refused = Prepare(t); !refused.empty()) return Refused(request, refused);
  const CURLcode code = curl_easy_perform(t.easy);
  return Conclude(t, code);
}

HttpResponse BlockingGet(std::string url, Headers headers, const Timeouts& timeouts,
                         std::size_t max_answer_bytes) {
  return PerformBlocking({Method::Get, std::move(url), std::move(headers), {}}, timeouts,
                         max_answer_bytes);
}

HttpResponse BlockingPost(std::string url, Headers headers, const Form& form,
                          const Timeouts& timeouts, std::size_t max_answer_bytes) {
  if (!HasHeader(headers, "Content-Type")) {
    headers.emplace_back("Content-Type", std::string(Form::kContentType));
  }
  return PerformBlocking({Method::Post, std::move(url), std::move(headers), form.Encode()},
                         timeouts, max_answer_bytes);
}

}  // namespace engine::net
