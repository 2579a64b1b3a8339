/*
 * Sends one server call and steers its answer to the response cache, a store slot and the caller's
 * actions. Each send hands OkHandler and KoHandler to the request; success goes to RequestOk, and
 * an answer that is refused or raises an exception crosses over to the failure side. Url and Form
 * are read at the moment of sending, so they and the actions must be set before it.
 * CustomServerData overrides both ends to give its caller the whole answer.
 */
#include "server/loaders/server_data_repository.h"

#include <exception>

#include "app_core/app.h"
#include "app_core/slot_kinds.h"
#include "engine/core/log.h"
#include "server/cache/cache_server_data.h"
#include "server/loaders/server_error_policy.h"

namespace repositories::ServerConexion {

void ServerDataRepository::SetActionOnOk(engine::Behaviour* owner, Action action) {
  CallBackOkAction = request::Guarded(owner, std::move(action));
}

void ServerDataRepository::SetActionOnKo(engine::Behaviour* owner, Action action) {
  CallBackKoAction = request::Guarded(owner, std::move(action));
}

std::string ServerDataRepository::Path() const {
  return engine::net::UrlPathFromV1(Url);
}

bool ServerDataRepository::HasResult(const Node& answer) {
  return answer && answer->IsObject() && answer->Get("result") != nullptr;
}

std::optional<std::string> ServerDataRepository::Refusal(std::string_view slot,
                                                         const Node& answer) {
  // Checked first, so that the look-up of "result" below has an object to work on.
  if (!HasResult(answer)) return "Answer without result";
  if (!core::FitsSlot(slot, answer->Get("result"))) {
    return "Result of the wrong kind for " + std::string(slot);
  }
  return std::nullopt;
}

request::OkCallback ServerDataRepository::OkHandler() {
  // The captured pointer keeps the loader alive until the callback is gone. shared_from_this needs
  // an owning shared_ptr, so a loader has to come from Make and not from the stack.
  return [self = shared_from_this()](const Node& answer) {
    try {
      self->RequestOk(answer);
    } catch (const std::exception& e) {
      self->UnreadableSuccess(answer, e);
    }
  };
}

bool ServerDataRepository::HasFailureRoad() const {
  return _callDefaultRequestKo || static_cast<bool>(CallBackKoAction);
}

void ServerDataRepository::UnreadableSuccess(const Node& answer, const std::exception& raised) {
  const ObjError error{0, raised.what(), Path()};
  engine::LogWarning("answer of " + error.Url + " could not be read: " + raised.what());
  // A success the reader cannot read is a failure: the caller's failure road runs (the default
  // handling closes the overlay and reports it), as for a refused call.
  if (!HasFailureRoad()) {
    // RequestKo would reach nobody here, so the error goes straight to the policy instead of
    // vanishing.
    ServerErrorPolicy::Current().HandlerFailure(error, raised);
    return;
  }
  try {
    // Runs the caller's failure code, which may raise as well; the second catch stops that from
    // leaving the callback.
    RequestKo(answer, error);
  } catch (const std::exception& e) {
    ServerErrorPolicy::Current().HandlerFailure(error, e);
  }
}

request::KoCallback ServerDataRepository::KoHandler() {
  return [self = shared_from_this()](const Node& answer, const ObjError& error) {
    try {
      self->RequestKo(answer, error);
    } catch (const std::exception& e) {
      ServerErrorPolicy::Current().HandlerFailure(error, e);
    }
  };
}

void ServerDataRepository::GetFromServer(bool cache) {
  // The look-up runs either way: it purges expired entries.
  std::optional<ObjRequestGet> hit = CacheServerData::Instance().GetItemCached(Url);
  if (hit && cache) {
    // A cached answer takes the same path as a fresh one, but its callbacks run before this method
    // returns.
    OkHandler()(hit->Data);
    return;
  }
  request::Request::Create()->GetUrl(Url, OkHandler(), KoHandler());
}

void ServerDataRepository::PostToServerGetJson(bool cache) {
  // An unset form is looked up and posted as an empty one.
  const engine::net::Form form = Form.value_or(engine::net::Form{});
  std::optional<ObjRequestPost> hit = CacheServerData::Instance().GetItemCached(Url, form);
  if (hit && cache) {
    OkHandler()(hit->Data);
    return;
  }
  request::Request::Create()->PostUrl(Url, form, OkHandler(), KoHandler());
}

// Goes to the server without a cache look-up, though RequestOk still stores the answer.
void ServerDataRepository::GetFromServerSync() {
  request::RequestSync::Create()->GetUrl(Url, OkHandler(), KoHandler());
}

void ServerDataRepository::PostToServerGetJsonSync() {
  request::RequestSync::Create()->PostUrl(Url, Form.value_or(engine::net::Form{}), OkHandler(),
                                          KoHandler());
}

void ServerDataRepository::DeleteFromServer() {
  request::Request::Create()->DeleteUrl(Url, OkHandler(), KoHandler());
}

void ServerDataRepository::RequestOk(const Node& answer) {
  if (AppVarName) {
    // Comes before the caching below, so a refused answer is neither stored nor written to the
    // slot. A loader without a slot name skips the test and accepts an answer with no "result".
    if (std::optional<std::string> refused = Refusal(*AppVarName, answer)) {
      // No data for the slot: a failure, so the slot keeps what it had.
      RequestKo(answer, ObjError{0, *refused, Path()});
      return;
    }
  }
  CacheServerData::Instance().CacheRequest(Url, Form, answer);
  SetAppContent(answer);
  // Without a slot the answer may be null or no object; the callback then gets an empty node.
  RequestOkCallBack(answer && answer->IsObject() ? answer->Get("result") : Node{});
}

void ServerDataRepository::RequestOkCallBack(const Node&) {
  if (CallBackOkAction) CallBackOkAction();
}

void ServerDataRepository::RequestKo(const Node&, const ObjError& error) {
  if (_callDefaultRequestKo) ServerErrorPolicy::Current().DefaultRequestKo(error);
  if (CallBackKoAction) CallBackKoAction();
}

void ServerDataRepository::SetAppContent(const Node& answer) {
  if (!AppVarName) return;
  // Relies on Refusal having accepted the answer, as it is used here with no null test.
  core::App::SetSlot(*AppVarName, answer->Get("result"));
}

void CustomServerData::SetRequestOk(engine::Behaviour* owner, Ok callback) {
  _callbackOk = request::Guarded(owner, request::OkCallback(std::move(callback)));
}

void CustomServerData::SetRequestKo(engine::Behaviour* owner, Ko callback) {
  _callbackKo = request::Guarded(owner, request::KoCallback(std::move(callback)));
}

// Must mirror RequestKo below, which reports to _callbackKo, where the base class looks at
// CallBackKoAction.
bool CustomServerData::HasFailureRoad() const {
  return _callDefaultRequestKo || static_cast<bool>(_callbackKo);
}

void CustomServerData::RequestOk(const Node& answer) {
  CacheServerData::Instance().CacheRequest(Url, Form, answer);
  if (_callbackOk) _callbackOk(answer);
}

void CustomServerData::RequestKo(const Node& answer, const ObjError& error) {
  // The base call brings in the error policy and then CallBackKoAction, if set; the callback with
  // the full answer runs after both.
  if (_callDefaultRequestKo) ServerDataRepository::RequestKo(answer, error);
  if (_callbackKo) _callbackKo(answer, error);
}

}  // namespace repositories::ServerConexion
