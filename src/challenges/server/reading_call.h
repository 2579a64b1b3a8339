#pragma once

#include <functional>
#include <string>

#include "engine/net/url.h"
#include "server/loaders/server_data_repository.h"

namespace repositories::ServerConexion {

// A POST whose answer is read before anything is delivered and is never cached. A broken
// answer becomes a failure (code 0): the default failure handling, then the call's failure
// action. Both actions belong to this one call, so calls in flight never take over each other's.
class ReadingCall : public CustomServerData {
 public:
  // Reads the whole answer and gives back the delivery of the record; raises on a broken answer.
  using Reader = std::function<std::function<void()>(const Node& answer)>;

  static void Post(std::string url, engine::net::Form form, Reader reader,
                   std::function<void()> onKo);

  void RequestOk(const Node& answer) override;
  void RequestKo(const Node& answer, const ObjError& error) override;

 private:
  Reader _reader;
  std::function<void()> _onKo;
};

}  // namespace repositories::ServerConexion
