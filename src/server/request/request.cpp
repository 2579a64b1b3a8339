/*
 * Sends calls to the server and turns each finished transfer into a success or a failure for the
 * caller. Request keeps the address and callbacks in its fields, sends, and on the answer runs
 * CheckResponse, destroys its carrier and then calls back. RequestSync waits for the transfer, and
 * its Finish calls back first and destroys the carrier after. Both share ServerHeaders,
 * Processjson and the Sort function, which decides the outcome. Because a Request holds its call
 * in fields, one object serves one call at a time.
 */
#include "server/request/request.h"

#include "app_core/analytics/analytics_manager.h"
#include "app_core/app.h"
#include "app_core/app_repository.h"
#include "engine/core/log.h"
#include "engine/net/default_client.h"
#include "engine/platform/preferences.h"
#include "server/configs/request_config.h"
#include "server/session/session.h"

namespace repositories::ServerConexion::request {
namespace {

using engine::net::FinalState;
using engine::net::HttpResponse;

constexpr std::string_view kInvalidAnswer = "Invalid server answer";

// 304 passes here as well as 2xx, but other redirects do not: 302 is a failure for Request and a
// success for RequestSync, whose range runs to 399.
bool SuccessAsync(long status) {
  return (status >= 200 && status <= 299) || status == 304;
}
bool SuccessSync(long status) {
  return status >= 200 && status <= 399;
}

ObjError TimeOutError(std::string url) {
  return ObjError{configs::RequestConfig::TimeOutErrorCode,
                  std::string(configs::RequestConfig::TimeOutMessage), std::move(url)};
}

// One static, made on first use and handed out by reference, so SetTimeouts changes the limits of
// every later blocking call, not just those of one carrier.
engine::net::Timeouts& SyncTimeouts() {
  static engine::net::Timeouts timeouts{configs::RequestConfig::SyncConnectTimeOut,
                                        configs::RequestConfig::SyncTimeOut};
  return timeouts;
}

// Both requests sort a transfer by the engine's final state, here; they differ only in what
// counts as success, what a transport failure carries and whether a time-out is recorded.
enum class Road { Async, Blocking };

// A blocking time-out is counted but not reported to analytics. The caller gets the empty failed
// answer as its data, with the time-out code in the error.
Outcome TimeOut(const std::string& where, Road road) {
  core::App::ErrorsToIgnore += 1;
  if (road == Road::Async) core::analytics::AnalyticsManager::ReportServerInfo(where);
  return {Outcome::Kind::Ko, Request::GetEmptyRequestError(), TimeOutError(where)};
}

Outcome Sort(const HttpResponse& response, const std::string& where, Road road) {
  switch (response.state) {
    case FinalState::Finished: {
      bool unparseable = false;
      // Parsed before the status is looked at, since both branches need the tree. A 500 with an
      // HTML body is therefore counted and logged by Processjson too, and its error is built from
      // the empty failed answer.
      Node data = Request::Processjson(response.body, where, &unparseable);
      if (road == Road::Async ? SuccessAsync(response.status) : SuccessSync(response.status)) {
        // A 2xx body that is not JSON is no answer: the caller's data stays as it was.
        if (unparseable) {
          return {Outcome::Kind::Ko, data, ObjError{0, std::string(kInvalidAnswer), where}};
        }
        return {Outcome::Kind::Ok, data, {}};
      }
      // The tree already read, not a second parse of the body.
      ObjError error = ObjError::FromAnswer(data);
      // FromAnswer sees the tree alone, so the address has to be added here.
      error.Url = where;
      return {Outcome::Kind::Ko, data, error};
    }
    case FinalState::TimedOut:
      return TimeOut(where, road);
    case FinalState::ConnectionTimedOut:
      // The blocking request counts every time-out alike.
      if (road == Road::Blocking) return TimeOut(where, road);
      // For the async request a connection time-out is treated as an abort: it keeps the
      // transfer's own status and reason, and gets neither the time-out code nor the analytics
      // record.
      [[fallthrough]];
    case FinalState::Aborted: {
      engine::LogError("Connection Timed Out!");
      // The reason goes through the JSON reader as if it were a body: plain text there is counted,
      // logged and replaced by the empty failed answer, while an empty reason gives no value.
      Node data = Request::Processjson(response.reason, where);
      return {Outcome::Kind::Ko, data,
              ObjError{static_cast<std::int32_t>(response.status), response.reason, where}};
    }
    case FinalState::Error:
      if (road == Road::Blocking) {
        // The blocking caller gets a default error, and the message reaches it only if it parses
        // as JSON. The async caller gets an empty node and the message in the error.
        return {Outcome::Kind::Ko, Request::Processjson(response.message, where), ObjError{}};
      }
      return {Outcome::Kind::Ko, Node{},
              ObjError{0, response.message.empty() ? "Unknown Error" : response.message, where}};
  }
  // A state without a case above keeps Kind::None, which runs neither callback but still lets both
  // request types free their carrier.
  return {};
}

}  // namespace

engine::net::Headers ServerHeaders() {
  engine::net::Headers headers{
      {"Accept", "application/json"},
      {"app-bundle-code", repositories::AppRepository::Instance().GetBundleCode()},
  };
  // An empty or malformed stored token is never sent; the server answers 401 as for a bad one.
  if (std::optional<std::string> token = session::Session::BearerToken()) {
    headers.push_back({"Authorization", "Bearer " + *token});
  }
  return headers;
}

// The name given here is the one DestroyRequest compares, so this carrier goes after its call,
// while a Request placed on an object with another name stays.
Request* Request::Create() {
  engine::Object* carrier = engine::Object::Create(std::string(GameObjName));
  carrier->AddBehaviour<DontDestroyForRequest>();
  return carrier->AddBehaviour<Request>();
}

Node Request::GetEmptyRequest() {
  // Single quotes are outside strict JSON, so the text depends on the engine's parser taking them.
  return engine::json::Parse("{'status': true,'result': []}").value;
}
Node Request::GetEmptyRequestError() {
  return engine::json::Parse("{'status': false,'result': []}").value;
}

Node Request::Processjson(std::string_view text, std::string_view url, bool* unparseable) {
  engine::json::ParseResult parsed = engine::json::Parse(text);
  // Written on success as well, so the caller's flag is right whatever it held before.
  if (unparseable != nullptr) *unparseable = !parsed.Ok();
  if (parsed.Ok()) return parsed.value;
  core::App::ErrorsToIgnore += 1;
  engine::LogWarning("Server Error -- " + std::string(url));
  return GetEmptyRequestError();
}

void Request::GetUrl(std::string url, OkCallback ok, KoCallback ko) {
  Send(engine::net::Method::Get, std::move(url), {}, std::move(ok), std::move(ko));
}

void Request::PostUrl(std::string url, const engine::net::Form& form, OkCallback ok,
                      KoCallback ko) {
  Send(engine::net::Method::Post, std::move(url), form.Encode(), std::move(ok), std::move(ko));
}

void Request::DeleteUrl(std::string url, OkCallback ok, KoCallback ko) {
  Send(engine::net::Method::Delete, std::move(url), {}, std::move(ok), std::move(ko));
}

void Request::Send(engine::net::Method method, std::string url, std::string body, OkCallback ok,
                   KoCallback ko) {
  // Start no second call on this object before the answer: it would overwrite these fields, and
  // the first answer would go to the second call's callbacks.
  Url = std::move(url);
  CallBackOk = std::move(ok);
  CallBackKoWebRequest = std::move(ko);

  engine::net::HttpClient& client = engine::net::Http();
  if (method != engine::net::Method::Delete) client.SetMaxConnectionsPerServer(MaxConnections);

  engine::net::HttpRequest request;
  request.method = method;
  request.url = Url;
  request.headers = ServerHeaders();
  if (method == engine::net::Method::Post) {
    request.headers.emplace_back("content-type", std::string(engine::net::Form::kContentType));
    request.body = std::move(body);
  }
  // The handle, not the behaviour: a carrier gone before the answer is never called.
  engine::Handle<Request> self(this);
  client.Send(std::move(request), [self](const HttpResponse& response) {
    if (Request* r = self.Get()) r->OnRequestFinished(response);
  });
}

Outcome Request::CheckResponse(const HttpResponse& response, const std::string& path) {
  return Sort(response, path, Road::Async);
}

void Request::OnRequestFinished(const HttpResponse& response) {
  // The outcome is a local here, so the tree and error passed on by reference stay valid after the
  // carrier is destroyed.
  Outcome outcome = CheckResponse(response, engine::net::UrlPathFromV1(Url));
  switch (outcome.kind) {
    case Outcome::Kind::Ok:
      RequestOk(outcome.data);
      break;
    case Outcome::Kind::Ko:
      RequestKoWebRequest(outcome.data, outcome.error);
      break;
    case Outcome::Kind::None:
      // A call that ends in neither callback still frees its carrier.
      CallBackOk = nullptr;
      CallBackKoWebRequest = nullptr;
      DestroyRequest();
      break;
  }
}

// The callbacks belong to this call alone; each end takes its own before the carrier goes.
void Request::RequestOk(const Node& answer) {
  OkCallback ok = std::move(CallBackOk);
  CallBackKoWebRequest = nullptr;
  DestroyRequest();
  if (ok) ok(answer);
}

void Request::RequestKoWebRequest(const Node& answer, const ObjError& error) {
  KoCallback ko = std::move(CallBackKoWebRequest);
  CallBackOk = nullptr;
  DestroyRequest();
  if (ko) ko(answer, error);
}

void Request::DestroyRequest() {
  if (GetObject().Name() == GameObjName) engine::Destroy(&GetObject());
}

RequestSync* RequestSync::Create() {
  engine::Object* carrier = engine::Object::Create(std::string(GameObjName));
  carrier->AddBehaviour<DontDestroyForRequest>();
  return carrier->AddBehaviour<RequestSync>();
}

void RequestSync::SetTimeouts(engine::net::Timeouts timeouts) {
  SyncTimeouts() = timeouts;
}
engine::net::Timeouts RequestSync::GetTimeouts() {
  return SyncTimeouts();
}

void RequestSync::GetUrl(const std::string& url, const OkCallback& ok, const KoCallback& ko) {
  // The arguments are evaluated first, so the transfer has ended before Finish starts. Errors
  // carry the full URL here, where Request gives the path from /v1 on.
  Finish(engine::net::BlockingGet(url, ServerHeaders(), SyncTimeouts(),
                                  engine::net::MaxAnswerBytesSetting()),
         url, ok, ko);
}

void RequestSync::PostUrl(const std::string& url, const engine::net::Form& form,
                          const OkCallback& ok, const KoCallback& ko) {
  Finish(engine::net::BlockingPost(url, ServerHeaders(), form, SyncTimeouts(),
                                   engine::net::MaxAnswerBytesSetting()),
         url, ok, ko);
}

Outcome RequestSync::EvalWwwResult(const HttpResponse& response, const std::string& url) {
  return Sort(response, url, Road::Blocking);
}

void RequestSync::Finish(const HttpResponse& response, const std::string& url, const OkCallback& ok,
                         const KoCallback& ko) {
  // Gone when the send returns, even when no frame runs before the next blocking call (a
  // repository reload) and when a callback raises. Nothing of this behaviour is touched after.
  engine::Object* carrier = GetObject().Name() == GameObjName ? &GetObject() : nullptr;
  Outcome outcome = EvalWwwResult(response, url);
  try {
    // An empty callback is allowed, and Kind::None matches neither branch; the carrier is
    // destroyed below in each case.
    if (outcome.kind == Outcome::Kind::Ok) {
      if (ok) ok(outcome.data);
    } else if (outcome.kind == Outcome::Kind::Ko) {
      if (ko) ko(outcome.data, outcome.error);
    }
  } catch (...) {
    if (carrier != nullptr) engine::DestroyImmediate(carrier);
    throw;
  }
  if (carrier != nullptr) engine::DestroyImmediate(carrier);
}

// The owner is checked when the wrapper runs, not when it is made. The wrapper itself is not
// empty: given an empty callback it still tests as set and does nothing when called.
std::function<void()> Guarded(engine::Behaviour* owner, std::function<void()> callback) {
  engine::Handle<engine::Behaviour> handle(owner);
  return [handle, callback = std::move(callback)] {
    if (handle && callback) callback();
  };
}

OkCallback Guarded(engine::Behaviour* owner, OkCallback callback) {
  engine::Handle<engine::Behaviour> handle(owner);
  return [handle, callback = std::move(callback)](const Node& answer) {
    if (handle && callback) callback(answer);
  };
}

KoCallback Guarded(engine::Behaviour* owner, KoCallback callback) {
  engine::Handle<engine::Behaviour> handle(owner);
  return [handle, callback = std::move(callback)](const Node& answer, const ObjError& error) {
    if (handle && callback) callback(answer, error);
  };
}

}  // namespace repositories::ServerConexion::request
