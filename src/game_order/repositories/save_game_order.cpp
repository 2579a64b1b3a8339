#include "game_order/repositories/save_game_order.h"

#include <memory>
#include <string>
#include <utility>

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

}  // namespace

void SaveGameOrder::Save(const ServerConexion::request::posts::ObjPostSaveGameOrder& body,
                         Action callBackOk) {
  _callbackSaveGameOrderOk = callBackOk;
  Post(configs::Urls::GameOrder(), body.GetWwwForm(), [callBackOk = std::move(callBackOk)] {
    auto reload = ServerDataRepository::Make<ServerConexion::ServerDataGameOrderRepository>();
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
