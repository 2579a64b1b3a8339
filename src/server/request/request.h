#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "app_core/dont_destroy_for_request.h"
#include "app_core/scene_agent_base.h"
#include "engine/behaviour/behaviour.h"
#include "engine/json/json.h"
#include "engine/net/http_client.h"
#include "engine/net/url.h"
#include "server/request/obj_error.h"

// The two request behaviours every server call goes through (their carrier keeps the marker of
// app_core/dont_destroy_for_request.h).
//
//   auto* request = Request::Create();          // carrier "singletonRequest"
//   request->GetUrl(configs::Urls::TeamInfo(), on_ok, on_ko);
//
// A request ends in exactly one of its two callbacks, delivered in a later frame's network
// phase; the carrier is destroyed first (at the end of that frame). A request that times out
// ends in the failure callback with configs::RequestConfig::TimeOutErrorCode. When the carrier
// is destroyed before the answer arrives (engine reset), nothing is called.
namespace repositories::ServerConexion::request {

using Node = engine::json::Node;
using OkCallback = std::function<void(const Node& answer)>;
using KoCallback = std::function<void(const Node& answer, const ObjError& error)>;

// How one finished transfer is handed on: which callback, with what.
struct Outcome {
  enum class Kind { None, Ok, Ko };
  Kind kind = Kind::None;
  Node data;
  ObjError error;
};

// The headers of every request, in order: "Accept", "app-bundle-code", "Authorization" (the
// stored session token as it is at this moment).
engine::net::Headers ServerHeaders();

class Request : public core::SceneAgentBase {
 public:
  static constexpr std::string_view GameObjName = "singletonRequest";
  static constexpr long MaxConnections = 50;

  std::string Url;
  OkCallback CallBackOk;
  KoCallback CallBackKoWebRequest;

  // A new persistent carrier object named "singletonRequest" with a Request and a
  // DontDestroyForRequest on it.
  static Request* Create();

  virtual void PostUrl(std::string url, const engine::net::Form& form, OkCallback ok,
                       KoCallback ko);
  virtual void GetUrl(std::string url, OkCallback ok, KoCallback ko);
  void DeleteUrl(std::string url, OkCallback ok, KoCallback ko);

  // "{'status': true,'result': []}" and "{'status': false,'result': []}", parsed afresh.
  static Node GetEmptyRequest();
  static Node GetEmptyRequestError();

  // Reads an answer body. A text that is not JSON counts once in App::ErrorsToIgnore, logs
  // "Server Error -- " and the URL, sets *unparseable and gives the empty failed answer. An
  // empty text is no value and no failure.
  static Node Processjson(std::string_view text, std::string_view url, bool* unparseable = nullptr);

  // Sorts a finished transfer by its final state (path: the request's path from "/v1" on).
  // Counts, logs and records analytics as the outcome requires.
  static Outcome CheckResponse(const engine::net::HttpResponse& response, const std::string& path);

 private:
  void Send(engine::net::Method method, std::string url, std::string body, OkCallback ok,
            KoCallback ko);
  void OnRequestFinished(const engine::net::HttpResponse& response);
  // The two ends of a call: each destroys the carrier, then hands on to the caller's callback.
  void RequestOk(const Node& answer);
  void RequestKoWebRequest(const Node& answer, const ObjError& error);
  void DestroyRequest();
};

// The blocking request. Stops the main thread until the transfer has ended (bounded by
// configs::RequestConfig::SyncTimeOut) and calls one callback before it returns.
class RequestSync : public core::SceneAgentBase {
 public:
  static constexpr std::string_view GameObjName = "singletonRequest";

  static RequestSync* Create();

  void GetUrl(const std::string& url, const OkCallback& ok, const KoCallback& ko);
  void PostUrl(const std::string& url, const engine::net::Form& form, const OkCallback& ok,
               const KoCallback& ko);

  static Node Processjson(std::string_view text, std::string_view url,
                          bool* unparseable = nullptr) {
    return Request::Processjson(text, url, unparseable);
  }
  // Sorts a blocking transfer (url: the full URL).
  static Outcome EvalWwwResult(const engine::net::HttpResponse& response, const std::string& url);

  // Tests shorten the bound.
  static void SetTimeouts(engine::net::Timeouts timeouts);
  static engine::net::Timeouts GetTimeouts();

 private:
  void Finish(const engine::net::HttpResponse& response, const std::string& url,
              const OkCallback& ok, const KoCallback& ko);
};

// Wrap a callback so that it runs only while its owner lives: a screen destroyed while its
// request is in flight is never called back.
std::function<void()> Guarded(engine::Behaviour* owner, std::function<void()> callback);
OkCallback Guarded(engine::Behaviour* owner, OkCallback callback);
KoCallback Guarded(engine::Behaviour* owner, KoCallback callback);

}  // namespace repositories::ServerConexion::request
