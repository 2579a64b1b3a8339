#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/behaviour/behaviour.h"
#include "engine/json/json.h"
#include "engine/net/url.h"
#include "server/request/obj_error.h"
#include "server/request/request.h"

// Server-data loaders: one object per server call, with its URL, optional form, the store slot
// its answer's "result" goes to, and the caller's actions.
//
//   auto loader = ServerDataRepository::Make<ServerDataRosterRepository>();
//   loader->SetActionOnOk(this, [this] { Refresh(); });   // guarded: skipped once `this` is gone
//   loader->GetFromServer(false);
//
// A loader is used for one send; the request keeps it alive until its callback has run. A
// feature's own endpoint is a subclass that sets `Url` in SetUrl (and `Form`, `AppVarName` in
// SetForm, SetAppName); a call built on the spot is a CustomServerData.
namespace repositories::ServerConexion {

using Node = engine::json::Node;
using request::ObjError;

class ServerDataRepository : public std::enable_shared_from_this<ServerDataRepository> {
 public:
  using Action = std::function<void()>;

  std::string Url;
  std::optional<std::string> AppVarName;
  std::optional<engine::net::Form> Form;
  Action CallBackOkAction;
  Action CallBackKoAction;

  // Creates the loader and runs its hooks SetUrl, SetForm, SetAppName, in this order.
  template <class T, class... Args>
  static std::shared_ptr<T> Make(Args&&... args) {
    auto loader = std::make_shared<T>(std::forward<Args>(args)...);
    loader->Construct();
    return loader;
  }

  virtual ~ServerDataRepository() = default;
  ServerDataRepository(const ServerDataRepository&) = delete;
  ServerDataRepository& operator=(const ServerDataRepository&) = delete;

  void SetActionOnOk(Action action) { CallBackOkAction = std::move(action); }
  void SetActionOnKo(Action action) { CallBackKoAction = std::move(action); }
  // The same, run only while `owner` lives.
  void SetActionOnOk(engine::Behaviour* owner, Action action);
  void SetActionOnKo(engine::Behaviour* owner, Action action);
  // Off: a failure runs only the caller's failure action, with no error policy (a caller that
  // retries quietly after telling the player once).
  void SetCallDefaultRequestKo(bool value) { _callDefaultRequestKo = value; }

  virtual void GetFromServer(bool cache);
  virtual void GetFromServerSync();
  virtual void PostToServerGetJson(bool cache);
  virtual void PostToServerGetJsonSync();
  virtual void DeleteFromServer();

  // Success: the answer cached, its "result" written into the slot, then RequestOkCallBack.
  // An answer the slot cannot take (Refusal) is handed to RequestKo instead (code 0).
  virtual void RequestOk(const Node& answer);
  virtual void RequestOkCallBack(const Node& result);
  // Failure: the error policy (unless switched off), then the failure action. The slot keeps
  // its value.
  virtual void RequestKo(const Node& answer, const ObjError& error);

  virtual bool DependencesStatus() { return false; }
  virtual void ReloadViewDependeces() {}

  // Whether the answer carries data for a slot.
  static bool HasResult(const Node& answer);
  // Why the answer's "result" cannot go into the slot named `slot` (none: it can). The one
  // decision for every writer of server answers into the store: a "result" that does not read
  // as the slot's kind (core::FitsSlot) is no data, so the slot keeps its last good value.
  static std::optional<std::string> Refusal(std::string_view slot, const Node& answer);
  // The path of `Url` from "/v1" on, as the errors name it.
  std::string Path() const;

 protected:
  ServerDataRepository() = default;

  virtual void SetUrl() = 0;
  virtual void SetForm() {}
  virtual void SetAppName() {}

  // Writes the answer's "result" into the slot named AppVarName.
  void SetAppContent(const Node& answer);

  bool _callDefaultRequestKo = true;

  // Callbacks for one request, holding this loader until they run. Anything raised in the
  // handling goes to the error policy, never out into the frame; a success handler that raises
  // takes the failure road (UnreadableSuccess).
  request::OkCallback OkHandler();
  request::KoCallback KoHandler();
  // Whether a failure reaches anyone: the default handling or a failure action.
  virtual bool HasFailureRoad() const;
  // RequestKo with code 0 and the reader's message; the error pop-up alone when no failure road.
  void UnreadableSuccess(const Node& answer, const std::exception& raised);

 private:
  void Construct() {
    SetUrl();
    SetForm();
    SetAppName();
  }
};

// A call built on the spot: URL, form and callbacks from the caller, who gets the whole answer.
class CustomServerData : public ServerDataRepository {
 public:
  using Ok = std::function<void(const Node& answer)>;
  using Ko = std::function<void(const Node& answer, const ObjError& error)>;

  CustomServerData() = default;

  void SetUrlName(std::string url) { Url = std::move(url); }
  void SetForm(engine::net::Form form) { Form = std::move(form); }
  void SetRequestOk(Ok callback) { _callbackOk = std::move(callback); }
  void SetRequestKo(Ko callback) { _callbackKo = std::move(callback); }
  // Guarded by the owner's lifetime.
  void SetRequestOk(engine::Behaviour* owner, Ok callback);
  void SetRequestKo(engine::Behaviour* owner, Ko callback);

  void RequestOk(const Node& answer) override;
  void RequestKo(const Node& answer, const ObjError& error) override;

 protected:
  bool HasFailureRoad() const override;
  void SetUrl() override {}
  void SetAppName() override {}

 private:
  Ok _callbackOk;
  Ko _callbackKo;
};

}  // namespace repositories::ServerConexion
