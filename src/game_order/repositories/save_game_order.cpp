#include "game_order/repositories/save_game_order.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "game_order/server/loaders.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"

namespace repositories::gameOrder {
namespace {

using ServerConexion::CustomServerData;
using ServerConexion::Node;
using ServerConexion::ServerDataRepository;

// A save's answer is never kept: a later identical form must reach the server again.
class UncachedCall : public CustomServerData {
 public:
  void RequestOk(const Node& answer) override { deliver_(answer); }
  void SetDeliver(std::function<void(const Node&)> deliver) { deliver_ = std::move(deliver); }

 private:
  std::function<void(const Node&)> deliver_;
};

void Post(std::string url, engine::net::Form form, std::function<void()> onOk) {
  auto call = ServerDataRepository::Make<UncachedCall>();
  call->SetUrlName(std::move(url));
  call->SetForm(std::move(form));
  call->SetCallDefaultRequestKo(true);
  call->SetDeliver([onOk = std::move(onOk)](const Node&) { onOk(); });
  call->PostToServerGetJson(false);
}

// The reload after a save. Reloads are answered in any order; one sent before a reload already
// stored is older news and leaves the store as it is (its save's action still runs).
class OrderedReload : public ServerConexion::ServerDataGameOrderRepository {
 public:
  std::uint64_t Sent = 0;
  void RequestOk(const Node& answer) override {
    SaveGameOrder& saves = SaveGameOrder::Instance();
    if (Sent < saves._reloadStored) {
      engine::LogDebug(
          "game order: an older save's reload answered late; the store keeps the newer");
      if (CallBackOkAction) CallBackOkAction();
      return;
    }
    saves._reloadStored = Sent;
    ServerConexion::ServerDataGameOrderRepository::RequestOk(answer);
  }
};

}  // namespace

void SaveGameOrder::Save(const ServerConexion::request::posts::ObjPostSaveGameOrder& body,
                         Action callBackOk) {
  _callbackSaveGameOrderOk = callBackOk;
  Post(configs::Urls::GameOrder(), body.GetWwwForm(), [callBackOk = std::move(callBackOk)] {
    auto reload = ServerDataRepository::Make<OrderedReload>();
    reload->Sent = ++SaveGameOrder::Instance()._reloadsSent;
    reload->SetActionOnOk([callBackOk] {
      if (callBackOk) callBackOk();
    });
    reload->GetFromServer(false);
  });
}

void SaveGameOrderForMatch::Save(
    const ServerConexion::request::posts::ObjPostSaveGameOrderForMatch& body, Action callBackOk) {
  _callbackSaveGameOrderOk = callBackOk;
  Post(configs::Urls::GameOrderForMatchSave(), body.GetWwwForm(),
       [callBackOk = std::move(callBackOk)] {
         if (callBackOk) callBackOk();
       });
}

}  // namespace repositories::gameOrder
