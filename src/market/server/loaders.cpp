#include "market/server/loaders.h"

#include <exception>

#include "app_core/app.h"
#include "app_core/app_repository.h"
#include "market/repositories/achievements_repository.h"
#include "market/repositories/my_iap_manager.h"
#include "server/loaders/server_error_policy.h"

namespace repositories::ServerConexion {
namespace {

using request::Request;

// The "result" of the empty success answer: an empty list.
Node EmptyResult() {
  return Request::GetEmptyRequest()->Get("result");
}

// A tolerant loader's failure: the slot counts as loaded, with nothing in it. A time-out is no
// answer at all (start-up has counted it already): the slot stays as it was.
void WriteEmpty(ServerDataRepository& loader, const ObjError& error) {
  try {
    if (loader.AppVarName && !error.IsTimeOut())
      core::App::SetSlot(*loader.AppVarName, EmptyResult());
    if (loader.CallBackKoAction) loader.CallBackKoAction();
  } catch (const std::exception& e) {
    ServerErrorPolicy::Current().HandlerFailure(error, e);
  }
}

// The new-session URL needs its version query before it is sent.
[[maybe_unused]] const bool newSessionReload = ListSlotReload("NewSession", [] {
  auto loader = ServerDataRepository::Make<ServerDataNewSession>();
  loader->SetVersion();
  loader->GetFromServerSync();
});

}  // namespace

void ServerDataAchievements::RequestOk(const Node& answer) {
  const bool written = HasResult(answer);
  ServerDataRepository::RequestOk(answer);
  if (!written) return;
  try {
    achievements::AchievementsRepository::CacheImages();
  } catch (const std::exception&) {
    // Icons are a nicety: the default icon shows instead.
  }
}

void ServerDataAchievements::RequestKo(const Node&, const ObjError& error) {
  // A time-out is no answer at all: the slot stays as it was.
  if (!error.IsTimeOut() && ServerErrorPolicy::Current().AchievementsRequestKo(error)) {
    core::App::SetSlot(*AppVarName, EmptyResult());
  }
  if (CallBackKoAction) CallBackKoAction();
}

void ServerDataAchievementsDoneCollected::RequestKo(const Node&, const ObjError& error) {
  if (!error.IsTimeOut() && ServerErrorPolicy::Current().AchievementsRequestKo(error)) {
    core::App::SetSlot(*AppVarName, EmptyResult());
  }
  if (CallBackKoAction) CallBackKoAction();
}

void ServerDataNewSession::SetVersion() {
  Url += "?version=" + engine::net::EscapeUrl(AppRepository::Instance().GetAppVersion());
}

void ServerDataStoreAllItemsGemsRepository::RequestOkCallBack(const Node& result) {
  ServerDataRepository::RequestOkCallBack(result);
  shop::MyIapManager manager;
  manager.Initialize();
}

void ServerDataTasks::RequestKo(const Node&, const ObjError& error) {
  WriteEmpty(*this, error);
}
void ServerDataTasksGroups::RequestKo(const Node&, const ObjError& error) {
  WriteEmpty(*this, error);
}

}  // namespace repositories::ServerConexion
