/*
 * Sends a form by POST and handles the answer in two stages: the reader checks it first, and the
 * delivery it hands back runs only if nothing was raised.
 */
#include "challenges/server/reading_call.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"

namespace repositories::ServerConexion {

void ReadingCall::Post(std::string url, engine::net::Form form, Reader reader,
                       std::function<void()> onKo) {
  auto call = ServerDataRepository::Make<ReadingCall>();
  call->SetUrlName(std::move(url));
  call->SetForm(std::move(form));
  call->SetCallDefaultRequestKo(true);
  call->_reader = std::move(reader);
  call->_onKo = std::move(onKo);
  // Last on purpose: the handlers below use the reader and the failure action stored above.
  call->PostToServerGetJson(false);
}

void ReadingCall::RequestOk(const Node& answer) {
  std::function<void()> deliver;
  try {
    deliver = _reader(answer);
  } catch (const std::exception& e) {
    RequestKo(answer, ObjError{0, e.what(), Path()});
    return;
  }
  // Runs outside the try, so an exception from the delivery is not turned into a failure here.
  if (deliver) deliver();
}

void ReadingCall::RequestKo(const Node& answer, const ObjError& error) {
  CustomServerData::RequestKo(answer, error);
  if (!_onKo) return;
  // The challenge buttons stop their flow by throwing from the failure action; it ends here.
  try {
    _onKo();
  } catch (const std::exception& e) {
    engine::LogDebug(std::string("challenge call stopped: ") + e.what());
  }
}

}  // namespace repositories::ServerConexion
